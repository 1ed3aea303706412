// The class editor: adding classes one after another, editing one and going on to
// another, deleting, and what it leaves in the class array when it is left.
#include "pieces/class_editor_form.h"

#include <gtest/gtest.h>

#include "tests/pieces/class_editor_fixture.h"
#include "tests/support/image_checks.h"

namespace {

using namespace class_editor_fixture;

void picker_cancels(FormDriver& f) { f["cancel_button"].click(); }

TEST_F(ClassEditorTest, TwoSavesWithoutChangesMakeTwoClassesAndTheSecondWarnsOfTheName) {
  seam.answer(OK, WString("Class Saved OK"));
  seam.answer(OK, WString("Class Name Already In Use"));
  run_editor(-1, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter Information and Values For the New Class");
    EXPECT_EQ(f["ok_button"].text(), "Save");
    // Buttons that cannot be used yet show greyed.
    for (const char* button : {"delete_button", "done_edit_another"}) {
      EXPECT_TRUE(f[button].visible()) << button;
      EXPECT_FALSE(f[button].enabled()) << button;
    }
    // A new class starts as a copy of the last piece class, named after its symbol.
    EXPECT_EQ(f["namebox"].text(), "Unit 2");
    EXPECT_EQ(f["player_list"].text(), "South");
    EXPECT_EQ(f["hidden_sym_list"].text(), "Player Default  (No Symbol)");
    save_form_picture(f.form(), "ClassEditor-new");
    f["ok_button"].click();
    EXPECT_EQ(f["cancel_button"].text(), "Quit");
    EXPECT_TRUE(f["done_edit_another"].visible() && f["done_edit_another"].enabled());
    EXPECT_FALSE(f["delete_button"].enabled());
    EXPECT_TRUE(f["delete_button"].visible());
    f["ok_button"].click();
    f["cancel_button"].click();
  });
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Class Saved OK", "Class Name Already In Use"}));
  EXPECT_EQ(seam.boxes()[1].second_default, true);
  // Two classes alike, and the third, pending one dropped: the array ends after them.
  ASSERT_EQ(class_array.size(), 6u);
  for (int c : {3, 4}) {
    EXPECT_EQ(name_of(c), "Unit 2");
    EXPECT_EQ(class_array[static_cast<std::size_t>(c)].symbol, 1);
    EXPECT_EQ(class_array[static_cast<std::size_t>(c)].owner, 1);
    EXPECT_EQ(class_array[static_cast<std::size_t>(c)].hidden_symbol, no_hidden_symbol);
  }
  EXPECT_EQ(class_array[5].symbol, class_end);
  EXPECT_EQ(seam.pauses(), (std::vector<int>{250, 250}));
}

TEST_F(ClassEditorTest, TheNameFollowsTheSymbolUntilAKeyIsTypedAndAFullNameHasNoZero) {
  seam.answer(OK, WString("Class Saved OK"));
  run_editor(-1, [&](FormDriver& f) {
    f["symbox"].pick_item(3);
    EXPECT_EQ(f["namebox"].text(), "Unit 4");
    f["namebox"].type("X");
    f["symbox"].pick_item(2);
    EXPECT_EQ(f["namebox"].text(), "Unit 4X");
    static_cast<WTextBox*>(f["namebox"].control())->select_all();
    f["namebox"].type("ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // the box takes 25
    f["ok_button"].click();
    f["cancel_button"].click();
  });
  const class_struct& made = class_array[3];
  EXPECT_EQ(std::string(made.name, 25), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(made.name[25], 0);
  EXPECT_EQ(made.symbol, 2);
}

// The save flash reddens the form's usable buttons; Delete, disabled for the rest of a
// form opened for a new class, stays greyed through the flash and after it.
TEST_F(ClassEditorTest, TheSaveFlashLeavesTheDisabledDeleteButtonGreyed) {
  const WColor red(255, 0, 0);
  seam.answer(OK, WString("Class Saved OK"));
  run_editor(-1, [&](FormDriver& f) {
    WWindow& delete_button = *f["delete_button"].control();
    WWindow& ok_button = *f["ok_button"].control();
    const WBitmap greyed = window_picture(delete_button);
    std::vector<WBitmap> flashed_ok, flashed_delete;
    seam.on_pause([&](int) {
      flashed_ok.push_back(window_picture(ok_button));
      flashed_delete.push_back(window_picture(delete_button));
    });
    f["ok_button"].click();
    seam.on_pause({});
    ASSERT_EQ(flashed_ok.size(), 1u);
    EXPECT_GT(count(flashed_ok[0], red), 0);
    EXPECT_TRUE(same_picture(flashed_delete[0], greyed)) << "during the flash";
    dump_on_failure(flashed_delete[0], "delete-flashed");
    const WBitmap after = window_picture(delete_button);
    EXPECT_TRUE(same_picture(after, greyed)) << "after the flash";
    dump_on_failure(after, "delete-after");
    EXPECT_EQ(count(window_picture(ok_button), red), 0);
    f["cancel_button"].click();
  });
}

// Leaving at once, by Cancel, by the close box or at "Symbol Error", leaves the class array
// as it was: with classes, with a free slot to reuse, and with none at all.
TEST_F(ClassEditorTest, LeavingANewClassUnsavedLeavesTheClassArrayAsItWas) {
  enum how { cancel, close_box, no_symbols };
  struct row {
    const char* what;
    how leave;
    int arrangement;  // 0 the fixture's classes, 1 with a free slot, 2 no class array
  } rows[] = {
      {"Cancel", cancel, 0},          {"Cancel, free slot", cancel, 1},         {"Cancel, no classes", cancel, 2},
      {"close box", close_box, 0},    {"Symbol Error", no_symbols, 0},          {"Symbol Error, no classes", no_symbols, 2},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    arrange();
    if (r.arrangement == 1) class_array[armor].symbol = class_free;
    if (r.arrangement == 2) class_array.clear();
    if (r.leave == no_symbols) loaded_symbol_set = symbol_set_state{};
    const bytes before = class_bytes();
    const std::size_t boxes_before = seam.boxes().size();
    if (r.leave == no_symbols) {
      seam.answer(OK, WString("Symbol Error"));
      run_editor(-1, nullptr);
      ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
      EXPECT_EQ(seam.boxes().back().icon, WMessageBox::Stop);
    } else {
      run_editor(-1, [&](FormDriver& f) {
        if (r.leave == cancel) f["cancel_button"].click();
        else f.close_box();
      });
    }
    EXPECT_EQ(class_bytes(), before);
  }
}

TEST_F(ClassEditorTest, ExistingClassModeStoresTheListsChoicesAndEditAnotherClosesOnACancelledPicker) {
  class_array[infantry].facing_set = 2;
  class_array[infantry].hidden_symbol = 3;
  seam.on_form("get_unit_class", picker_cancels);
  run_editor(infantry, [&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Edit Existing Class Values and Information");
    EXPECT_EQ(f["label_8"].text(), "Display Symbol:");
    EXPECT_EQ(f["namebox"].text(), "Infantry");
    EXPECT_EQ(f["facing_style"].text(), "Corners(Vertex)");
    EXPECT_EQ(f["hidden_sym_list"].text(), "Unit 4");
    EXPECT_EQ(f["hidden_sym_list"].row(5), "Player Default  (Unit 3)");
    EXPECT_EQ(f["hidden_label"].text(), "Player Info set so on-board hidden pieces of this class use hidden symbol.");
    save_form_picture(f.form(), "ClassEditor-existing");
    f["player_list"].pick_item(2);  // "All Players"
    EXPECT_EQ(f["hidden_label"].text(), "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".");
    EXPECT_EQ(f["hidden_sym_list"].row(5), "Player Default  (No Symbol)");
    f["hidden_sym_list"].pick_item(5);
    f["facing_style"].pick_item(0);
    static_cast<WTextBox*>(f["namebox"].control())->select_all();
    f["namebox"].type("Rifles");
    f["done_edit_another"].click();
  });
  EXPECT_EQ(seam.forms_run(), (std::vector<std::string>{"new_class_form", "get_unit_class"}));
  EXPECT_EQ(name_of(infantry), "Rifles");
  EXPECT_EQ(class_array[infantry].owner, owner_all_players);
  EXPECT_EQ(class_array[infantry].hidden_symbol, no_hidden_symbol);
  EXPECT_EQ(class_array[infantry].facing_set, 0);
  EXPECT_TRUE(seam.boxes().empty());  // no name warning outside new-class mode
}

TEST_F(ClassEditorTest, DeleteMovesToTheNearestClassBefore) {
  // Infantry, Armor, a free slot, then Guns: deleting Guns goes back past the free slot.
  class_array = {test_class("Infantry", 0, 0), test_class("Armor", 1, 1), test_class("", class_free, 0),
                 test_class("Guns", 4, 0), test_class("", class_end, 0)};
  seam.answer(OK, WString("Confirm Class Deletion"));
  std::string picker_start;
  seam.on_form("get_unit_class", [&](FormDriver& f) {
    picker_start = f["textb_1"].text().to_utf8();
    f["select_button"].click();
  });
  run_editor(3, [&](FormDriver& f) {
    EXPECT_EQ(f["namebox"].text(), "Guns");
    f["delete_button"].click();
    EXPECT_EQ(f["namebox"].text(), "Armor");
    f["cancel_button"].click();
  });
  EXPECT_EQ(picker_start, "Armor");
  EXPECT_EQ(class_array[3].symbol, class_free);
}

TEST_F(ClassEditorTest, DeletingTheOnlyClassLeavesTheFormOpenOnIt) {
  class_array = {test_class("Solo", 0, 0), test_class("", class_end, 0)};
  seam.answer(OK, WString("Confirm Class Deletion"));
  run_editor(0, [&](FormDriver& f) {
    f["delete_button"].click();
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(f["namebox"].text(), "Solo");
    f["cancel_button"].click();
  });
  EXPECT_EQ(class_array[0].symbol, class_free);
}

// A card class's kind bytes hold its card marker and card set: the editor will not save
// over them.
TEST_F(ClassEditorTest, CardClassesAreRefusedWithANotice) {
  const bytes before = class_bytes();
  seam.answer(OK, WString("Card Class"));
  run_editor(aces, nullptr);
  EXPECT_EQ(box_captions(), (std::vector<std::string>{"Card Class"}));
  EXPECT_EQ(class_bytes(), before);

  EXPECT_EQ(class_array[aces].value_kinds[0], card_value_kind);
  EXPECT_EQ(class_array[aces].value_kinds[1], 3);
}

// A class opened whose symbol the set does not hold gives way to the first that it does.
TEST_F(ClassEditorTest, AClassWithoutAPieceSymbolOpensTheFirstClassThatHasOne) {
  class_array[infantry].symbol = 40;
  run_editor(infantry, [&](FormDriver& f) {
    EXPECT_EQ(f["namebox"].text(), "Armor");
    f["cancel_button"].click();
  });
}

}  // namespace
