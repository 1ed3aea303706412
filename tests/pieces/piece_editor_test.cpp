// The piece editor through the seam: how it opens for a piece on the board, a pooled piece
// and a piece it makes itself; what OK stores and records, byte by byte; the hidden-state
// warning and its question; the on-top question; and what it refuses.
#include "pieces/piece_editor_form.h"

#include <gtest/gtest.h>

#include "tests/support/record_bytes.h"
#include "tests/pieces/class_editor_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/test_records.h"

namespace {

using namespace class_editor_fixture;

constexpr int lost = 3;  // a class whose symbol the set lacks: no row of the class list
enum piece_index { scout, reserve, tank, tank_2, card, stray };
constexpr std::int32_t stack_cell = 3;

using record_bytes::num;

bytes value_record(int hidden, int slot, bytes before, int kind_before, bytes after, int kind_after, int piece) {
  bytes r = {253, 5, static_cast<std::uint8_t>(hidden), 'U', static_cast<std::uint8_t>(slot)};
  r.insert(r.end(), before.begin(), before.end());
  r.push_back(static_cast<std::uint8_t>(kind_before));
  r.insert(r.end(), after.begin(), after.end());
  r.push_back(static_cast<std::uint8_t>(kind_after));
  const bytes n = num(piece);
  r.insert(r.end(), n.begin(), n.end());
  return r;
}

bytes hidden_record(int player, int piece, int before, int after) {
  bytes r = {253, 13, static_cast<std::uint8_t>(player)};
  const bytes n = num(piece);
  r.insert(r.end(), n.begin(), n.end());
  r.push_back(static_cast<std::uint8_t>(before));
  r.push_back(static_cast<std::uint8_t>(after));
  return r;
}

bytes joined(std::initializer_list<bytes> parts) {
  bytes out;
  for (const bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

piece_struct& piece(int p) { return piece_array[static_cast<std::size_t>(p)]; }
bytes piece_slot_bytes(int p, int k) { return bytes(piece(p).values[k], piece(p).values[k] + 4); }

// The class editor's game, with North placing his pieces hidden, a class whose symbol the
// set lacks, and pieces: Scout (North's, on the stack cell: 7, "AB", yes), Reserve (North's,
// in a pool), two on-top Tanks (South's) on the stack cell, a card, and Stray of the class
// without a symbol.
class PieceEditorTest : public ClassEditorTest {
 protected:
  void SetUp() override {
    ClassEditorTest::SetUp();
    reset_pieces_state();
    player_array[0].flags |= player_place_hidden;
    class_array.insert(class_array.begin() + lost, test_class("Lost", 99, 0));
    for (int k = 0; k < 8; ++k) set_record_text(piece_value_names[k], "Piece " + WString::format("%d", k + 1), 15);
    struct spec {
      const char* name;
      int class_index;
      std::int32_t location;
      std::uint8_t flags;
    };
    const spec specs[] = {{"Scout", infantry, stack_cell, 0},   {"Reserve", infantry, 0, flag_in_pool},
                          {"Tank", armor, stack_cell, flag_on_top}, {"Tank 2", armor, stack_cell, flag_on_top},
                          {"Ace", aces, 4, 0},                     {"Stray", lost, 5, 0}};
    piece_array.clear();
    for (const spec& s : specs) {
      piece_struct p{};
      set_record_text(p.name, s.name);
      p.class_index = s.class_index;
      p.location = s.location;
      p.flags = s.flags;
      piece_array.push_back(p);
    }
    piece(scout).values[0][3] = 7;
    piece(scout).value_kinds[0] = value_kind_number;
    std::memcpy(piece(scout).values[1], "AB", 2);
    piece(scout).value_kinds[1] = value_kind_text;
    piece(scout).values[2][0] = 1;
    piece(scout).values[2][1] = 9;
    piece(scout).value_kinds[2] = value_kind_yes_no;
    piece(card).value_kinds[0] = card_value_kind;
    end_piece_array();
    start_history();
    game_changed = 0;
  }

  void run_piece_editor(int opened_with, HeadlessDriver::FormScript script, int new_class = 0) {
    if (script) seam.on_form("edit_unit_data_form", std::move(script));
    dialog_result = opened_with;
    dialog_arg = new_class;
    edit_unit_data_form editor;
    editor.create_form(nullptr);
  }
};

// ---- the three openings --------------------------------------------------------------------

TEST_F(PieceEditorTest, APooledPieceOpensWithoutDeleteAndItsHiddenStateResetUnrecordedEvenOnCancel) {
  const std::size_t mark = history_mark();
  run_piece_editor(reserve, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Edit Values for this Piece (currently in a Pool)");
    EXPECT_FALSE(f["delete_button"].enabled());
    EXPECT_TRUE(f["delete_button"].visible()) << "greyed, not gone";
    EXPECT_EQ(f["label_9"].text(), "This Piece IS Hidden");  // North places his pieces hidden
    EXPECT_EQ(f["label_7"].text(), "1.  Enter Name:");
    EXPECT_FALSE(f["on_top"].checked());
    f["cancel_button"].click();
  });
  EXPECT_EQ(piece(reserve).hidden, 2);
  EXPECT_TRUE(history_since(mark).empty());
}

TEST_F(PieceEditorTest, APieceOnTheBoardShowsItselfWithDelete) {
  piece(tank).hidden = information_hidden;
  run_piece_editor(tank, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Edit Existing Piece Values and Information");
    EXPECT_EQ(f["label_7"].text(), "Piece Name:");
    EXPECT_EQ(f["label_8"].text(), "Class:");
    EXPECT_EQ(f["label_9"].text(), "This Piece's INFO Hidden");
    EXPECT_TRUE(f["delete_button"].visible() && f["delete_button"].enabled());
    EXPECT_TRUE(f["on_top"].checked());
    EXPECT_EQ(f["namebox"].text(), "Tank");
    EXPECT_EQ(f["classbox"].text(), "Armor");
    EXPECT_EQ(f["name3"].text(), "Piece 3");
    f["cancel_button"].click();
  });
  run_piece_editor(scout, [&](FormDriver& f) {
    EXPECT_EQ(f["text1"].text(), "7");
    EXPECT_EQ(f["text2"].text(), "AB");
    EXPECT_EQ(f["text3"].text(), "Yes");
    EXPECT_FALSE(static_cast<WTextBox*>(f["text3"].control())->read_only()) << "a yes/no slot opens editable";
    EXPECT_TRUE(f["b1"].checked() && f["b6"].checked() && f["b11"].checked() && f["b16"].checked());
    EXPECT_EQ(f["text4"].text(), "");
    save_form_picture(f.form(), "PieceEditor-on-board");
    f["cancel_button"].click();
  });
}

TEST_F(PieceEditorTest, ANewPieceIsFreedOnCancelAndLeftAtLocationZeroUnrecordedOnOk) {
  const std::size_t mark = history_mark();
  const int made = static_cast<int>(piece_array.size()) - 1;  // appended before the end record
  run_piece_editor(-1, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter Values and Properties for a New Piece");
    EXPECT_EQ(f["classbox"].text(), "Armor");
    // It takes the values of the last placed piece that is not a card: Stray's (all unused).
    EXPECT_EQ(f["text1"].text(), "");
    EXPECT_FALSE(f["delete_button"].enabled());
    EXPECT_TRUE(f["delete_button"].visible()) << "greyed, not gone";
    EXPECT_EQ(f["label_9"].text(), "This piece is NOT hidden.");  // South places nothing hidden
    f["cancel_button"].click();
  }, armor);
  EXPECT_EQ(dialog_result, -1);
  EXPECT_EQ(piece(made).location, location_free);

  run_piece_editor(-1, [&](FormDriver& f) {
    retype(f, "namebox", "Fresh");
    f["b1"].pick();  // slot 1 numeric: "0" at once
    retype(f, "text1", "42");
    f["ok_button"].click();
  }, infantry);
  EXPECT_EQ(dialog_result, made) << "the freed slot is used again";
  EXPECT_EQ(piece(made).location, 0);
  EXPECT_EQ(piece(made).class_index, infantry);
  EXPECT_EQ(piece(made).hidden, 2) << "North's new pieces start hidden";
  EXPECT_EQ(record_text(piece(made).name), "Fresh");
  EXPECT_EQ(piece_slot_bytes(made, 0), (bytes{0, 0, 0, 42}));
  EXPECT_TRUE(history_since(mark).empty()) << "the placing records a new piece, not the editor";
  EXPECT_EQ(game_changed, 1);
}

TEST_F(PieceEditorTest, AClassChangeAloneRecordsNothingAndAClassWithoutARowIsKept) {
  const std::size_t mark = history_mark();
  run_piece_editor(scout, [&](FormDriver& f) {
    f["classbox"].pick_item(1);
    f["ok_button"].click();
  });
  EXPECT_EQ(piece(scout).class_index, armor);
  run_piece_editor(stray, [&](FormDriver& f) {
    EXPECT_EQ(f["classbox"].selected(), -1);
    retype(f, "namebox", "Found");
    f["ok_button"].click();
  });
  EXPECT_EQ(piece(stray).class_index, lost);
  EXPECT_EQ(record_text(piece(stray).name), "Found");
  EXPECT_TRUE(history_since(mark).empty());
}

// ---- what OK records -----------------------------------------------------------------------

TEST_F(PieceEditorTest, OkRecordsOneValueChangePerChangedSlotWithOneNumericWarningPerStep) {
  const std::size_t mark = history_mark();
  seam.answer(OK, WString("Exisitng Value will be Lost!"));  // kind step: slot 2 text to numeric
  seam.answer(OK, WString("Exisitng Value will be Lost!"));  // value step: slot 1 "-5"
  run_piece_editor(scout, [&](FormDriver& f) {
    retype(f, "text1", "-5");
    f["b5"].pick();  // slot 2 "AB" numeric: not digits, "0" at once and its bytes 0
    EXPECT_EQ(f["text2"].text(), "0");
    EXPECT_EQ(piece_slot_bytes(scout, 1), (bytes{0, 0, 0, 0}));
    retype(f, "text2", "1x");
    f["b11"].pick();  // slot 3 stays yes/no; the box is read-only and a click toggles it
    f["text3"].press();
    EXPECT_EQ(f["text3"].text(), "No");
    f["b14"].pick();  // slot 4 from unused to text
    retype(f, "text4", "ABCDE");
    f["ok_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text,
            "Value #2 is now set to NUMERIC.  However, the value contains\n\ra non-numeric character.  If you continue "
            "the value will\n\r be adjusted, otherwise click Cancel to return to editing.");
  EXPECT_TRUE(seam.boxes()[1].text.starts_with("Value #1 is now set to NUMERIC."));
  EXPECT_EQ(history_since(mark),
            joined({value_record(0, 0, {0, 0, 0, 7}, 1, {0, 0, 0, 5}, 1, scout),
                    value_record(0, 1, {'A', 'B', 0, 0}, 2, {0, 0, 0, 10}, 1, scout),
                    value_record(0, 2, {1, 9, 0, 0}, 3, {0, 9, 0, 0}, 3, scout),
                    value_record(0, 3, {0, 0, 0, 0}, 0, {'A', 'B', 'C', 'D'}, 2, scout)}));
}

TEST_F(PieceEditorTest, TheFirstHiddenChangeWarnsAndAsksOnceAfterNoLaterChangesAreRecordedWithoutABox) {
  const std::size_t mark = history_mark();
  seam.answer(OK, WString("Special Condition Warning"));
  seam.answer(No, WString("Shoe Previous Message Again?"));
  run_piece_editor(scout, [&](FormDriver& f) {
    f["frame_4"].click_at({4, 4});
    EXPECT_EQ(f["label_9"].text(), "This piece's INFO hidden.");
    f["label_9"].click_at({4, 4});  // the label itself is a switch as well
    EXPECT_EQ(f["label_9"].text(), "This piece IS hidden.");
    f["ok_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text,
            "This piece's hidden value was changed from:  \n\rNOT Hidden to HIDDEN  \n\r\n\rIf this change is "
            "accepted, you will not be able to Undo  \n\rany actions prior to this change.  Click OK to keep the  "
            "\n\rchange, or Cancel to return the piece's hidden status to \n\rits original value.");
  EXPECT_EQ(seam.boxes()[0].owner, "");
  EXPECT_EQ(seam.boxes()[1].icon, WMessageBox::Question);

  run_piece_editor(scout, [&](FormDriver& f) {
    f["frame_4"].click_at({4, 4});  // 2 to 0
    EXPECT_EQ(f["label_9"].text(), "This piece is NOT hidden.");
    f["ok_button"].click();
  });
  EXPECT_EQ(seam.boxes().size(), 2u) << "no box after the answer No";
  EXPECT_EQ(history_since(mark), joined({hidden_record(0, scout, 0, 2), hidden_record(0, scout, 2, 0)}));
  EXPECT_EQ(piece(scout).hidden, 0);
}

TEST_F(PieceEditorTest, CancelInTheHiddenWarningPutsTheStateBackWhileTheValueRecordStays) {
  const std::size_t mark = history_mark();
  seam.answer(Cancel, WString("Special Condition Warning"));
  seam.answer(Yes, WString("Shoe Previous Message Again?"));
  run_piece_editor(scout, [&](FormDriver& f) {
    retype(f, "text1", "8");
    f["frame_4"].click_at({4, 4});
    f["ok_button"].click();
  });
  EXPECT_EQ(piece(scout).hidden, 0);
  // The value record carries the hidden state as it stood when it was written.
  EXPECT_EQ(history_since(mark), value_record(1, 0, {0, 0, 0, 7}, 1, {0, 0, 0, 8}, 1, scout));
  EXPECT_EQ(show_hidden_change_warning, 1);
  EXPECT_EQ(ask_hidden_warning_again, 0);
}

TEST_F(PieceEditorTest, TheOnTopQuestionIsAskedOnceAndClearsBothOtherOnTopPieces) {
  seam.answer(Yes, WString("Multiple 'On-Top' Pieces At Location"));
  run_piece_editor(scout, [&](FormDriver& f) {
    EXPECT_FALSE(f["on_top"].checked());
    f["on_top"].toggle();
    f["ok_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_TRUE(piece(scout).flags & flag_on_top);
  EXPECT_FALSE(piece(tank).flags & flag_on_top);
  EXPECT_FALSE(piece(tank_2).flags & flag_on_top);

  // Unticked, OK clears the piece's own flag and asks nothing.
  run_piece_editor(scout, [&](FormDriver& f) {
    f["on_top"].toggle();
    f["ok_button"].click();
  });
  EXPECT_EQ(seam.boxes().size(), 1u);
  EXPECT_FALSE(piece(scout).flags & flag_on_top);
}

// ---- refusals ------------------------------------------------------------------------------

TEST_F(PieceEditorTest, ACancelledWarningKeepsTheFormOpenWithOnlyTheNamesStored) {
  seam.answer(OK, WString("Duplicate Value Name Found!"));
  seam.answer(Cancel, WString("Exisitng Value will be Lost!"));
  // The second OK: both slots are still in use in the piece, so the names warn again.
  seam.answer(OK, WString("Duplicate Value Name Found!"));
  seam.answer(OK, WString("Exisitng Value will be Lost!"));
  const piece_struct before = piece(scout);
  run_piece_editor(scout, [&](FormDriver& f) {
    retype(f, "name2", "Piece 1");  // both slots in use: a duplicate
    f["b8"].pick();                 // slot 2 to not used, its box emptied at once
    f["b10"].pick();                // slot 3 to text
    retype(f, "text3", "Q");
    retype(f, "text4", "stray text");  // in an unused slot: warned of in the value step
    f["ok_button"].click();
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(record_text(piece_value_names[1]), "Piece 1") << "the names are stored by their own step";
    EXPECT_EQ(std::memcmp(piece(scout).value_kinds, before.value_kinds, sizeof before.value_kinds), 0)
        << "a kind was stored before every warning was answered";
    EXPECT_EQ(std::memcmp(piece(scout).values, before.values, sizeof before.values), 0)
        << "a value was stored before every warning was answered";
    f["ok_button"].click();
  });
  EXPECT_EQ(piece(scout).value_kinds[1], 0);
  EXPECT_EQ(piece(scout).value_kinds[2], 2);
  EXPECT_EQ(piece_slot_bytes(scout, 1), (bytes{0, 0, 0, 0}));
  EXPECT_EQ(piece_slot_bytes(scout, 2), (bytes{'Q', 0, 0, 0}));
  EXPECT_EQ(piece_slot_bytes(scout, 3), (bytes{0, 0, 0, 0}));
}

// A warning cancelled in any slot, in the kind step or in the value step, leaves every slot
// of the piece as it was: a slot before it keeps its old kind over its old bytes (text "12"
// never reads as the number 825360384), and Cancel then leaves the piece unchanged and
// unrecorded. OK with the warning answered stores every slot.
TEST_F(PieceEditorTest, AWarningCancelledInALaterSlotLeavesEveryEarlierSlotAsItWas) {
  std::memcpy(piece(scout).values[1], "12", 2);  // slot 2: the text "12"
  struct cancel_case {
    const char* what;
    const char* slot_3_kind;  // the option button slot 3 (yes/no) is given, if any
    const char* slot_3_text;  // then typed into its box
    bool keep_after_all;      // OK a second time, answering the warning with OK
  };
  const cancel_case cases[] = {
      {"cancelled in the kind step, then Cancel", "b12", "x", false},
      {"cancelled in the value step, then Cancel", nullptr, "maybe", false},
      {"cancelled in the kind step, then OK answered", "b12", "x", true},
  };
  for (const cancel_case& c : cases) {
    SCOPED_TRACE(c.what);
    const piece_struct before = piece(scout);
    const std::size_t mark = history_mark();
    seam.answer(Cancel, WString("Exisitng Value will be Lost!"));
    if (c.keep_after_all) seam.answer(OK, WString("Exisitng Value will be Lost!"));
    const std::size_t boxes = seam.boxes().size();
    run_piece_editor(scout, [&](FormDriver& f) {
      EXPECT_EQ(f["text2"].text(), "12");
      f["b5"].pick();  // slot 2 to numeric: "12" is all digits, so no warning and no reset
      if (c.slot_3_kind) f[c.slot_3_kind].pick();
      retype(f, "text3", c.slot_3_text);
      f["ok_button"].click();
      EXPECT_TRUE(f.form().is_open());
      EXPECT_EQ(seam.boxes().size(), boxes + 1);
      EXPECT_EQ(piece(scout).value_kinds[1], 2) << "slot 2 took its new kind over its old bytes";
      EXPECT_EQ(piece_slot_bytes(scout, 1), (bytes{'1', '2', 0, 0}));
      EXPECT_EQ(std::memcmp(&piece(scout), &before, sizeof before), 0);
      if (c.keep_after_all)
        f["ok_button"].click();
      else
        f["cancel_button"].click();
    });
    if (!c.keep_after_all) {
      EXPECT_EQ(std::memcmp(&piece(scout), &before, sizeof before), 0);
      EXPECT_TRUE(history_since(mark).empty());
      continue;
    }
    EXPECT_EQ(piece(scout).value_kinds[1], 1);
    EXPECT_EQ(piece_slot_bytes(scout, 1), (bytes{0, 0, 0, 12})) << "the number 12";
    EXPECT_EQ(piece(scout).value_kinds[2], 0);
    EXPECT_EQ(piece_slot_bytes(scout, 2), (bytes{0, 0, 0, 0}));
    EXPECT_EQ(history_since(mark), joined({value_record(0, 1, {'1', '2', 0, 0}, 2, {0, 0, 0, 12}, 1, scout),
                                           value_record(0, 2, {1, 9, 0, 0}, 3, {0, 0, 0, 0}, 0, scout)}));
  }
}

TEST_F(PieceEditorTest, ACardIsRefusedWithANoticeAndLeftAsItWas) {
  const piece_struct before = piece(card);
  seam.answer(OK, WString("Card"));
  run_piece_editor(card, nullptr);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "The piece  Ace  is a card.\n\rCards belong to their card set and are not changed in the piece editor.");
  EXPECT_EQ(std::memcmp(&piece(card), &before, sizeof before), 0);
  EXPECT_EQ(piece(card).value_kinds[0], card_value_kind);
}

TEST_F(PieceEditorTest, WhenNoPieceCanBeAddedTheEditorClosesAtOnceAndWritesNoPiece) {
  piece_array.assign(max_pieces + 1, piece(scout));
  piece_array.back().location = location_end;
  piece_count = max_pieces;
  seam.answer(OK, WString("Unit Creation Error"));
  run_piece_editor(-1, nullptr, armor);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(dialog_result, -1);
  EXPECT_EQ(piece_array.size(), static_cast<std::size_t>(max_pieces) + 1);
  for (int p : {0, max_pieces - 1}) EXPECT_EQ(piece(p).location, stack_cell);
}

}  // namespace
