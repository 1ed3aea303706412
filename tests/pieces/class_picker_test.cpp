#include "pieces/class_picker.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/class_picker_lists.h"
#include "pieces/pieces_services.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/pieces/class_values.h"
#include "tests/support/image_checks.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

// Qt last: its keyword macros would clash with names of the program's headers.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "platform/qt/native.h"

namespace {

void set_name(char (&field)[26], const char* name) {
  std::memset(field, 0, sizeof field);
  std::strncpy(field, name, 25);
}

// The class records, field by field, for "nothing changed" checks.
std::vector<std::string> class_fields() {
  std::vector<std::string> out;
  for (const class_struct& c : class_array)
    out.emplace_back(reinterpret_cast<const char*>(&c), sizeof c);
  return out;
}

// Classes by index: 0 Infantry (Red, 3-4), 1 Armor (Blue, 5), 2 supply (all players, 1),
// 3 a free slot still holding a deleted card class, 4 Event (a card known to no player),
// 5 artillery (Red, 2), 6 Ghost (a symbol the set lacks), 7 Armor again (Red, 9). Two
// players, Red and Blue; the fixture's five unit symbols; card set 0 of two cards.
class ClassPickerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    loaded_symbol_set = make_fixture_symbol_set({.mask_count = 0});
    struct {
      const char* name;
      std::int32_t symbol;
      std::uint8_t owner;
      int first, second;  // number values of slots 0 and 1; -1 none
    } classes[] = {{"Infantry", 0, 0, 3, 4}, {"Armor", 1, 1, 5, -1},    {"supply", 2, owner_all_players, 1, -1},
                   {"Deleted", class_free, 0, -1, -1}, {"Event", 1, owner_no_players, -1, -1},
                   {"artillery", 3, 0, 2, -1}, {"Ghost", 7, 0, 6, -1},   {"Armor", 4, 0, 9, -1}};
    class_array.assign(std::size(classes) + 1, class_struct{});
    for (std::size_t c = 0; c < std::size(classes); ++c) {
      class_struct& k = class_array[c];
      set_name(k.name, classes[c].name);
      k.symbol = classes[c].symbol;
      k.owner = classes[c].owner;
      k.hidden_symbol = no_hidden_symbol;
      if (classes[c].first >= 0) set_byte_number(k, 0, static_cast<std::uint8_t>(classes[c].first));
      if (classes[c].second >= 0) set_byte_number(k, 1, static_cast<std::uint8_t>(classes[c].second));
    }
    class_array[3].value_kinds[0] = card_value_kind;
    class_array[4].value_kinds[0] = card_value_kind;
    class_array.back().symbol = class_end;
    card_set_symbols[0].assign(3, card_symbol_struct{});
    set_name(card_set_symbols[0][0].name, "Ace");
    set_name(card_set_symbols[0][1].name, "King");
    reset_player_data();
    player_array.assign(3, player_struct{});
    set_name(player_array[0].name, "Red");
    set_name(player_array[1].name, "Blue");
    sort_classes_alphabetically = 0;
    form_back_color = WColor(200, 200, 200);
    last_picked_class = 0;
    dialog_result = 0;
    dialog_arg = 0;
    game_changed = 0;
  }
  void TearDown() override {
    sort_classes_alphabetically = 0;
    form_back_color = WColor();
    class_array.clear();
    card_set_symbols[0].clear();
    free_class_row_map();
    reset_player_data();
    loaded_symbol_set = symbol_set_state{};
    reset_dialog_values();
    reset_pieces_state();
    UiTest::TearDown();
  }

  // Opens the picker on a start class and mode with the script; it must have closed.
  void run_picker(std::int32_t start, int mode, std::function<void(FormDriver&)> script) {
    dialog_result = start;
    dialog_arg = mode;
    run_scripted<get_unit_class>("get_unit_class", std::move(script));
  }
};

// Replaces the name box's text as a user does: all of it selected, then the keys.
void retype_name(FormDriver& f, const std::string& text) {
  f["textb_1"].press_key('A', ControlFlag);
  if (text.empty())
    f["textb_1"].press_key(VK_BACK);
  else
    f["textb_1"].type(text);
}

std::vector<WString> rows(FormDriver& f) {
  std::vector<WString> out;
  for (int r = 0; r < f["lb_1"].rows(); ++r) out.push_back(f["lb_1"].row(r));
  return out;
}

// The colour at the middle of the preview box.
WColor preview_centre(FormDriver& f) {
  QWidget* box = qt_widget(*f["pic_frame"].control());
  const QColor c = box->grab().toImage().pixelColor(box->width() / 2, box->height() / 2);
  return WColor(c.red(), c.green(), c.blue());
}

// ---- opening -------------------------------------------------------------------------

TEST_F(ClassPickerTest, ListsThePieceClassesWithOwnerAndValuesAndStartsOnTheGivenClass) {
  run_picker(5, 0, [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Select an Existing Class");
    // The free slot, the card class and the class whose symbol the set lacks are not listed.
    EXPECT_EQ(rows(f), (std::vector<WString>{"Infantry  Red   (3-4)", "Armor  Blue   (5)", "supply  All Players   (1)",
                                             "artillery  Red   (2)", "Armor  Red   (9)"}));
    EXPECT_EQ(f["textb_1"].text(), "artillery");
    EXPECT_EQ(f["lb_1"].selected(), 3);
    EXPECT_TRUE(f["show_pieces"].checked());
    EXPECT_FALSE(f["show_cards"].checked());
    EXPECT_TRUE(f["show_cards"].enabled());
    EXPECT_FALSE(f["sort_box"].checked());
    EXPECT_EQ(f["select_button"].control(), f.form().default_button());
    EXPECT_EQ(f["cancel_button"].text(), "Done");
    // The preview shows artillery's symbol, unit symbol 3.
    EXPECT_EQ(preview_centre(f), fixture_unit_color(3));
    save_form_picture(f.form(), "get_unit_class-open");
    f["cancel_button"].click();
  });
  EXPECT_EQ(dialog_result, -1);
  EXPECT_EQ(last_picked_class, 0) << "Done keeps the class picked last";
  EXPECT_TRUE(class_row_map().empty()) << "closing frees the row map";
}

TEST_F(ClassPickerTest, CaptionFollowsTheModeAndTheStartClassIsMadeValid) {
  const struct {
    std::int32_t start;
    int mode;
    std::int32_t last;
    const char* caption;
    const char* name;
    int row;
    std::int32_t last_after;
  } cases[] = {
      {1, 1, 0, "Select Class to Edit", "Armor", 1, 0},
      {-1, 2, 5, "Select New Class For Piece", "artillery", 3, 5},  // -1 starts on the class picked last
      {-1, 7, 3, "Select an Existing Class", "Infantry", 0, 0},     // a freed last class: the first with a symbol
      {-1, 0, 6, "Select an Existing Class", "Infantry", 0, 0},     // one whose symbol the set lacks
      {-5, 0, 1, "Select an Existing Class", "Infantry", 0, 1},     // below -1: class 0
      {8, 0, 1, "Select an Existing Class", "Infantry", 0, 1},      // the end record: class 0
      {4, 0, 1, "Select an Existing Class", "Event", -1, 1},             // a card while pieces are listed: no row
      {7, 0, 1, "Select an Existing Class", "Armor", 1, 1},         // the name selects the first row with it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " start " + std::to_string(c.start));
    last_picked_class = c.last;
    run_picker(c.start, c.mode, [&](FormDriver& f) {
      EXPECT_EQ(f.caption(), c.caption);
      EXPECT_EQ(f["textb_1"].text(), c.name);
      EXPECT_EQ(f["lb_1"].selected(), c.row);
      f.close_box();
    });
    EXPECT_EQ(dialog_result, -1);
    EXPECT_EQ(last_picked_class, c.last_after);
  }
}

TEST_F(ClassPickerTest, ReopensWhereAndAsLargeAsTheUserLeftIt) {
  WRect left_at{};
  run_picker(0, 0, [&](FormDriver& f) {
    f.form().move(40, 30, 700, 520);
    left_at = f.form().rect();
    f["cancel_button"].click();
  });
  run_picker(0, 0, [&](FormDriver& f) {
    EXPECT_EQ(f.form().rect(), left_at);
    f["cancel_button"].click();
  });
}

TEST_F(ClassPickerTest, WithoutAClassToShowTheClassEditorOpensForANewClass) {
  for (class_struct& c : class_array)
    if (c.symbol != class_end && c.value_kinds[0] != card_value_kind) c.symbol = class_free;
  class_array[4].symbol = 30;  // the card's symbol is beyond the piece symbols too
  last_picked_class = 2;
  // The editor, whatever it shows, is left by its close box.
  seam.on_form("new_class_form", [](FormDriver& f) { f.close_box(); });
  dialog_result = 0;
  get_unit_class picker;
  picker.create_form(nullptr);
  EXPECT_FALSE(picker.is_open());
  EXPECT_EQ(dialog_result, -1);
  for (const std::string& form : seam.forms_run()) EXPECT_NE(form, "get_unit_class");
}

// ---- type-ahead and selection --------------------------------------------------------

TEST_F(ClassPickerTest, TypingSelectsTheFirstRowBeginningWithItInAnyCase) {
  const struct {
    const char* typed;
    int row;
  } cases[] = {{"ar", 1}, {"AR", 1}, {"aRt", 3}, {"ARTILLERY", 3}, {"Sup", 2}, {"inf", 0}, {"x", -1}, {"Armour", -1}};
  run_picker(0, 0, [&](FormDriver& f) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.typed);
      retype_name(f, c.typed);
      EXPECT_EQ(f["textb_1"].text(), c.typed);
      EXPECT_EQ(f["lb_1"].selected(), c.row);
    }
    // No row: the preview is plain.
    EXPECT_EQ(preview_centre(f), WColor(200, 200, 200));
    f["cancel_button"].click();
  });
}

TEST_F(ClassPickerTest, APickedRowNamesItsClassAndStaysPicked) {
  run_picker(0, 0, [](FormDriver& f) {
    // The second "Armor": a search for its name would select the first one.
    f["lb_1"].select_row(4);
    EXPECT_EQ(f["textb_1"].text(), "Armor");
    EXPECT_EQ(f["lb_1"].selected(), 4);
    EXPECT_EQ(preview_centre(f), fixture_unit_color(4));
    // Typing searches again.
    retype_name(f, "Arm");
    EXPECT_EQ(f["lb_1"].selected(), 1);
    f["lb_1"].select_row(4);
    f["select_button"].click();
  });
  EXPECT_EQ(dialog_result, 7);
  EXPECT_EQ(last_picked_class, 7);
}

TEST_F(ClassPickerTest, ADoubleClickChoosesTheRow) {
  run_picker(0, 2, [](FormDriver& f) { f["lb_1"].double_click_row(2); });
  EXPECT_EQ(dialog_result, 2);
  EXPECT_EQ(last_picked_class, 2);
}

// ---- the toggles ---------------------------------------------------------------------

TEST_F(ClassPickerTest, TheTogglesListPiecesCardsBothOrNothing) {
  run_picker(0, 0, [](FormDriver& f) {
    f["show_cards"].pick();
    EXPECT_TRUE(f["show_pieces"].checked());
    EXPECT_TRUE(f["show_cards"].checked());
    EXPECT_EQ(f["lb_1"].rows(), 6);
    EXPECT_EQ(f["lb_1"].row(3), "Event   (Card)  Known to No Players");
    f["show_pieces"].pick();
    EXPECT_FALSE(f["show_pieces"].checked());
    EXPECT_EQ(rows(f), std::vector<WString>{"Event   (Card)  Known to No Players"});
    f["show_cards"].pick();
    EXPECT_FALSE(f["show_cards"].checked());
    EXPECT_EQ(f["lb_1"].rows(), 0) << "both toggles off empty the list";
    // Nothing selected and the box emptied: no class.
    retype_name(f, "");
    f["select_button"].click();
  });
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(dialog_result, -1);
  EXPECT_EQ(last_picked_class, -1);
}

TEST_F(ClassPickerTest, AGameOfCardClassesOnlyOpensOnCards) {
  for (int c : {0, 1, 2, 5, 6, 7}) class_array[static_cast<std::size_t>(c)].symbol = class_free;
  run_picker(-1, 0, [](FormDriver& f) {
    EXPECT_FALSE(f["show_pieces"].enabled());
    EXPECT_FALSE(f["show_pieces"].checked());
    EXPECT_TRUE(f["show_cards"].checked());
    EXPECT_EQ(rows(f), std::vector<WString>{"Event   (Card)  Known to No Players"});
    EXPECT_EQ(f["textb_1"].text(), "Event");
    EXPECT_EQ(f["lb_1"].selected(), 0);
    f["select_button"].click();
  });
  EXPECT_EQ(dialog_result, 4);
}

TEST_F(ClassPickerTest, SortingOrdersTheRowsIgnoringCaseAndEachRowStillNamesItsClass) {
  run_picker(5, 0, [](FormDriver& f) {
    f["sort_box"].toggle();
    EXPECT_EQ(sort_classes_alphabetically, 1);
    EXPECT_EQ(rows(f), (std::vector<WString>{"Armor  Blue   (5)", "Armor  Red   (9)", "artillery  Red   (2)",
                                             "Infantry  Red   (3-4)", "supply  All Players   (1)"}));
    EXPECT_EQ(f["lb_1"].selected(), 2) << "the start class keeps its selection in its new place";
    f["lb_1"].select_row(1);
    f["select_button"].click();
  });
  EXPECT_EQ(dialog_result, 7);
}

// ---- a name that matches no class ----------------------------------------------------

TEST_F(ClassPickerTest, ANameNotFoundAsksAndNoLeavesEverythingAsItWas) {
  const std::vector<std::string> before = class_fields();
  seam.answer(No);
  run_picker(0, 0, [](FormDriver& f) {
    retype_name(f, "Xyz");
    f["select_button"].click();
    EXPECT_TRUE(f.form().is_open()) << "No keeps the picker open";
    f["cancel_button"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Class:  Xyz  Not Found.");
  EXPECT_EQ(seam.boxes()[0].text, "Do you want to make this\n\r a new class?");
  EXPECT_EQ(seam.boxes()[0].icon, static_cast<unsigned>(WMessageBox::Question));
  EXPECT_EQ(seam.boxes()[0].buttons, static_cast<unsigned>(WMessageBox::YesNo));
  EXPECT_EQ(seam.boxes()[0].owner, "get_unit_class");
  EXPECT_EQ(class_fields(), before);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(ClassPickerTest, YesMakesANewClassThatEveryListShows) {
  // First into the free slot (which still holds a deleted card class), then at the end.
  const struct {
    const char* name;
    int expected;
  } cases[] = {{"Xyz", 3}, {"Wvu", 8}};
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    seam.answer(Yes);
    run_picker(0, 0, [name](FormDriver& f) {
      retype_name(f, name);
      f["select_button"].click();
    });
    ASSERT_EQ(dialog_result, expected);
    EXPECT_EQ(last_picked_class, expected);
    EXPECT_EQ(game_changed, 1);
    const class_struct& made = class_array[static_cast<std::size_t>(expected)];
    EXPECT_STREQ(made.name, name);
    // Filled from the last piece class that shows: the second Armor.
    EXPECT_EQ(made.symbol, 4);
    EXPECT_EQ(made.owner, 0);
    EXPECT_EQ(made.value_kinds[0], 1);
    EXPECT_EQ(made.values[0][3], 9);
    EXPECT_EQ(made.hidden_symbol, no_hidden_symbol);
    EXPECT_EQ(class_array.back().symbol, class_end);

    const std::vector<WString> picker_rows = class_picker_rows({true, false, false});
    ASSERT_GE(class_row_in_list(expected), 0);
    EXPECT_EQ(picker_rows[static_cast<std::size_t>(class_row_in_list(expected))], WString(name) + "  Red   (9)");
    WArray<WString> names;
    class_name_list(names);
    ASSERT_GE(class_row_in_list(expected), 0);
    EXPECT_EQ(names[static_cast<std::size_t>(class_row_in_list(expected))], name);
    game_changed = 0;
  }
  // The next new class takes a new record: the slot is not handed out twice.
  seam.answer(Yes);
  run_picker(0, 0, [](FormDriver& f) {
    retype_name(f, "Qrs");
    f["select_button"].click();
  });
  EXPECT_EQ(dialog_result, 9);
}

TEST_F(ClassPickerTest, ANewClassNameKeepsItsFirstTwentyFiveCharacters) {
  seam.answer(Yes);
  run_picker(0, 0, [](FormDriver& f) {
    retype_name(f, "Abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(f["textb_1"].text(), "Abcdefghijklmnopqrstuvwxy");
    f["select_button"].click();
  });
  ASSERT_EQ(dialog_result, 3);
  EXPECT_EQ(std::string(class_array[3].name, 25), "Abcdefghijklmnopqrstuvwxy");
  EXPECT_EQ(class_array[3].name[25], 0);
}

// ---- the lists without the form ------------------------------------------------------

TEST_F(ClassPickerTest, ClassNameListPutsUpperCaseFirstAndListsUnnamedClasses) {
  set_name(class_array[1].name, "Zulu");
  set_name(class_array[2].name, "alpha");
  set_name(class_array[5].name, "");
  const struct {
    std::uint8_t sorted;
    std::vector<WString> names;
    std::vector<std::int32_t> classes;  // the class at each row
  } cases[] = {
      // Cards are listed too; the free slot and the symbol the set lacks are not.
      {0, {"Infantry", "Zulu", "alpha", "Event", "Not Named", "Armor"}, {0, 1, 2, 4, 5, 7}},
      {1, {"Armor", "Event", "Infantry", "Not Named", "Zulu", "alpha"}, {7, 4, 0, 5, 1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sorted));
    sort_classes_alphabetically = c.sorted;
    WArray<WString> list{"left over"};
    EXPECT_EQ(&class_name_list(list), &list);
    EXPECT_EQ(list, c.names);
    for (std::size_t row = 0; row < c.classes.size(); ++row) {
      EXPECT_EQ(class_row_of(static_cast<int>(row)), c.classes[row]);
      EXPECT_EQ(class_row_in_list(c.classes[row]), static_cast<std::int32_t>(row));
    }
    EXPECT_EQ(class_row_of(static_cast<int>(c.classes.size())), -1);
    EXPECT_EQ(class_row_of(-1), -1);
    EXPECT_EQ(class_row_in_list(3), -1);
    EXPECT_EQ(class_row_in_list(6), -1);
    EXPECT_EQ(class_row_map().size(), 8u);
  }
  free_class_row_map();
  EXPECT_EQ(class_row_of(0), -1);
}

TEST_F(ClassPickerTest, EqualNamesKeepClassOrderWhenSorted) {
  for (int c : {0, 2, 5}) set_name(class_array[static_cast<std::size_t>(c)].name, "Armor");
  sort_classes_alphabetically = 1;
  WArray<WString> list;
  class_name_list(list);
  EXPECT_EQ(list, (std::vector<WString>{"Armor", "Armor", "Armor", "Armor", "Armor", "Event"}));
  for (int row = 0; row < 5; ++row) EXPECT_EQ(class_row_of(row), (std::vector<int>{0, 1, 2, 5, 7}[row]));
  // The picker's rows, all "Armor  Red ...": equal texts in class order too.
  for (int c : {0, 1, 2, 5, 7}) {
    class_array[static_cast<std::size_t>(c)].owner = 0;
    class_array[static_cast<std::size_t>(c)].value_kinds[0] = value_kind_none;
    class_array[static_cast<std::size_t>(c)].value_kinds[1] = value_kind_none;
  }
  const std::vector<WString> rows = class_picker_rows({true, false, true});
  ASSERT_EQ(rows.size(), 5u);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(rows[static_cast<std::size_t>(row)], "Armor  Red   ()");
    EXPECT_EQ(class_row_of(row), (std::vector<int>{0, 1, 2, 5, 7}[row]));
  }
}

}  // namespace
