/*
 * Drives the stack-definition editor, its definition picker and its reorder form through scripted
 * UI sessions, and checks the global stack definition table they edit. Each test starts from the
 * shared globals that arrange sets up: the class, player and symbol tables, the pick state and the
 * kept reorder row. It then queues message box answers on the seam and runs a script against the
 * form's controls. Afterwards it compares the table, read back as text lines, with the expected
 * definitions. Tables are written with set_table, which appends the end record, and read with
 * table, which stops at stack_definition_count. A few tests call the rule helpers
 * find_stack_duplicate, remove_stack_definitions and reorder_top_row directly, with no form open.
 */
#include "board/stack_def_forms.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "board/stack_def_form_rules.h"
#include "board/stack_defs.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "platform/wcanvas.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "platform/wcontrols.h"
#include "tests/board/board_test_values.h"
#include "tests/support/image_checks.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

// Builds a definition from plain ints. The three per-zoom minimums are narrowed to std::uint8_t,
// so only 0 to 255 survive unchanged; the tests use 2 to 6.
stack_def_struct def(int symbol, int required, int zoom1, int zoom2, int zoom3, int owner) {
  return {symbol,
          required,
          {static_cast<std::uint8_t>(zoom1), static_cast<std::uint8_t>(zoom2), static_cast<std::uint8_t>(zoom3)},
          owner};
}

// Renders every field of a definition, so that comparing vectors of these strings shows in the
// gtest output which definition differs. For example, def(1, 0, 2, 3, 4, 0) gives "1 class 0 min
// 2-3-4 owner 0".
std::string describe(const stack_def_struct& d) {
  return std::to_string(d.stack_symbol) + " class " + std::to_string(d.required_class) + " min " +
         std::to_string(d.minimum_by_zoom[0]) + "-" + std::to_string(d.minimum_by_zoom[1]) + "-" +
         std::to_string(d.minimum_by_zoom[2]) + " owner " + std::to_string(d.owner);
}

// Replaces the whole global table and appends the end record: symbol stack_def_end, no class,
// minimums 2-2-2, all players. An empty vector therefore leaves a table holding only the end
// record.
void set_table(const std::vector<stack_def_struct>& defs) {
  stack_def_array = defs;
  stack_def_array.push_back(def(stack_def_end, none, 2, 2, 2, all));
}

// The definitions before the end record, one line each.
std::vector<std::string> table() {
  std::vector<std::string> lines;
  // The loop bound comes from stack_definition_count rather than the vector size, so the end
  // record and anything stored after it never appear in the lines.
  for (int d = 0; d < stack_definition_count(); ++d)
    lines.push_back(describe(stack_def_array[static_cast<std::size_t>(d)]));
  return lines;
}

// Formats expected definitions exactly as table() formats stored ones, so the two vectors compare
// line by line.
std::vector<std::string> lines(const std::vector<stack_def_struct>& defs) {
  std::vector<std::string> out;
  for (const auto& d : defs) out.push_back(describe(d));
  return out;
}

// Classes by index: 0 Infantry (Red), 1 Armor (Blue), 2 Supply (all players), 3 a free
// slot, 4 a card class, 5 "artillery" (Red); two players, Red and Blue; the fixture's five
// unit symbols "Unit 1" to "Unit 5..." (the last one's name fills its field).
class StackDefFormsTest : public UiTest {
 protected:
  // Every test begins from arrange's state. Tests that loop over cases call arrange again for each
  // case, because saves and deletes change the globals.
  void SetUp() override {
    UiTest::SetUp();
    arrange();
  }
  // The game data above, as at the start of each test (and of each case of a table).
  void arrange() {
    // Symbols without masks, so that their pictures keep their flat colours.
    loaded_symbol_set = make_fixture_symbol_set({.mask_count = 0});
    // Each entry gives a class name, the unit symbol the class shows, and its owning player index,
    // or owner_all_players.
    struct {
      const char* name;
      std::int32_t symbol;
      std::uint8_t owner;
    } classes[] = {{"Infantry", 0, 0},  {"Armor", 1, 1}, {"Supply", 2, owner_all_players},
                   {"", class_free, 0}, {"Event", 0, 0}, {"artillery", 3, 0}};
    // One slot more than the six listed classes is allocated. The extra slot, index 6, becomes the
    // end marker a few lines below.
    class_array.assign(std::size(classes) + 1, class_struct{});
    for (std::size_t c = 0; c < std::size(classes); ++c) {
      set_text(class_array[c].name, classes[c].name);
      class_array[c].symbol = classes[c].symbol;
      class_array[c].owner = classes[c].owner;
      class_array[c].hidden_symbol = no_hidden_symbol;
    }
    // Giving class 4 a card value kind is what makes it a card class. The editor leaves it out of
    // the class list, so together with the free slot at index 3 only four of the six classes are
    // offered.
    class_array[4].value_kinds[0] = card_value_kind;
    class_array.back().symbol = class_end;
    // Player data is reset before the new array is assigned. Three entries are allocated and only
    // the first two are named.
    reset_player_data();
    player_array.assign(3, player_struct{});
    set_text(player_array[0].name, "Red");
    set_text(player_array[1].name, "Blue");
    // An empty definition list, so each test starts with only the end record and adds its own
    // definitions.
    set_table({});
    sort_classes_alphabetically = 0;
    // A known background colour lets the picture test count background pixels around the stack
    // symbol.
    form_back_color = WColor(200, 200, 200);
    // The pick state, pick index and kept reorder row are globals that outlive a form. Resetting
    // them keeps one test's pick or row from steering the next.
    stack_pick_state = stack_pick_none;
    stack_pick_index = -1;
    reorder_row = 0;
    // Starts at zero so that a test can check the editor leaves it at zero.
    game_changed = 0;
  }
  // Restores the globals to empty values. The allocation hook is cleared first, so a refusing hook
  // set by a test cannot make teardown's own allocations fail.
  void TearDown() override {
    refuse_allocation = nullptr;
    sort_classes_alphabetically = 0;
    form_back_color = WColor();
    stack_def_array.clear();
    class_array.clear();
    reset_player_data();
    loaded_symbol_set = symbol_set_state{};
    UiTest::TearDown();
  }

  // Opens the editor with the script; the form must have closed when it returns.
  void run_editor(std::function<void(FormDriver&)> script) {
    // Creates the named form and plays the script against it. The form must be closed by the time
    // the script returns.
    run_scripted<edit_stack_symbols_form>("edit_stack_symbols_form", std::move(script));
  }

  // The boxes shown since the first `from` (a table's case starts counting where the
  // previous case left off).
  std::vector<BoxRecord> boxes(std::size_t from = 0) const {
    // The start is clamped to the record count, so a start past the end yields an empty vector
    // instead of an iterator past end().
    const auto& all = seam.boxes();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  std::vector<std::string> captions(std::size_t from = 0) const {
    std::vector<std::string> out;
    // Captions are converted to UTF-8 so they compare directly with std::string literals.
    for (const BoxRecord& box : boxes(from)) out.push_back(box.caption.to_utf8());
    return out;
  }
};

// ---- opening ------------------------------------------------------------------------

TEST_F(StackDefFormsTest, OpensWithTheSymbolsClassesAndOwnersListed) {
  // Only symbol 1 has a definition, so only the second stack row carries the "[USED: Click/Edit]"
  // suffix.
  set_table({def(1, 0, 2, 2, 2, 0)});
  run_editor([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Stack Definitions");
    // One row for each of the fixture's five unit symbols.
    ASSERT_EQ(f["stackbox"].rows(), 5);
    EXPECT_EQ(f["stackbox"].row(0), "Unit 1");
    EXPECT_EQ(f["stackbox"].row(1), "Unit 2  [USED: Click/Edit]");
    EXPECT_EQ(f["stackbox"].row(4), "Unit 5...................");
    EXPECT_EQ(f["stackbox"].selected(), 0);
    // Symbol 0 has no definition: nothing to clear or pick.
    EXPECT_FALSE(f["pick_stack"].visible());
    // Free slots and card classes are not offered; the first class is selected.
    ASSERT_EQ(f["classbox"].rows(), 4);
    EXPECT_EQ(f["classbox"].row(0), "Infantry");
    EXPECT_EQ(f["classbox"].row(3), "artillery");
    EXPECT_EQ(f["classbox"].selected(), 0);
    // With alphabetical sorting off, the offered classes are held in unsorted_box and sorted_box
    // stays empty. The next test shows the reverse.
    EXPECT_EQ(f["sorted_box"].rows(), 0);
    EXPECT_EQ(f["unsorted_box"].rows(), 4);
    ASSERT_EQ(f["playerbox"].rows(), 3);
    EXPECT_EQ(f["playerbox"].row(0), "All Players");
    EXPECT_EQ(f["playerbox"].row(1), "Red");
    EXPECT_EQ(f["playerbox"].row(2), "Blue");
    EXPECT_EQ(f["playerbox"].selected(), 0);
    EXPECT_FALSE(f["no_type_box"].checked());
    // All three minimum spinners start at 2, the same value as the end record's minimums.
    for (const char* minimum : {"updown_1", "updown_2", "updown_3"}) EXPECT_EQ(f[minimum].position(), 2);
    // Save/Exit is the form's default button and Done is its cancel button, so Enter saves and
    // closes.
    EXPECT_EQ(f["save_and_exit"].control(), f.form().default_button());
    EXPECT_EQ(f["cancel"].text(), "Done");
    EXPECT_EQ(f["cancel"].control(), f.form().cancel_button());
    f["cancel"].click();
  });
  // Closing with Done leaves the table exactly as it was.
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0)}));
}

TEST_F(StackDefFormsTest, SortedClassNamesIgnoreCaseAndStillNameTheirClass) {
  // With sorting on, the class list ignores case, so "artillery" falls between "Armor" and
  // "Infantry".
  sort_classes_alphabetically = 1;
  // The second definition requires class 5, artillery, whose sorted row is 1. This checks that a
  // row is mapped back to its class index and not used as one.
  set_table({def(1, 0, 2, 2, 2, 0), def(2, 5, 2, 2, 2, 0)});
  run_editor([](FormDriver& f) {
    ASSERT_EQ(f["classbox"].rows(), 4);
    EXPECT_EQ(f["classbox"].row(0), "Armor");
    EXPECT_EQ(f["classbox"].row(1), "artillery");
    EXPECT_EQ(f["classbox"].row(2), "Infantry");
    EXPECT_EQ(f["classbox"].row(3), "Supply");
    EXPECT_EQ(f["sorted_box"].rows(), 4);
    EXPECT_EQ(f["unsorted_box"].rows(), 0);
    // A definition's class shows at its sorted row, and a saved row stores that class.
    f["stackbox"].pick_item(1);
    EXPECT_EQ(f["classbox"].text(), "Infantry");
    f["stackbox"].pick_item(2);
    EXPECT_EQ(f["classbox"].text(), "artillery");
    f["stackbox"].pick_item(3);
    // Sorted row 3 is Supply, class index 2. The saved definition stores index 2, and because
    // Supply belongs to all players the owner becomes all.
    f["classbox"].pick_item(3);  // Supply
    f["save"].click();
    f["cancel"].click();
  });
  // The new definition for symbol 3 is appended after the two that were already there.
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0), def(2, 5, 2, 2, 2, 0), def(3, 2, 2, 2, 2, all)}));
}

// Each case leaves nothing to edit. The test expects exactly one Stop box, and the form to close
// inside create_form without entering a run loop.
TEST_F(StackDefFormsTest, WithoutClassesOrUnitSymbolsTheEditorClosesAfterItsErrorBox) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* caption;
    const char* text;
  } cases[] = {
      {"no classes",
       [] {
         // A class array holding only the end marker: the array exists but lists no classes.
         class_array.assign(1, class_struct{});
         class_array[0].symbol = class_end;
       },
       "No Classes Defined",
       "There are no piece classes defined.  You will need \n\rto create some before defining a stack."},
      {"no class array", [] { class_array.clear(); }, "No Classes Defined",
       "There are no piece classes defined.  You will need \n\rto create some before defining a stack."},
      {"no unit symbols", [] { loaded_symbol_set = symbol_set_state{}; }, "No Piece Symbols Defined",
       "There are no piece symbols defined for this game.  You will need \n\rto create some before defining "
       "classes or stacks."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // arrange runs again first, because each case's change removes something the previous case
    // needed.
    arrange();
    c.change();
    // Boxes are counted from here on, so earlier cases' boxes are not counted again.
    const std::size_t first = seam.boxes().size();
    // OK is queued so that the error box is answered without any script.
    seam.answer(OK);
    edit_stack_symbols_form form;
    form.create_form(nullptr);  // no script: the form must not wait for the user
    EXPECT_FALSE(form.is_open());
    const auto shown = boxes(first);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, c.caption);
    EXPECT_EQ(shown[0].text, c.text);
    EXPECT_EQ(shown[0].icon, WMessageBox::Stop);
  }
  // The form never reached a scripted run loop in any of the three cases.
  EXPECT_TRUE(seam.forms_run().empty());
}

// ---- showing definitions ------------------------------------------------------------

TEST_F(StackDefFormsTest, ChoosingASymbolShowsItsOnlyDefinitionOrOffersToPickOne) {
  // Symbol 1 has one definition requiring Armor for Blue with minimums 3-4-5. Symbol 2 has one
  // player default with 2-6-2. Symbol 3 has two definitions, which makes the button offer a
  // choice.
  set_table({def(1, 1, 3, 4, 5, 1), def(2, none, 2, 6, 2, all), def(3, 0, 2, 2, 2, 0), def(3, 2, 2, 2, 2, all)});
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    // In the unsorted list the rows map to classes 0, 1, 2 and 5, so Armor, class 1, sits at row
    // 1.
    EXPECT_EQ(f["classbox"].selected(), 1);
    EXPECT_EQ(f["classbox"].text(), "Armor");
    EXPECT_FALSE(f["no_type_box"].checked());
    EXPECT_TRUE(f["piece_picture"].visible());
    EXPECT_EQ(f["playerbox"].text(), "Blue");
    EXPECT_EQ(f["textb_1"].text(), "3");
    EXPECT_EQ(f["textb_2"].text(), "4");
    EXPECT_EQ(f["textb_3"].text(), "5");
    // The spinner's position follows the loaded minimum, not only its text box.
    EXPECT_EQ(f["updown_3"].position(), 5);
    EXPECT_TRUE(f["pick_stack"].visible());
    EXPECT_EQ(f["pick_stack"].text(), "Clear");
    EXPECT_EQ(f["pick_stack"].control()->tool_tip(), "Delete the stack definition for this symbol");

    // A player's default: the check box is set, the class box empty and grey, no piece picture.
    f["stackbox"].pick_item(2);
    EXPECT_TRUE(f["no_type_box"].checked());
    EXPECT_EQ(f["classbox"].selected(), -1);
    // A grey class box marks a class that is not stored, and the blue check box label marks the
    // player-default state.
    EXPECT_EQ(f["classbox"].control()->fore_color(), WColor(192, 192, 192));
    EXPECT_EQ(f["no_type_box"].control()->fore_color(), WColor(0, 0, 255));
    EXPECT_FALSE(f["piece_picture"].visible());
    EXPECT_EQ(f["playerbox"].text(), "All Players");
    EXPECT_EQ(f["textb_2"].text(), "6");

    // Several definitions: the fields stay, the button offers to pick one.
    f["stackbox"].pick_item(3);
    // The box is still checked from symbol 2's default, which shows that the fields were not
    // reloaded for a symbol with several definitions.
    EXPECT_TRUE(f["no_type_box"].checked());
    EXPECT_EQ(f["pick_stack"].text(), "Pick One");
    EXPECT_EQ(f["pick_stack"].control()->tool_tip(), "Pick one of this symbol's stack defintions to edit/delete");

    // Symbol 0 has no definition, so the Clear/Pick button hides again.
    f["stackbox"].pick_item(0);
    EXPECT_FALSE(f["pick_stack"].visible());
    f["cancel"].click();
  });
}

TEST_F(StackDefFormsTest, PicturesShowTheStackSymbolAndTheRequiredClassSymbol) {
  // The one definition requires class 5, artillery, whose picture is unit symbol 3. That makes the
  // stack picture and the piece picture easy to tell apart by colour.
  set_table({def(1, 5, 2, 2, 2, 0)});
  run_editor([&](FormDriver& f) {
    // A rectangle meant to take in the whole picture surface.
    const WRect all_of{0, 0, 1000, 1000};
    f["stackbox"].pick_item(1);
    WBitmap stack = surface_copy(*f["stack_picture"].control());
    WBitmap piece = surface_copy(*f["piece_picture"].control());
    // With masks off, each fixture symbol is drawn in its own flat colour. More than 100 matching
    // pixels means the symbol was drawn, and zero pixels of symbol 3's colour means the class
    // picture did not leak into the stack picture.
    EXPECT_GT(count(stack, all_of, fixture_unit_color(1)), 100);
    EXPECT_EQ(count(stack, all_of, fixture_unit_color(3)), 0);
    // Class "artillery" shows unit symbol 3.
    EXPECT_GT(count(piece, all_of, fixture_unit_color(3)), 100);
    EXPECT_GT(count(stack, all_of, WColor(200, 200, 200)), 0);  // on the forms' background
    dump_on_failure(stack, "stack_picture");

    // Another class, another picture.
    f["classbox"].pick_item(0);  // Infantry: symbol 0
    piece = surface_copy(*f["piece_picture"].control());
    EXPECT_GT(count(piece, all_of, fixture_unit_color(0)), 100);
    EXPECT_EQ(count(piece, all_of, fixture_unit_color(3)), 0);
    // Keeps an image of the whole form under this name for inspection.
    save_form_picture(f.form(), "edit_stack_symbols_form-pictures");
    f["cancel"].click();
  });
}

// ---- saving --------------------------------------------------------------------------

TEST_F(StackDefFormsTest, SaveAddsANewDefinitionAndMarksTheSymbolUsed) {
  // The table is empty, so symbol 3 (row "Unit 4") gets its first definition and the save asks
  // nothing.
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(3);
    f["classbox"].pick_item(1);  // Armor: its owner, Blue, becomes the owner
    EXPECT_EQ(f["playerbox"].text(), "Blue");
    // Two steps up from 2 give the middle minimum 4.
    f["updown_2"].step(2);
    f["updown_3"].step(-1);  // wraps round to 6
    EXPECT_EQ(f["textb_3"].text(), "6");
    // The stored result is def(3, 1, 2, 4, 6, 1): Armor required, minimums 2-4-6, owned by Blue.
    f["save"].click();
    EXPECT_EQ(f["stackbox"].row(3), "Unit 4  [USED: Click/Edit]");
    EXPECT_EQ(f["stackbox"].selected(), 3);
    EXPECT_EQ(f["pick_stack"].text(), "Clear");
    EXPECT_TRUE(f["pick_stack"].visible());
    // The form stays open until Done, which saves nothing more.
    f["updown_1"].step(1);
    f["cancel"].click();
  });
  // The step made after Save is lost, because Done does not save.
  EXPECT_EQ(table(), lines({def(3, 1, 2, 4, 6, 1)}));
  // Not a single box appeared: no existing definition, no shared required class and no owner
  // conflict.
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(game_changed, 0);  // the editor never marks the game changed
}

// Symbol 1 already has one definition. Raising its first minimum to 3 and saving asks whether to
// add a new definition or replace the existing one.
TEST_F(StackDefFormsTest, SavingOverASymbolsOnlyDefinitionAsksWhetherToAddANewOne) {
  const stack_def_struct existing = def(1, 0, 2, 2, 2, 0);
  const stack_def_struct edited = def(1, 0, 3, 2, 2, 0);
  struct Case {
    const char* name;
    std::vector<int> answers;
    std::vector<std::string> expected_boxes;
    std::vector<stack_def_struct> expected;
    const char* button;
  } cases[] = {
      // No replaces it, without the duplicate test (the class stays the same).
      {"no", {No}, {"Save As A New Stack?"}, {edited}, "Clear"},
      {"yes", {Yes, OK}, {"Save As A New Stack?", "Duplicate Reqiured Piece"}, {existing, edited}, "Pick One"},
      {"yes, then cancel the duplicate",
       {Yes, Cancel},
       {"Save As A New Stack?", "Duplicate Reqiured Piece"},
       {existing},
       "Clear"},
      {"cancel", {Cancel}, {"Save As A New Stack?"}, {existing}, "Clear"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    set_table({existing});
    const std::size_t first = seam.boxes().size();
    // Answers are consumed in order, one per box shown.
    for (int answer : c.answers) seam.answer(answer);
    run_editor([&](FormDriver& f) {
      f["stackbox"].pick_item(1);
      f["updown_1"].step(1);
      f["save"].click();
      // The button text follows the definition count after the save: two definitions show "Pick
      // One", one shows "Clear".
      EXPECT_EQ(f["pick_stack"].text(), c.button);
      f["cancel"].click();
    });
    EXPECT_EQ(captions(first), c.expected_boxes);
    EXPECT_EQ(table(), lines(c.expected));
    // The first box shown in each case is the question, whatever answers come after it.
    const BoxRecord& ask = seam.boxes().at(first);
    EXPECT_EQ(
        ask.text,
        "A stack with this symbol is already defined. Do you want to \n\rsave this as a new stack? \n\r\n\r(Select "
        "'No' to replace the existing stack definition for this symbol)  ");
    EXPECT_EQ(ask.buttons, WMessageBox::YesNoCancel);
    EXPECT_EQ(ask.icon, WMessageBox::Exclamation);
    EXPECT_EQ(ask.owner, "edit_stack_symbols_form");
  }
}

TEST_F(StackDefFormsTest, SaveExitClosesTheFormEvenWhenTheSaveWasCancelled) {
  // The queued Cancel is tied to the question's caption, so it answers only that box.
  set_table({def(1, 0, 2, 2, 2, 0)});
  seam.answer(Cancel, WString("Save As A New Stack?"));
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    f["updown_1"].step(3);
    f["save_and_exit"].click();
  });
  // The cancelled save left the table alone, yet Save/Exit still closed the form, since the next
  // run_editor could open it again.
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0)}));

  // And after a save that went through, the definition is in the table.
  run_editor([](FormDriver& f) {
    // Row 4 is Unit 5, with no type and playerbox row 2, Blue (player 1), which gives def(4, none,
    // 2, 2, 2, 1).
    f["stackbox"].pick_item(4);
    f["no_type_box"].toggle();
    f["playerbox"].pick_item(2);
    f.press_key(VK_RETURN);  // Save/Exit is the default button
  });
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0), def(4, none, 2, 2, 2, 1)}));
}

// Each case saves a new definition for symbol 4 against a table where symbol 1 requires Armor for
// Blue, symbol 2 is the all-players default, and symbol 3 is Red's default.
TEST_F(StackDefFormsTest, DuplicateRequiredClassesAndPlayerDefaultsAreWarnedAbout) {
  const char* class_text =
      "At least one other stack definition uses this required piece. \n\rIf multiple stack definitions share a "
      "common required piece \n\ronly the first stack is valid; the others will be ignored. \n\rSelect Yes to "
      "continue saving this stack (as a new definition), or Cancel to abort.";
  const char* default_text =
      "This player already has a default stack defined.  Only\n\r one default stack can used per player, any others "
      "will be ignored. \n\rSelect OK to continue saving this stack, or Cancel to abort.";
  struct Case {
    const char* name;
    int cls;     // class row to pick, or -1 for no type
    int owner;   // owner row
    int answer;  // 0: no box expected
    const char* caption;
    const char* text;
    bool saved;
  } cases[] = {
      {"the same class, cancelled", 1, 2, Cancel, "Duplicate Reqiured Piece", class_text, false},
      {"the same class, accepted", 1, 2, OK, "Duplicate Reqiured Piece", class_text, true},
      {"the same class for all players", 1, 0, OK, "Duplicate Reqiured Piece", class_text, true},
      {"a second all-players default", -1, 0, Cancel, "Duplicate Player Default Stack", default_text, false},
      {"a second default of Red, accepted", -1, 1, OK, "Duplicate Player Default Stack", default_text, true},
      {"Blue's first default", -1, 2, 0, nullptr, nullptr, true},
      {"another class", 2, 0, 0, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    // The three definitions read from the case comments: symbol 1 requires Armor for Blue, symbol
    // 2 is the all-players default, symbol 3 is Red's default.
    set_table({def(1, 1, 2, 2, 2, 1), def(2, none, 2, 2, 2, all), def(3, none, 2, 2, 2, 0)});
    const std::size_t first = seam.boxes().size();
    // Zero means the case expects no box, so nothing is queued.
    if (c.answer) seam.answer(c.answer);
    run_editor([&](FormDriver& f) {
      f["stackbox"].pick_item(4);
      if (c.cls >= 0)
        f["classbox"].pick_item(c.cls);
      else
        f["no_type_box"].toggle();
      // The owner is chosen only when the class pick did not already select it. For example, Armor
      // already selects Blue, so the Blue cases make no second selection.
      if (f["playerbox"].selected() != c.owner) f["playerbox"].pick_item(c.owner);
      f["save"].click();
      f["cancel"].click();
    });
    const auto shown = boxes(first);
    if (c.caption) {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].caption, c.caption);
      EXPECT_EQ(shown[0].text, c.text);
      EXPECT_EQ(shown[0].buttons, WMessageBox::OKCancel);
      EXPECT_EQ(shown[0].icon, WMessageBox::Exclamation);
    } else {
      EXPECT_TRUE(shown.empty());
    }
    // A save that went through makes four definitions; a cancelled one leaves three.
    EXPECT_EQ(stack_definition_count(), c.saved ? 4 : 3);
  }
}

// Each case types text that matches no list entry, so the save has no symbol, class or owner index
// to store, and only the refusal box appears.
TEST_F(StackDefFormsTest, ASaveWithNothingValidToStoreIsRefused) {
  struct Case {
    const char* name;
    std::function<void(FormDriver&)> act;
    const char* text;
  } cases[] = {
      {"a symbol typed, not chosen", [](FormDriver& f) { f["stackbox"].type("Tank"); },
       "Select the stack symbol from the list before saving."},
      {"a class typed, not chosen", [](FormDriver& f) { f["classbox"].type("x"); },
       "Select the required piece type from the list, or check 'No type required' to make this stack the player's "
       "default."},
      {"an owner typed, not chosen", [](FormDriver& f) { f["playerbox"].type("Green"); },
       "Select the owning player from the list before saving."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    const std::size_t first = seam.boxes().size();
    // One OK for the single "Cannot Save Stack" box.
    seam.answer(OK);
    run_editor([&](FormDriver& f) {
      c.act(f);
      f["save"].click();
      f["cancel"].click();
    });
    const auto shown = boxes(first);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Cannot Save Stack");
    EXPECT_EQ(shown[0].text, c.text);
    // The arranged table was empty and stays empty.
    EXPECT_TRUE(table().empty());
  }
}

TEST_F(StackDefFormsTest, ASaveWithoutMemoryStoresNothing) {
  set_table({def(1, 0, 2, 2, 2, 0)});
  // A hook that refuses every allocation size makes the save's allocation fail. TearDown clears it
  // again.
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(OK);
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(2);
    f["classbox"].pick_item(1);
    f["save"].click();
    // The failed save did not mark symbol 2 as defined, so the button stays hidden.
    EXPECT_FALSE(f["pick_stack"].visible());
    f["cancel"].click();
  });
  // The failed allocation is reported in exactly one box, and nothing else is asked.
  ASSERT_EQ(captions(), std::vector<std::string>{"Allocation Failure"});
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0)}));
}

// ---- the owner and the class -------------------------------------------------------

TEST_F(StackDefFormsTest, AnOwnerOtherThanTheClasssOwnerClearsTheClassOnlyWhenConfirmed) {
  const char* text =
      "The selected owning player is different than the one that owns the stack's \n\rrequired piece type.\n\rIf you "
      "select OK, the stack's required piece type will be automatically cleared.";
  // Cancel answers the first owner conflict and OK the second, in the order the two boxes appear.
  seam.answer(Cancel);
  seam.answer(OK);
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(2);
    f["classbox"].pick_item(1);  // Armor, Blue's
    // Picking Armor moved the owner to Armor's owner, Blue, at row 2.
    EXPECT_EQ(f["playerbox"].selected(), 2);
    f["playerbox"].pick_item(1);  // Red: Cancel puts Blue back
    EXPECT_EQ(f["playerbox"].selected(), 2);
    EXPECT_EQ(f["classbox"].selected(), 1);
    EXPECT_FALSE(f["no_type_box"].checked());

    f["playerbox"].pick_item(1);  // Red again: OK clears the class
    EXPECT_EQ(f["playerbox"].selected(), 1);
    EXPECT_EQ(f["classbox"].selected(), -1);
    EXPECT_EQ(f["classbox"].text(), "");
    EXPECT_TRUE(f["no_type_box"].checked());
    EXPECT_FALSE(f["piece_picture"].visible());

    // With no class required, and for "All Players", nothing is asked.
    f["playerbox"].pick_item(2);
    f["classbox"].pick_item(2);  // Supply, all players': the owner list follows
    EXPECT_EQ(f["playerbox"].selected(), 0);
    EXPECT_FALSE(f["no_type_box"].checked());
    EXPECT_TRUE(f["piece_picture"].visible());
    // Supply belongs to all players, so choosing All Players raises no conflict.
    f["playerbox"].pick_item(0);
    f["save_and_exit"].click();
  });
  // Only the two changes made while Armor was required asked the question.
  ASSERT_EQ(captions(), (std::vector<std::string>{"Owning Player Conflict", "Owning Player Conflict"}));
  EXPECT_EQ(seam.boxes()[0].text, text);
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::OKCancel);
  // The stored definition is Supply, class 2, for all players.
  EXPECT_EQ(table(), lines({def(2, 2, 2, 2, 2, all)}));
}

// Checking "No type required" greys the class box but keeps its selection; that selection is not
// stored while the box is checked.
TEST_F(StackDefFormsTest, TheNoTypeBoxMakesAPlayersDefaultAndDroppingTheClassListTurnsItBlack) {
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(0);
    f["no_type_box"].toggle();
    EXPECT_EQ(f["classbox"].control()->fore_color(), WColor(192, 192, 192));
    EXPECT_FALSE(f["piece_picture"].visible());
    EXPECT_EQ(f["classbox"].selected(), 0);  // the class stays selected, but is not stored
    auto* classes = static_cast<WComboBox*>(f["classbox"].control());
    // A point six pixels inside the right edge, at half height, falls on the combo box's drop-down
    // arrow.
    f["classbox"].mouse_down({classes->width() - 6, classes->height() / 2});  // on the arrow
    f["classbox"].mouse_up({classes->width() - 6, classes->height() / 2});
    EXPECT_TRUE(classes->dropped_down());
    EXPECT_EQ(classes->fore_color(), WColor(0, 0, 0));
    classes->close_drop_down();
    EXPECT_TRUE(f["no_type_box"].checked());  // dropping the list changes nothing else
    f["playerbox"].pick_item(1);
    // Symbol 0 is saved as Red's default, with no class.
    f["save"].click();
    // Unchecking brings the piece picture back and returns the label to black, the not-default
    // colour.
    f["no_type_box"].toggle();
    EXPECT_TRUE(f["piece_picture"].visible());
    EXPECT_EQ(f["no_type_box"].control()->fore_color(), WColor(0, 0, 0));
    f["cancel"].click();
  });
  // The class still selected in the box was left out of the stored definition.
  EXPECT_EQ(table(), lines({def(0, none, 2, 2, 2, 0)}));
}

// ---- clear, pick, delete -------------------------------------------------------------

TEST_F(StackDefFormsTest, ClearDeletesASymbolsOnlyDefinitionAfterConfirmation) {
  // Symbol 1's only definition is table entry 1, between two others that must keep their order.
  set_table({def(0, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1), def(2, 2, 2, 2, 2, all)});
  // The first Clear is answered Cancel and the second OK.
  seam.answer(Cancel);
  seam.answer(OK);
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    f["pick_stack"].click();  // Cancel: kept
    EXPECT_EQ(stack_definition_count(), 3);
    EXPECT_TRUE(f["pick_stack"].visible());
    f["pick_stack"].click();  // OK: gone
    EXPECT_FALSE(f["pick_stack"].visible());
    EXPECT_EQ(f["stackbox"].row(1), "Unit 2");
    EXPECT_EQ(f["stackbox"].selected(), 1);
    f["cancel"].click();
  });
  ASSERT_EQ(captions(), (std::vector<std::string>{"Confirm Deletion", "Confirm Deletion"}));
  // The confirmation names the symbol by its list text, without the USED suffix.
  EXPECT_EQ(seam.boxes()[1].text, "Are you sure you want to delete the stack definition(s) \n\rdisplayed as: Unit 2");
  EXPECT_EQ(seam.boxes()[1].buttons, WMessageBox::OKCancel);
  // Entry 1 is gone, and entries 0 and 2 keep their relative order.
  EXPECT_EQ(table(), lines({def(0, 0, 2, 2, 2, 0), def(2, 2, 2, 2, 2, all)}));
}

// Each of two refusals shows one box and deletes nothing.
TEST_F(StackDefFormsTest, ClearWithoutASelectedSymbolOrDefinitionIsRefused) {
  set_table({def(1, 1, 2, 2, 2, 1)});
  seam.answer(OK);
  seam.answer(OK);
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    // Typing part of a name leaves no list row selected, so Clear has no symbol to work on.
    f["stackbox"].type("Un");  // the field no longer names a listed symbol
    EXPECT_EQ(f["stackbox"].selected(), -1);
    f["pick_stack"].click();
    // A symbol without a definition hides the button; its handler still refuses.
    f["stackbox"].pick_item(2);
    // The button is hidden for a symbol without a definition, so its click handler is called
    // directly with empty event data to reach the refusal.
    auto& editor = static_cast<edit_stack_symbols_form&>(f.form());
    WEventData data;
    editor.pick_stack_click(editor, *editor.pick_stack, data);
    f["cancel"].click();
  });
  ASSERT_EQ(captions(), (std::vector<std::string>{"No Stack Selected", "Not a Stack Symbol"}));
  EXPECT_EQ(seam.boxes()[0].text, "You must first select a stack definition before you can delete it.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  // The second refusal is for symbol 2, which is listed but has no definition.
  EXPECT_EQ(seam.boxes()[1].text, "This symbol is not used as a stack symbol.");
  EXPECT_EQ(table(), lines({def(1, 1, 2, 2, 2, 1)}));
}

// Symbol 1 has three definitions (table 0, 2 and 3), symbol 2 one (table 1).
class StackPickerTest : public StackDefFormsTest {
 protected:
  // The base SetUp's arrange runs first, then the picker table replaces its empty table.
  void SetUp() override {
    StackDefFormsTest::SetUp();
    set_table(defs);
  }
  // A member initialiser, so the definitions exist before SetUp uses them. In the picker its rows
  // are table entries 0, 2 and 3, in table order.
  const std::vector<stack_def_struct> defs = {def(1, 0, 2, 2, 2, 0), def(2, 1, 2, 2, 2, 1), def(1, none, 2, 3, 4, all),
                                              def(1, 1, 5, 6, 2, 1)};
};

TEST_F(StackPickerTest, ListsTheSymbolsDefinitionsWhileTheEditorIsHidden) {
  // Set by the editor's script before Pick One opens the picker, so the picker callback can check
  // that the editor is hidden.
  WFormWindow* editor = nullptr;
  seam.on_form("get_stack_def_to_edit_form", [&](FormDriver& p) {
    EXPECT_EQ(p.caption(), "Select Stack Definition To Edit");
    EXPECT_FALSE(editor->visible());
    ASSERT_EQ(p["stkbox"].rows(), 3);
    // Each row gives the symbol's name, the required class or "No Class", the minimums and the
    // owner. Symbol 1 shows as "Unit 2".
    EXPECT_EQ(p["stkbox"].row(0), "Unit 2:  Infantry Required  (2-2-2) (Red)");
    EXPECT_EQ(p["stkbox"].row(1), "Unit 2:  No Class Required  (2-3-4) (All Players)");
    EXPECT_EQ(p["stkbox"].row(2), "Unit 2:  Armor Required  (5-6-2) (Blue)");
    EXPECT_EQ(p["stkbox"].selected(), 0);
    EXPECT_EQ(p["number_text"].text(), "(3 Stack Definitions use this symbol)");
    // While the picker is open, the shared state is undecided and names the symbol being picked.
    EXPECT_EQ(stack_pick_state, stack_pick_undecided);
    EXPECT_EQ(stack_pick_symbol, 1);
    EXPECT_GT(count(surface_copy(*p["picbox"].control()), {0, 0, 1000, 1000}, fixture_unit_color(1)), 100);
    save_form_picture(p.form(), "get_stack_def_to_edit_form-listed");
    p["cancel"].click();
  });
  run_editor([&](FormDriver& f) {
    editor = &f.form();
    f["stackbox"].pick_item(1);
    f["pick_stack"].click();
    EXPECT_TRUE(f.form().visible());
    // Cancel in the picker leaves nothing picked, and the editor is shown again.
    EXPECT_EQ(stack_pick_state, stack_pick_none);
    f["cancel"].click();
  });
  EXPECT_EQ(table(), lines(defs));
}

TEST_F(StackPickerTest, EachButtonDecidesWhatHappensToThePickedDefinition) {
  struct Case {
    const char* name;
    int entry;
    const char* button;
    std::vector<int> answers;
    std::vector<stack_def_struct> expected;
    std::int32_t state;  // after the editor acted
  } cases[] = {
      {"cancel", 2, "cancel", {}, defs, stack_pick_none},
      {"close box", 2, nullptr, {}, defs, stack_pick_none},
      {"delete one", 1, "delete_this", {OK}, {defs[0], defs[1], defs[3]}, stack_pick_none},
      {"delete one, not confirmed", 1, "delete_this", {Cancel}, defs, stack_pick_delete},
      {"delete all", 0, "delete_all", {OK}, {defs[1]}, stack_pick_none},
      {"edit", 1, "edit", {}, defs, stack_pick_edit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    set_table(defs);
    seam.on_form("get_stack_def_to_edit_form", [&](FormDriver& p) {
      p["stkbox"].pick_item(c.entry);
      if (c.button)
        p[c.button].click();
      else
        p.close_box();
    });
    // Each answer is tied to the deletion caption, so no other box can use it.
    for (int answer : c.answers) seam.answer(answer, WString("Confirm Deletion"));
    run_editor([&](FormDriver& f) {
      f["stackbox"].pick_item(1);
      f["pick_stack"].click();
      // The state is checked after the picker has closed and the editor has acted on its choice.
      EXPECT_EQ(stack_pick_state, c.state);
      f["cancel"].click();
    });
    EXPECT_EQ(table(), lines(c.expected));
  }
}

// The user clicks "Pick One" and deletes one of two definitions in the picker: the button
// he clicked now reads "Clear", which would delete the other, so it keeps no focus, and
// Enter presses the form's default (Save/Exit), never "Clear".
TEST_F(StackPickerTest, AButtonTurnedIntoClearKeepsNoFocusForEnter) {
  // Two definitions of symbol 1. The picker deletes row 0, which leaves def(1, 1, 2, 2, 2, 1) as
  // the only one.
  const std::vector<stack_def_struct> two = {def(1, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1)};
  set_table(two);
  seam.on_form("get_stack_def_to_edit_form", [](FormDriver& p) {
    p["stkbox"].pick_item(0);
    p["delete_this"].click();
  });
  seam.answer(OK, WString("Confirm Deletion"));
  // Save/Exit over the one remaining definition asks whether to add a new one; Cancel keeps the
  // table and still closes the form.
  seam.answer(Cancel, WString("Save As A New Stack?"));
  run_editor([&](FormDriver& f) {
    f["stackbox"].pick_item(1);
    ASSERT_EQ(f["pick_stack"].text(), "Pick One");
    f["pick_stack"].click();
    ASSERT_EQ(f["pick_stack"].text(), "Clear");
    const std::string focus = f.focused_control();
    EXPECT_NE(focus, "pick_stack");
    // The focus may be on no control at all, or on a control that is not a button; either passes.
    if (WControl* on = focus.empty() ? nullptr : f.form().find_control(focus.c_str())) {
      EXPECT_EQ(dynamic_cast<WCommandButton*>(on), nullptr) << "the focus fell on the button " << focus;
    }
    f.press_key(VK_RETURN);  // Save/Exit, which asks before saving over the one left
    // These presses run only if the form is still open, so a first Enter that did not close it
    // cannot leave the script's form open.
    if (f.form().is_open()) f.press_key(VK_RETURN);
    if (f.form().is_open()) f["cancel"].click();
  });
  EXPECT_EQ(captions(), (std::vector<std::string>{"Confirm Deletion", "Save As A New Stack?"}));
  // Only the deletion was applied, and the save was cancelled.
  EXPECT_EQ(table(), lines({two[1]}));
}

// Picker row 1 is table entry 2, def(1, none, 2, 3, 4, all). Two saves over it change its minimums
// from 2-3-4 to 3-4-4, with no question because the target is already picked.
TEST_F(StackPickerTest, AnEditedPickIsSavedOverWithoutAskingAndStaysPicked) {
  seam.on_form("get_stack_def_to_edit_form", [](FormDriver& p) {
    p["stkbox"].pick_item(1);
    p["edit"].click();
  });
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    f["pick_stack"].click();
    // The pick index is the table position, not the picker row.
    EXPECT_EQ(stack_pick_index, 2);
    // The picked definition is in the fields.
    EXPECT_TRUE(f["no_type_box"].checked());
    EXPECT_EQ(f["textb_3"].text(), "4");
    f["updown_1"].step(1);
    f["save"].click();  // over definition 2: no question
    f["updown_2"].step(1);
    f["save"].click();  // the pick lasts through saves
    f["cancel"].click();
  });
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(table(), lines({defs[0], defs[1], def(1, none, 3, 4, 4, all), defs[3]}));
}

// Picker row 2 picks table entry 3, def(1, 1, 5, 6, 2, 1).
TEST_F(StackPickerTest, ChoosingASymbolDropsThePick) {
  seam.on_form("get_stack_def_to_edit_form", [](FormDriver& p) {
    p["stkbox"].pick_item(2);
    p["edit"].click();
  });
  seam.answer(OK, WString("Duplicate Reqiured Piece"));  // Armor is required by definition 1 too
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    f["pick_stack"].click();
    EXPECT_EQ(stack_pick_state, stack_pick_edit);
    // Choosing the symbol again resets the pick even though it is the same symbol.
    f["stackbox"].pick_item(1);
    EXPECT_EQ(stack_pick_state, stack_pick_none);
    // The fields still hold entry 3's values, so the new definition requires Armor. Table entries
    // 1 and 3 already do, which is what the queued OK answers.
    f["save"].click();  // several definitions, none picked: a new one
    f["cancel"].click();
  });
  EXPECT_EQ(stack_definition_count(), 5);
  // The copy is appended after the four existing definitions, at index 4.
  EXPECT_EQ(describe(stack_def_array[4]), describe(def(1, 1, 5, 6, 2, 1)));
}

// ---- sorting ------------------------------------------------------------------------

TEST_F(StackDefFormsTest, SortNeedsTwoDefinitions) {
  // One definition is too few. Sort shows one Information box and opens no reorder form, so the
  // editor is the only form run.
  set_table({def(1, 1, 2, 2, 2, 1)});
  seam.answer(OK);
  run_editor([](FormDriver& f) {
    f["sort_button"].click();
    f["cancel"].click();
  });
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Less Than 2 Stacks Defined");
  EXPECT_EQ(seam.boxes()[0].text, "There are not enough stacks defined to sort them.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
  EXPECT_TRUE(seam.forms_run() == std::vector<std::string>{"edit_stack_symbols_form"});
}

// Reorder tests reach the reorder form through the editor's Sort button, just as a user would.
class ReorderTest : public StackDefFormsTest {
 protected:
  // Opens the reorder form from the editor's Sort button.
  void run_reorder(std::function<void(FormDriver&)> script) {
    // The reorder script is registered before the editor opens, because Sort opens the reorder
    // form while the editor's script is still running.
    seam.on_form("reorder_stack_defs_form", std::move(script));
    run_editor([](FormDriver& f) {
      f["sort_button"].click();
      f["cancel"].click();
    });
  }
  // The raw list box, for the scroll position that FormDriver does not report.
  static WListBox& list(FormDriver& f) { return *static_cast<WListBox*>(f["symlist"].control()); }
};

TEST_F(ReorderTest, ListsTheDefinitionsInTableOrderWithNoRowHighlighted) {
  set_table({def(1, 0, 2, 2, 2, 0), def(2, none, 2, 3, 4, all), def(9, 1, 6, 6, 6, 1)});
  run_reorder([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Adjust Stack Symbol Priority Order");
    ASSERT_EQ(f["symlist"].rows(), 3);
    // Each row gives the symbol's name, the padded required class, the minimums separated by
    // slashes, and the owner.
    EXPECT_EQ(f["symlist"].row(0), "Unit 2     [REQ: Infantry]    2/2/2   (Red)");
    EXPECT_EQ(f["symlist"].row(1), "Unit 3     [REQ: None    ]    2/3/4   (All Players)");
    // A symbol the loaded set lacks is still listed, by its number.
    EXPECT_EQ(f["symlist"].row(2), "Symbol 9 (not loaded)     [REQ: Armor]    6/6/6   (Blue)");
    // No row is highlighted at first, even though reorder_row is 0.
    EXPECT_EQ(f["symlist"].selected(), -1);
    EXPECT_EQ(f["label_2"].text(), "Hold Buttons Down For Faster Scroll");
    EXPECT_EQ(static_cast<WPictureButton*>(f["move_up_button"].control())->bitmap_id(), 164);
    EXPECT_EQ(static_cast<WPictureButton*>(f["move_down_button"].control())->bitmap_id(), 163);
    save_form_picture(f.form(), "reorder_stack_defs_form-listed");
    f["done_button"].click();
  });
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0), def(2, none, 2, 3, 4, all), def(9, 1, 6, 6, 6, 1)}));
}

// Each move swaps the current definition with its neighbour directly in the global table while the
// form is open, and reorder_row follows the moved row.
TEST_F(ReorderTest, MoveButtonsSwapTheCurrentDefinitionWithItsNeighbourInPlace) {
  const std::vector<stack_def_struct> defs = {def(0, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1), def(2, 2, 2, 2, 2, all)};
  set_table(defs);
  run_reorder([&](FormDriver& f) {
    f["symlist"].select_row(1);
    EXPECT_EQ(reorder_row, 1);
    const WString moving = f["symlist"].row(1);
    // The move happens on press, not release; the table is checked right after release.
    f["move_up_button"].press();
    f["move_up_button"].release();
    EXPECT_EQ(table(), lines({defs[1], defs[0], defs[2]}));
    EXPECT_EQ(f["symlist"].row(0), moving);
    EXPECT_EQ(f["symlist"].selected(), 0);
    EXPECT_EQ(reorder_row, 0);
    // Up on the first row does nothing, nor down on the last.
    f["move_up_button"].press();
    f["move_up_button"].release();
    EXPECT_EQ(table(), lines({defs[1], defs[0], defs[2]}));
    f["symlist"].select_row(2);
    f["move_down_button"].press();
    f["move_down_button"].release();
    EXPECT_EQ(table(), lines({defs[1], defs[0], defs[2]}));
    f["symlist"].select_row(0);
    f["move_down_button"].press();
    f["move_down_button"].release();
    EXPECT_EQ(table(), lines({defs[0], defs[1], defs[2]}));
    EXPECT_EQ(f["symlist"].selected(), 1);
    // A key on a focused button clicks it, which moves nothing: only the press moves.
    f["move_down_button"].control()->set_focus();
    // Space on a focused picture button counts as a click, and only a press moves a row.
    f["move_down_button"].press_key(VK_SPACE);
    EXPECT_EQ(table(), lines({defs[0], defs[1], defs[2]}));
    f["done_button"].click();
  });
  EXPECT_EQ(table(), lines(defs));
  // The row survives the form's closing in the global, so the next opening starts there.
  EXPECT_EQ(reorder_row, 1);  // kept for the next opening
}

TEST_F(ReorderTest, HoldingAMoveButtonRepeatsUntilItIsLetGo) {
  std::vector<stack_def_struct> defs;
  // Six definitions with owners 0 to 5 make every definition distinct, even where symbols repeat
  // through s % 5.
  for (int s = 0; s < 6; ++s) defs.push_back(def(s % 5, none, 2, 2, 2, s));
  set_table(defs);
  run_reorder([&](FormDriver& f) {
    f["symlist"].select_row(5);
    // Timeline of the hold: the press moves row 5 to 4. The repeat step at 300 ms moves it to 3,
    // and steps every 200 ms after that give 2 at 500 ms and 1 at 700 ms. Release then stops all
    // movement.
    f["move_up_button"].press();
    EXPECT_EQ(reorder_row, 4);  // once at the press
    seam.advance_ms(299);
    EXPECT_EQ(reorder_row, 4);  // the 200 ms delay starts the repeat, whose first step is 100 ms later
    seam.advance_ms(1);
    EXPECT_EQ(reorder_row, 3);
    // The delay timer keeps restarting the repeat: a step every 200 ms from here.
    seam.advance_ms(200);
    EXPECT_EQ(reorder_row, 2);
    seam.advance_ms(200);
    EXPECT_EQ(reorder_row, 1);
    f["move_up_button"].release();
    seam.advance_ms(2000);
    EXPECT_EQ(reorder_row, 1);
    EXPECT_EQ(f["symlist"].selected(), 1);
    // The held definition went up row by row, the others moved down one each.
    EXPECT_EQ(table(), lines({defs[0], defs[5], defs[1], defs[2], defs[3], defs[4]}));

    // Held at the top it stops there.
    f["move_up_button"].press();
    seam.advance_ms(1000);
    EXPECT_EQ(reorder_row, 0);
    f["move_up_button"].release();
    EXPECT_EQ(table(), lines({defs[5], defs[0], defs[1], defs[2], defs[3], defs[4]}));

    // The press moves row 0 to 1 and the repeat step at 300 ms moves it to 2, before release.
    f["move_down_button"].press();
    seam.advance_ms(300);
    f["move_down_button"].release();
    EXPECT_EQ(reorder_row, 2);
    f["done_button"].click();
  });
}

TEST_F(ReorderTest, ARowKeptFromALongerListMovesNothingUntilARowIsChosen) {
  const std::vector<stack_def_struct> defs = {def(0, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1)};
  set_table(defs);
  // A kept row past the end of a two-row table. Presses and holds change nothing until a real row
  // is selected.
  reorder_row = 7;
  run_reorder([&](FormDriver& f) {
    f["move_up_button"].press();
    seam.advance_ms(500);
    f["move_up_button"].release();
    f["move_down_button"].press();
    f["move_down_button"].release();
    EXPECT_EQ(table(), lines(defs));
    f["symlist"].select_row(1);
    f["move_up_button"].press();
    f["move_up_button"].release();
    EXPECT_EQ(table(), lines({defs[1], defs[0]}));
    f["done_button"].click();
  });
}

// Forty definitions overflow the list, so it scrolls to keep the current row between four and
// thirteen rows below the top.
TEST_F(ReorderTest, TheListScrollsToKeepTheCurrentRowAwayFromItsEdges) {
  std::vector<stack_def_struct> defs;
  for (int s = 0; s < 40; ++s) defs.push_back(def(s % 5, none, 2, 2, 2, s));
  set_table(defs);
  reorder_row = 20;
  run_reorder([&](FormDriver& f) {
    // The kept row 20 sits at the lower limit: 20 - 13 gives top row 7.
    EXPECT_EQ(list(f).top_row(), 7);  // 13 rows above the kept row
    f["symlist"].select_row(9);       // two rows below the top: the list follows
    // Row 9 with top 7 is too near the top edge, so the list scrolls to 9 - 4 = 5.
    EXPECT_EQ(list(f).top_row(), 5);
    f["move_up_button"].press();
    f["move_up_button"].release();
    // Moving up makes row 8 current, and the top follows to 8 - 4 = 4.
    EXPECT_EQ(list(f).top_row(), 4);
    f["done_button"].click();
  });
}

// The definition picked for editing, table entry 2, moves up to entry 1 in the reorder form. The
// pick index must follow it so that the later save lands on the right definition.
TEST_F(ReorderTest, APickForEditingFollowsItsDefinitionWhenItMoves) {
  set_table({def(1, 0, 2, 2, 2, 0), def(2, 1, 2, 2, 2, 1), def(1, none, 2, 3, 4, all)});
  seam.on_form("get_stack_def_to_edit_form", [](FormDriver& p) {
    p["stkbox"].pick_item(1);  // table 2
    p["edit"].click();
  });
  seam.on_form("reorder_stack_defs_form", [](FormDriver& r) {
    r["symlist"].select_row(2);
    r["move_up_button"].press();
    r["move_up_button"].release();
    r["done_button"].click();
  });
  run_editor([](FormDriver& f) {
    f["stackbox"].pick_item(1);
    f["pick_stack"].click();
    f["sort_button"].click();
    EXPECT_EQ(stack_pick_index, 1);
    f["updown_3"].step(1);
    f["save"].click();
    f["cancel"].click();
  });
  // Only the moved, still-picked definition got the new third minimum, 4 to 5.
  EXPECT_EQ(table(), lines({def(1, 0, 2, 2, 2, 0), def(1, none, 2, 3, 5, all), def(2, 1, 2, 2, 2, 1)}));
}

TEST_F(ReorderTest, WithNoDefinitionsTheReorderFormClosesAtOnce) {
  reorder_stack_defs_form form;
  // With no definitions at all, create_form closes the form before it waits for input.
  form.create_form(nullptr);  // no script needed: it never waits
  EXPECT_FALSE(form.is_open());
}

// ---- the rules the forms apply -------------------------------------------------------

TEST_F(StackDefFormsTest, TheDuplicateTestLeavesOutTheDefinitionBeingReplaced) {
  // Symbol 1 requires Armor for Blue, symbol 2 is Red's default, and symbol 3 is the all-players
  // default.
  set_table({def(1, 1, 2, 2, 2, 1), def(2, none, 2, 2, 2, 0), def(3, none, 2, 2, 2, all)});
  struct Case {
    stack_def_struct candidate;
    int replaced;
    stack_duplicate expected;
  } cases[] = {
      {def(4, 1, 3, 3, 3, 0), -1, stack_duplicate::required_class},  // any owner
      {def(1, 1, 3, 3, 3, 1), 0, stack_duplicate::none},             // itself does not count
      {def(4, 2, 2, 2, 2, all), -1, stack_duplicate::none},
      {def(4, none, 2, 2, 2, 0), -1, stack_duplicate::player_default},
      {def(4, none, 2, 2, 2, 0), 1, stack_duplicate::none},
      {def(4, none, 2, 2, 2, all), -1, stack_duplicate::player_default},
      {def(4, none, 2, 2, 2, 1), -1, stack_duplicate::none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(describe(c.candidate) + " replacing " + std::to_string(c.replaced));
    // The result is checked against the table without opening any form.
    EXPECT_EQ(find_stack_duplicate(c.candidate, c.replaced), c.expected);
  }
}

TEST_F(StackDefFormsTest, RemovingDefinitionsKeepsTheOthersInOrderAndTheTableEnded) {
  set_table({def(0, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1), def(2, 2, 2, 2, 2, all), def(3, none, 2, 2, 2, 0)});
  // Indices can come in any order, here 2 before 0. The remaining entries keep their relative
  // order and the end record stays last.
  remove_stack_definitions({2, 0});
  EXPECT_EQ(table(), lines({def(1, 1, 2, 2, 2, 1), def(3, none, 2, 2, 2, 0)}));
  ASSERT_EQ(stack_def_array.size(), 3u);
  EXPECT_EQ(stack_def_array[2].stack_symbol, stack_def_end);
  // An index beyond the table is ignored and changes nothing.
  remove_stack_definitions({7});  // no such definition
  EXPECT_EQ(table(), lines({def(1, 1, 2, 2, 2, 1), def(3, none, 2, 2, 2, 0)}));
  // A damaged table without its end record gets one when a definition goes.
  stack_def_array = {def(0, 0, 2, 2, 2, 0), def(1, 1, 2, 2, 2, 1)};
  remove_stack_definitions({0});
  ASSERT_EQ(stack_def_array.size(), 2u);
  EXPECT_EQ(stack_def_array[1].stack_symbol, stack_def_end);
}

// reorder_top_row gives the list's new top row so that the current row stays four to thirteen rows
// below it. A row within that band keeps the top. A row below it sets the top to row - 13, so row
// 20 at top 0 gives 7. A row above it sets the top to row - 4, so row 9 at top 6 gives 5. The
// result never goes below zero, so row 2 at top 10 gives 0.
TEST(ReorderTopRow, KeepsTheRowBetweenFourAndThirteenRowsBelowTheTop) {
  struct Case {
    int row, top, expected;
  } cases[] = {
      {0, 0, 0}, {3, 0, 0},  {4, 0, 0},  {13, 0, 0}, {14, 0, 1}, {20, 0, 7},
      {9, 6, 5}, {10, 6, 6}, {19, 6, 6}, {20, 6, 7}, {2, 10, 0}, {8, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + " with top " + std::to_string(c.top));
    EXPECT_EQ(reorder_top_row(c.row, c.top), c.expected);
  }
}

}  // namespace
