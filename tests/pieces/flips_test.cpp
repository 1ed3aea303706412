/*
 * Tests the table of flip pairs and the editor that fills it. flip_def_array holds pairs of parent
 * class and flip class, closed by a record whose parent is end_pair. flip_piece and unflip_piece
 * use the first pair naming the piece's class to change its class and write one code-4 history
 * record. add_flip_definition and delete_class change the table without writing history. The
 * editor tests drive the edit_flip_def form headlessly: the seam runs a script when the form
 * opens, answers message boxes by caption from a queue and records every box it shows.
 * FlipsTest::SetUp rebuilds the classes, pieces and history before each test, and TearDown clears
 * the globals that would otherwise carry into the next one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "board/info_boxes.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "platform/wcombo.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/pieces/class_values.h"
#include "tests/support/test_records.h"
#include "tests/support/image_checks.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/record_reading.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

// Qt last: its keyword macros would clash with names of the program's headers.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/qt/native.h"

namespace {

// Parent value of the table's end record; the cases below expect pairs after this record to be
// ignored.
constexpr std::int32_t end_pair = 30000;

// Classes by index: 0 Infantry (3-4), 1 armor (5), 2 a free slot, 3 Artillery (2),
// 4 Infantry Flipped (1), 5 Zulu (no values). Sorted ignoring case the lists read armor,
// Artillery, Infantry, Infantry Flipped, Zulu.
constexpr int infantry = 0, armor = 1, free_slot = 2, artillery = 3, flipped = 4, zulu = 5;
// Pieces: 0 "1st Rifles" (Infantry, cell 5, hidden 1, faced 2), 1 "2nd Tanks" (armor, cell 6).
constexpr int rifles = 0, tanks = 1;

// Starts from a value-initialised piece so fields other than name, class and location are zero,
// which the memcmp checks rely on.
piece_struct make_piece(const char* name, std::int32_t class_index, std::int32_t cell) {
  piece_struct p{};
  set_record_text(p.name, name);
  p.class_index = class_index;
  p.location = cell;
  return p;
}

// One class change of the history: the piece, the class before and the class after.
struct class_change {
  // Indexes into piece_array and class_array, compared as plain ints.
  int piece, from, to;
  friend bool operator==(const class_change&, const class_change&) = default;
};
// Lets gtest print a mismatching class change readably instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const class_change& c) {
  return out << "{piece " << c.piece << ": " << c.from << " -> " << c.to << "}";
}

// The code-4 records of the history, in order, and whether any other record was written.
std::vector<class_change> class_changes(int* other_records = nullptr) {
  namespace change = records::class_change;
  // Reads the whole history again on each call, so callers restart it with start_history to see
  // only their own records.
  std::vector<class_change> out;
  int others = 0;
  for (const record_reading::read_record& r : record_reading::read_history()) {
    if (r.code != 4) {
      ++others;
      continue;
    }
    out.push_back({r.fields.get(change::piece), r.fields.get(change::old_class), r.fields.get(change::new_class)});
  }
  // A null pointer skips the count; the cases that pass one expect it to stay zero.
  if (other_records) *other_records = others;
  return out;
}

// Copies every entry, including the end record and anything behind it, so a comparison covers the
// whole table.
std::vector<std::pair<int, int>> pairs() {
  std::vector<std::pair<int, int>> out;
  for (const flip_def_struct& d : flip_def_array) out.emplace_back(d.from_class, d.to_class);
  return out;
}

class FlipsTest : public UiTest {
 protected:
  // Order matters: reset_game_data first, then the arrays, then start_history so history begins
  // from this state, and game_changed cleared last so a test sees only the changes it makes
  // itself.
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    loaded_symbol_set = make_fixture_symbol_set();
    form_back_color = WColor(200, 200, 200);
    // Index 2 is a free slot and the last entry the class_end marker; the second argument matches
    // fixture_unit_color in the preview checks (armor 1, Artillery 2, Zulu 4).
    class_array = {test_class("Infantry", 0), test_class("armor", 1),   test_class("Gone", class_free),
                   test_class("Artillery", 2), test_class("Infantry Flipped", 3), test_class("Zulu", 4),
                   test_class("", class_end)};
    // Slot values of the classes; the editor shows them as "3-4", "5", "2" and "1", and Zulu, with
    // none, as an empty text.
    set_byte_number(class_array[infantry], 0, 3);
    set_byte_number(class_array[infantry], 1, 4);
    set_byte_number(class_array[armor], 0, 5);
    set_byte_number(class_array[artillery], 0, 2);
    set_byte_number(class_array[flipped], 0, 1);
    // The third, zeroed piece becomes the end record once its location is set to location_end;
    // piece_count counts only the two real pieces.
    piece_array = {make_piece("1st Rifles", infantry, 5), make_piece("2nd Tanks", armor, 6), piece_struct{}};
    piece_array[rifles].hidden = information_hidden;
    piece_array[rifles].facing = 2;
    piece_array[rifles].value_kinds[0] = value_kind_number;
    piece_array[rifles].values[0][3] = 7;
    piece_array[2].location = location_end;
    piece_count = 2;
    // A table holding only its end record: nothing flips until a test installs pairs.
    flip_def_array = {{end_pair, 0}};
    // Unsorted lists and class 0 picked last give the editor tests a known row order and starting
    // selection.
    sort_classes_alphabetically = 0;
    last_picked_class = 0;
    start_history();
    game_changed = 0;
  }
  void TearDown() override {
    // These are globals that outlive the fixture; clearing them here keeps one test's classes,
    // symbols and sort option out of the next.
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    form_back_color = WColor();
    sort_classes_alphabetically = 0;
    UiTest::TearDown();
  }
};

// ---- the table --------------------------------------------------------------------------

TEST_F(FlipsTest, FlipAndUnflipFollowTheFirstPairThatHoldsTheClass) {
  // unflip chooses unflip_piece over flip_piece; done is the expected return value and class_after
  // the class the piece must end with.
  struct Case {
    const char* name;
    std::vector<flip_def_struct> table;
    int piece_class;
    bool unflip;
    bool done;
    int class_after;
  } cases[] = {
      {"a table with only its end record flips nothing", {{end_pair, 0}}, infantry, false, false, infantry},
      {"... and unflips nothing", {{end_pair, 0}}, infantry, true, false, infantry},
      {"a game without a table flips nothing", {}, infantry, false, false, infantry},
      {"the parent's pair flips", {{artillery, zulu}, {infantry, flipped}, {end_pair, 0}}, infantry, false, true,
       flipped},
      {"the flip class's pair unflips", {{artillery, zulu}, {infantry, flipped}, {end_pair, 0}}, flipped, true, true,
       infantry},
      {"a class that is only a flip class does not flip", {{infantry, flipped}, {end_pair, 0}}, flipped, false,
       false, flipped},
      {"a class that is only a parent does not unflip", {{infantry, flipped}, {end_pair, 0}}, infantry, true, false,
       infantry},
      {"of two parents of one class the earlier pair's wins", {{artillery, flipped}, {infantry, flipped}, {end_pair, 0}},
       flipped, true, true, artillery},
      {"of two pairs of one parent (a damaged file) the earlier wins", {{infantry, flipped}, {infantry, zulu}, {end_pair, 0}},
       infantry, false, true, flipped},
      {"a pair of one class with itself flips to the same class", {{zulu, zulu}, {end_pair, 0}}, zulu, false, true, zulu},
      {"pairs behind the end record do not count", {{end_pair, 0}, {infantry, flipped}}, infantry, false, false,
       infantry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restarted per case so class_changes reports only this case's record.
    start_history();
    flip_def_array = c.table;
    piece_array[rifles].class_index = c.piece_class;
    // Example: with {{artillery, zulu}, {infantry, flipped}, end} and class 0, flip skips the
    // first pair, whose parent is 3, and takes the second, so the class becomes 4 and one record
    // {0, 0, 4} is written.
    const bool done = c.unflip ? unflip_piece(rifles) : flip_piece(rifles);
    EXPECT_EQ(done, c.done);
    EXPECT_EQ(piece_array[rifles].class_index, c.class_after);
    int others = 0;
    // A successful call must leave exactly one class-change record, a refused one none; in both
    // cases no record of any other code.
    const std::vector<class_change> expected =
        c.done ? std::vector<class_change>{{rifles, c.piece_class, c.class_after}} : std::vector<class_change>{};
    EXPECT_EQ(class_changes(&others), expected);
    EXPECT_EQ(others, 0);
  }
}

TEST_F(FlipsTest, NoSuchPieceFlips) {
  // Pairs in both directions, so only the piece index can make these calls refuse.
  flip_def_array = {{infantry, flipped}, {flipped, infantry}, {end_pair, 0}};
  piece_array[tanks].class_index = infantry;
  piece_array[tanks].location = location_free;
  // tanks is freed, 2 is the end record, 3 lies past the array and -1 is negative: none counts as
  // a piece.
  for (int piece : {tanks, 2, 3, -1}) {
    SCOPED_TRACE(piece);
    EXPECT_FALSE(flip_piece(piece));
    EXPECT_FALSE(unflip_piece(piece));
  }
  // The freed piece's class is left alone even though a pair names it.
  EXPECT_EQ(piece_array[tanks].class_index, infantry);
  EXPECT_TRUE(class_changes().empty());
}

TEST_F(FlipsTest, FlipThenUnflipReturnsThePieceWithTwoRecordsChangingOnlyItsClass) {
  flip_def_array = {{armor, zulu}, {infantry, flipped}, {end_pair, 0}};
  const piece_struct before = piece_array[rifles];
  ASSERT_TRUE(flip_piece(rifles));
  piece_struct expected = before;
  expected.class_index = flipped;
  // Comparing the whole struct proves that flipping touches nothing but class_index, neither
  // location, facing, hidden state nor values.
  EXPECT_EQ(std::memcmp(&piece_array[rifles], &expected, sizeof expected), 0) << "only the class changes";
  ASSERT_TRUE(unflip_piece(rifles));
  EXPECT_EQ(std::memcmp(&piece_array[rifles], &before, sizeof before), 0);
  // One record per direction, in call order, each with the class before and after.
  EXPECT_EQ(class_changes(), (std::vector<class_change>{{rifles, infantry, flipped}, {rifles, flipped, infantry}}));
  EXPECT_EQ(piece_array[tanks].class_index, armor);
}

TEST_F(FlipsTest, AddingAPairAppendsItAndAsksBeforeReplacingTheParentsPair) {
  flip_def_array.clear();  // no table yet: it is made with the pair and its end record
  add_flip_definition(infantry, flipped);
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{infantry, flipped}, {end_pair, 0}}));
  // A second parent with the same flip class, and a class paired with itself, are both accepted
  // without a question.
  add_flip_definition(artillery, flipped);
  add_flip_definition(zulu, zulu);
  EXPECT_TRUE(seam.boxes().empty());
  const std::vector<std::pair<int, int>> three = {{infantry, flipped}, {artillery, flipped}, {zulu, zulu}, {end_pair, 0}};
  EXPECT_EQ(pairs(), three);

  // Queues No for the next box with this caption; the parent's existing pair then stays unchanged.
  seam.answer(No, WString("Flip Definition Exists!"));
  add_flip_definition(artillery, armor);
  EXPECT_EQ(pairs(), three);
  ASSERT_EQ(seam.boxes().size(), 1u);
  const BoxRecord& box = seam.boxes()[0];
  // The text keeps the program's "\n\r" line breaks as written.
  EXPECT_EQ(box.text, "This parent class already has a flip defined.\n\rDo you want to replace it with the new definition?");
  EXPECT_EQ(box.buttons, WMessageBox::YesNo);
  EXPECT_EQ(box.icon, WMessageBox::Exclamation);
  EXPECT_EQ(box.owner, "");

  // With Yes the new pair replaces the old one in place: artillery's pair stays second instead of
  // moving to the end.
  seam.answer(Yes, WString("Flip Definition Exists!"));
  add_flip_definition(artillery, armor);
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{infantry, flipped}, {artillery, armor}, {zulu, zulu}, {end_pair, 0}}));
  EXPECT_TRUE(class_changes().empty()) << "changes to the table are not recorded";
}

TEST_F(FlipsTest, DeletingAClassRemovesThePairsNamingItAndKeepsTheOthersInOrder) {
  // Three pairs name artillery, as parent, as flip class or as both.
  flip_def_array = {{infantry, flipped}, {artillery, armor}, {armor, zulu},      {flipped, infantry},
                    {zulu, artillery},  {zulu, armor},      {artillery, artillery}, {end_pair, 0}};
  // Confirms the deletion box; delete_class returns 1 when it deleted the class.
  seam.answer(WMessageBox::IdOK, WString("Confirm Class Deletion"));
  ASSERT_EQ(delete_class(artillery), 1);
  // Classes above artillery keep their indexes in the remaining pairs: the table is filtered, not
  // renumbered.
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{
                         {infantry, flipped}, {armor, zulu}, {flipped, infantry}, {zulu, armor}, {end_pair, 0}}));
  // A piece of the remaining pairs still flips by them.
  EXPECT_TRUE(flip_piece(tanks));
  // tanks is armor, and the surviving pair {armor, zulu} is the first with armor as parent.
  EXPECT_EQ(piece_array[tanks].class_index, zulu);
}

// ---- the editor ----------------------------------------------------------------------------

std::vector<WString> rows_of(FormDriver& f, const char* list) {
  // Every row of the named list, in the order shown, marks included.
  std::vector<WString> out;
  for (int r = 0; r < f[list].rows(); ++r) out.push_back(f[list].row(r));
  return out;
}

// The colour at the middle of a preview.
WColor preview_centre(FormDriver& f, const char* picture) {
  // Renders the preview widget to an image and reads its middle pixel, which the fixture's symbols
  // fill with the colour of the class's symbol.
  QWidget* box = qt_widget(*f[picture].control());
  const QColor c = box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
  return WColor(c.red(), c.green(), c.blue());
}

class FlipEditorTest : public FlipsTest {
 protected:
  // Opens the editor as the Edit menu does (no presets) or for a class, with the script.
  void open_from_menu(HeadlessDriver::FormScript script) {
    // Opens the form with no class given, as the menu does, and runs the script once it shows.
    run_scripted<edit_flip_def>("edit_flip_def", std::move(script));
  }
  void open_for_class(int class_index, HeadlessDriver::FormScript script) {
    // The script is registered first because edit_flip_definition opens the form and returns only
    // after it closes.
    seam.on_form("edit_flip_def", std::move(script));
    edit_flip_definition(class_index);
  }
};

TEST_F(FlipEditorTest, ListsEveryClassButFreeSlotsAndMarksTheParentsOfPairs) {
  flip_def_array = {{infantry, flipped}, {zulu, armor}, {end_pair, 0}};
  last_picked_class = armor;
  struct Case {
    std::uint8_t sorted;
    std::vector<WString> rows;
    // Row of armor in each ordering: 1 unsorted, since the free slot has no row, and 0 sorted.
    int armor_row;
  } cases[] = {
      {0, {"Infantry (Flip Defined)", "armor", "Artillery", "Infantry Flipped", "Zulu (Flip Defined)"}, 1},
      // Ignoring case; a marked name stands before a longer name it begins.
      {1, {"armor", "Artillery", "Infantry (Flip Defined)", "Infantry Flipped", "Zulu (Flip Defined)"}, 0},
  };
  for (const Case& c : cases) {
    // Cast so the uint8_t option prints as a number, not a character.
    SCOPED_TRACE(static_cast<int>(c.sorted));
    sort_classes_alphabetically = c.sorted;
    open_from_menu([&c](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Edit Auto-Flip Definitions");
      EXPECT_EQ(rows_of(f, "parent_box"), c.rows);
      EXPECT_EQ(rows_of(f, "flip_box"), c.rows);
      // Opened from the menu both sides start on the class picked last.
      EXPECT_EQ(f["parent_box"].selected(), c.armor_row);
      EXPECT_EQ(f["flip_box"].selected(), c.armor_row);
      EXPECT_EQ(f["parent_vals"].text(), class_values_text(armor));
      EXPECT_EQ(f["parent_vals"].text(), "5");
      EXPECT_EQ(preview_centre(f, "parent_picture"), fixture_unit_color(1));
      EXPECT_EQ(f["cancel_button"].text(), "Done");
      EXPECT_FALSE(f["checkbox_1"].checked());
      EXPECT_TRUE(f["save_button"].enabled());
      EXPECT_TRUE(f["save"].enabled());
      f["cancel_button"].click();
    });
  }
  // Done stores nothing: the two pairs and the end record stay, and the game is not marked
  // changed.
  EXPECT_EQ(flip_def_array.size(), 3u);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(FlipEditorTest, TheFlipToListIsOpenOnceTheFormShowsAndEscapeClosesTheListFirst) {
  bool open_after_first_escape = false;
  open_from_menu([&](FormDriver& f) {
    // The cast exposes dropped_down, which the generic control driver does not offer.
    const auto* flip_box = static_cast<const WComboBox*>(f["flip_box"].control());
    EXPECT_TRUE(flip_box->dropped_down());
    const auto* parent_box = static_cast<const WComboBox*>(f["parent_box"].control());
    EXPECT_FALSE(parent_box->dropped_down());
    f.press_key(VK_ESCAPE);
    open_after_first_escape = f.form().is_open();
    // If Escape closed the form, the combo boxes no longer exist, so they must not be read.
    if (!open_after_first_escape) return;  // its lists are gone with it
    EXPECT_FALSE(flip_box->dropped_down());
    f.press_key(VK_ESCAPE);  // Done
  });
  EXPECT_TRUE(open_after_first_escape) << "Escape closed the list, not the form";
}

TEST_F(FlipEditorTest, TheRowsItOpensOnFollowThePresetsAndThePairs) {
  flip_def_array = {{infantry, flipped}, {end_pair, 0}};
  struct Case {
    const char* name;
    std::function<void()> open;  // the opening, its script given already
    int last_picked;
    WString parent, flip;
  };
  // Each call returns a closure that opens the editor for class k, letting cases hold either
  // opening.
  auto for_class = [](int k) { return [k] { edit_flip_definition(k); }; };
  auto from_menu = [] {
    // A form created with no owner and no class, as the menu opens it.
    edit_flip_def editor;
    editor.create_form(nullptr);
  };
  const Case cases[] = {
      {"for a class: the class, and class 0 to flip to", for_class(artillery), zulu, "Artillery", "Infantry (Flip Defined)"},
      {"for a parent of a pair: its pair", for_class(infantry), zulu, "Infantry (Flip Defined)", "Infantry Flipped"},
      {"for a free slot: the top row", for_class(free_slot), zulu, "Infantry (Flip Defined)", "Infantry Flipped"},
      {"for a class beyond the listed count: the class picked last", for_class(zulu), armor, "armor", "Infantry (Flip Defined)"},
      {"from the menu after an opening for a class: the class picked last", from_menu, zulu, "Zulu", "Zulu"},
      {"from the menu with no class picked: class 0", from_menu, -1, "Infantry (Flip Defined)", "Infantry Flipped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    last_picked_class = c.last_picked;
    // Captures the case by reference; it is used only while this iteration's opening runs.
    seam.on_form("edit_flip_def", [&c](FormDriver& f) {
      EXPECT_EQ(f["parent_box"].text(), c.parent);
      EXPECT_EQ(f["flip_box"].text(), c.flip);
      f["cancel_button"].click();
    });
    c.open();
  }
}

TEST_F(FlipEditorTest, PickingAParentWithAPairShowsItsFlipClass) {
  flip_def_array = {{zulu, artillery}, {end_pair, 0}};
  open_for_class(armor, [](FormDriver& f) {
    // armor has no pair, so the flip side starts on class 0.
    EXPECT_EQ(f["flip_box"].text(), "Infantry");
    EXPECT_EQ(f["flip_vals"].text(), "3-4");
    // Row indexes follow the unsorted list: Infantry, armor, Artillery, Infantry Flipped, Zulu.
    f["parent_box"].pick_item(4);  // Zulu
    EXPECT_EQ(f["flip_box"].text(), "Artillery");
    EXPECT_EQ(f["flip_vals"].text(), "2");
    EXPECT_EQ(f["parent_vals"].text(), "");
    EXPECT_EQ(preview_centre(f, "parent_picture"), fixture_unit_color(4));
    EXPECT_EQ(preview_centre(f, "flip_picture"), fixture_unit_color(2));
    // A parent without a pair leaves the flip side as it was.
    f["parent_box"].pick_item(3);  // Infantry Flipped
    EXPECT_EQ(f["flip_box"].text(), "Artillery");
    EXPECT_EQ(f["parent_vals"].text(), "1");
    f["cancel_button"].click();
  });
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{zulu, artillery}, {end_pair, 0}}));
}

TEST_F(FlipEditorTest, SaveAndContinueStoresThePairMarksBothRowsAndSaveAndExitCloses) {
  // Sorted rows: armor, Artillery, Infantry, Infantry Flipped, Zulu; the picks below use these
  // indexes.
  sort_classes_alphabetically = 1;
  open_for_class(artillery, [](FormDriver& f) {
    save_form_picture(f.form(), "flip_editor");
    f["flip_box"].pick_item(4);  // Zulu
    // This button stores the pair and keeps the form open; save_button stores and closes.
    f["save"].click();
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{artillery, zulu}, {end_pair, 0}}));
    EXPECT_EQ(game_changed, 1);
    EXPECT_EQ(f["parent_box"].row(1), "Artillery (Flip Defined)");
    EXPECT_EQ(f["parent_box"].selected(), 1);
    // The flip side marks the chosen class too, though it is no parent yet.
    EXPECT_EQ(f["flip_box"].row(4), "Zulu (Flip Defined)");
    EXPECT_EQ(f["flip_box"].selected(), 4);
    EXPECT_EQ(f["cancel_button"].text(), "Done");
    ASSERT_TRUE(f.form().is_open());

    f["parent_box"].pick_item(0);  // armor
    f["flip_box"].pick_item(1);    // Artillery
    f["save_button"].click();
  });
  // The second pair is appended after the first, since armor had no pair.
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{artillery, zulu}, {armor, artillery}, {end_pair, 0}}));
  EXPECT_TRUE(seam.boxes().empty());
  // Editing the table writes no history records and asks nothing when parents are new.
  EXPECT_TRUE(class_changes().empty());

  // The next opening marks the parents of the table alone.
  open_from_menu([](FormDriver& f) {
    // Marks are rebuilt from the table's parents: Zulu, marked on the flip side after the save, is
    // plain again.
    EXPECT_EQ(rows_of(f, "flip_box"), (std::vector<WString>{"armor (Flip Defined)", "Artillery (Flip Defined)", "Infantry",
                                                            "Infantry Flipped", "Zulu"}));
    f["cancel_button"].click();
  });
}

TEST_F(FlipEditorTest, TheReciprocalOptionStoresTheReversePairAndAsksAgainForIt) {
  // Without pairs: both are stored with no question.
  open_for_class(artillery, [](FormDriver& f) {
    f["flip_box"].pick_item(4);  // Zulu
    // Ticks the reciprocal option, so the reverse pair {zulu, artillery} is stored as well.
    f["checkbox_1"].toggle();
    f["save"].click();
    EXPECT_EQ(f["parent_box"].row(4), "Zulu (Flip Defined)");
    EXPECT_EQ(f["flip_box"].row(2), "Artillery (Flip Defined)");
    EXPECT_EQ(f["parent_box"].text(), "Artillery (Flip Defined)");
    EXPECT_EQ(f["flip_box"].text(), "Zulu (Flip Defined)");
    f["cancel_button"].click();
  });
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{artillery, zulu}, {zulu, artillery}, {end_pair, 0}}));
  EXPECT_TRUE(seam.boxes().empty());

  // Both classes have a pair: the question comes once for each; Yes and No are kept apart.
  flip_def_array = {{infantry, zulu}, {flipped, artillery}, {end_pair, 0}};
  // Answers are used in queue order: Yes replaces infantry's pair, No keeps flipped's pair
  // {flipped, artillery} rather than storing its reverse.
  seam.answer(Yes, WString("Flip Definition Exists!"));
  seam.answer(No, WString("Flip Definition Exists!"));
  open_for_class(infantry, [](FormDriver& f) {
    EXPECT_EQ(f["flip_box"].text(), "Zulu");
    f["flip_box"].pick_item(3);  // Infantry Flipped
    f["checkbox_1"].toggle();
    f["save_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].caption, "Flip Definition Exists!");
  EXPECT_EQ(seam.boxes()[1].caption, "Flip Definition Exists!");
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{infantry, flipped}, {flipped, artillery}, {end_pair, 0}}));
  EXPECT_EQ(game_changed, 1);
}

TEST_F(FlipEditorTest, SaveButtonsStayDisabledUntilBothListsNameAClass) {
  // A game without classes: nothing to pair, nothing stored.
  class_array = {test_class("Gone", class_free), test_class("", class_end)};
  flip_def_array = {{end_pair, 0}};
  open_for_class(0, [](FormDriver& f) {
    EXPECT_EQ(f["parent_box"].rows(), 0);
    EXPECT_EQ(f["parent_box"].selected(), -1);
    EXPECT_EQ(f["flip_box"].selected(), -1);
    EXPECT_FALSE(f["save_button"].enabled());
    EXPECT_FALSE(f["save"].enabled());
    f["cancel_button"].click();
  });
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{end_pair, 0}}));
  EXPECT_EQ(game_changed, 0);

}

TEST_F(FlipEditorTest, SaveButtonsWaitForBothListsAgainAfterTheSelectedRowsWereRewritten) {
  // Pairing a class with itself both ways rewrites the selected rows and leaves none
  // selected: the buttons wait until a row is picked on both sides again.
  seam.answer(Yes, WString("Flip Definition Exists!"));  // the reverse pair is the same pair
  open_for_class(flipped, [](FormDriver& f) {
    f["flip_box"].pick_item(3);  // Infantry Flipped
    // With the reciprocal option, the reverse of {flipped, flipped} is the pair just stored, which
    // triggers the existing-pair question answered Yes above.
    f["checkbox_1"].toggle();
    f["save"].click();
    EXPECT_EQ(f["parent_box"].selected(), -1);
    EXPECT_EQ(f["flip_box"].selected(), -1);
    EXPECT_FALSE(f["save"].enabled());
    EXPECT_FALSE(f["save_button"].enabled());
    // Unsorted rows: 1 is armor, 0 Infantry.
    f["parent_box"].pick_item(1);  // armor
    EXPECT_FALSE(f["save"].enabled());
    f["flip_box"].pick_item(0);    // Infantry
    EXPECT_TRUE(f["save"].enabled());
    EXPECT_TRUE(f["save_button"].enabled());
    // Unticks the reciprocal option so only {armor, infantry} is added, not its reverse.
    f["checkbox_1"].toggle();
    f["save_button"].click();
  });
  EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{flipped, flipped}, {armor, infantry}, {end_pair, 0}}));
}

TEST_F(FlipEditorTest, ReopeningInTheSameRunRestoresWhereTheUserLeftIt) {
  // Lets the form be resized so the new size can be checked; cleared again at the end.
  resizable_forms = 1;
  WRect left{};
  open_from_menu([&left](FormDriver& f) {
    f.form().move(37, 41, f.form().width() + 60, f.form().height() + 30);
    // Delivers pending window events so the move and resize are applied before the rectangle is
    // read.
    deliver_window_events();
    left = f.form().rect();
    f.close_box();
  });
  open_for_class(armor, [&left](FormDriver& f) {
    // An opening for a class uses the position and size left by the menu opening.
    EXPECT_EQ(f.form().rect(), left);
    f["cancel_button"].click();
  });
  resizable_forms = 0;
}

}  // namespace
