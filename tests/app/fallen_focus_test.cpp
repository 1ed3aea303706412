// Every form with a button that deletes or removes: a button greyed or hidden while it has
// the keyboard's focus passes it to no button, so neither Enter nor the space bar presses
// a Delete or Remove the user never chose. A button whose caption changes at run time
// ("Pick One" turning into "Clear") gives up the focus in the same way, so Enter pressed
// again does not do what the button does now.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/main_form.h"
#include "board/stack_def_forms.h"
#include "cards/cards_services.h"
#include "data/pools.h"
#include "data/stack_defs.h"
#include "data/game_data.h"
#include "data/current_files.h"
#include "extras/extras_services.h"
#include "pieces/class_editor_form.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "play/get_units_to_place_form.h"
#include "play/pool_pick_forms.h"
#include "tests/support/button_clicks.h"
#include "tests/support/main_window_test.h"
#include "ui/dialog_values.h"

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return s;
}

// A button whose name, caption or tool tip says it deletes or removes (a picture button
// has no caption, and some no tool tip).
bool deletes(const WControl* c) {
  const std::string said = lower(c->name().to_utf8() + " " + c->text().to_utf8() + " " + c->tool_tip().to_utf8());
  return said.find("delete") != std::string::npos || said.find("remove") != std::string::npos;
}

struct fall_report {
  int deleting_buttons = 0;  // shown buttons that delete or remove
  int greyed = 0;            // buttons greyed while they had the focus
  std::vector<std::string> faults;
};

// Each shown button of the form in turn, every button enabled, takes the focus and is
// greyed, as the form's own handlers grey its buttons; then Enter and the space bar. The
// buttons' clicks are caught before the form's handlers see them.
fall_report grey_each_focused_button(FormDriver& f) {
  WFormWindow& form = f.form();
  fall_report report;
  ButtonClicks clicks(form, true);
  std::vector<std::string>& pressed = clicks.pressed;
  for (WControl* b : clicks.buttons()) {
    b->enable();
    if (deletes(b)) ++report.deleting_buttons;
  }
  const std::string default_button = form.default_button() ? form.default_button()->name().to_utf8() : "";
  for (WControl* b : clicks.buttons()) {
    const std::string name = b->name().to_utf8();
    b->set_focus();
    if (f.focused_control() != name) continue;
    b->disable();
    ++report.greyed;
    const std::string landed = f.focused_control();
    if (WControl* on = landed.empty() ? nullptr : form.find_control(landed.c_str()); on && is_button(on))
      report.faults.push_back(name + " greyed: the focus fell on the button " + landed);
    pressed.clear();
    f.press_key(VK_RETURN);
    for (const std::string& p : pressed)
      if (p != default_button) report.faults.push_back(name + " greyed: Enter pressed " + p);
    if (landed.empty() || !dynamic_cast<WListBox*>(form.find_control(landed.c_str()))) {
      // The space bar picks a row of a list; on anything else it must press nothing.
      pressed.clear();
      f.press_key(VK_SPACE);
      for (const std::string& p : pressed) report.faults.push_back(name + " greyed: the space bar pressed " + p);
    }
    b->enable();
  }
  return report;
}

// A button of a form and the two captions its form gives it at run time.
struct recaption {
  const char* button;
  const char* one;
  const char* other;
};

// Each button in turn takes the focus and then the other caption, as the form's own
// handlers change it; then Enter, which may press the form's default button alone.
std::vector<std::string> recaption_each_focused_button(FormDriver& f, const std::vector<recaption>& changes) {
  WFormWindow& form = f.form();
  std::vector<std::string> faults;
  ButtonClicks clicks(form);
  std::vector<std::string>& pressed = clicks.pressed;
  const std::string default_button = form.default_button() ? form.default_button()->name().to_utf8() : "";
  for (const recaption& change : changes) {
    WControl* b = form.find_control(change.button);
    if (!b) {
      faults.push_back(std::string("no button ") + change.button);
      continue;
    }
    const WString before = b->text();
    const char* caption = before == change.one ? change.other : change.one;
    if (before != change.one && before != change.other)
      faults.push_back(std::string(change.button) + " reads \"" + before.to_utf8() + "\"");
    b->show();
    b->enable();
    b->set_focus();
    if (f.focused_control() != change.button) {
      faults.push_back(std::string(change.button) + " took no focus");
      continue;
    }
    b->set_text(caption);
    const std::string landed = f.focused_control();
    if (WControl* on = landed.empty() ? nullptr : form.find_control(landed.c_str()); on && is_button(on))
      faults.push_back(std::string(change.button) + " became \"" + caption + "\": the focus is on the button " + landed);
    pressed.clear();
    f.press_key(VK_RETURN);
    for (const std::string& p : pressed)
      if (p != default_button)
        faults.push_back(std::string(change.button) + " became \"" + caption + "\": Enter pressed " + p);
    b->set_text(before);
  }
  return faults;
}

// An empty hand or deck of that kind; its number among the hands or decks (the first).
int card_pool(std::uint8_t kind) {
  const int pool = add_pool();
  pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
  std::strncpy(record.name, "Table", sizeof record.name);
  record.kind = kind;
  record.owner = owner_all_players;
  record.piece_count = 0;
  return 0;
}

class FallenFocusTest : public MainWindowTest {
 protected:
  void TearDown() override {
    close_card_windows();
    reset_extras_state();
    MainWindowTest::TearDown();
  }
};

TEST_F(FallenFocusTest, NoFormPassesTheFocusOfAGreyedButtonToAButton) {
  using opener = std::function<void(main_form&)>;
  struct Case {
    const char* form;
    opener open;  // opens the form, which runs the script queued for it
    bool modeless = false;
    std::vector<recaption> recaptioned = {};  // its buttons whose caption changes at run time
  };
  auto menu = [](int item) { return [item](main_form& m) { FormDriver(m).menu_item(item).click(); }; };
  const Case cases[] = {
      {"select_player_form", menu(1016)},  // Edit > Players
      {"edit_pool_form", menu(1018), false, {{"cancel", "Done/Cancel", "Cancel"}}},  // Edit > Pools
      {"edit_stack_symbols_form",
       [](main_form& m) {
         // The symbol the editor shows first has a definition: its Clear button shows.
         stack_def_array[0].stack_symbol = 0;
         FormDriver(m).menu_item(1020).click();  // Edit > Stack Symbols
       },
       false,
       {{"pick_stack", "Pick One", "Clear"}}},
      {"get_stack_def_to_edit_form",
       [](main_form& m) {
         stack_pick_symbol = stack_def_array[0].stack_symbol;
         get_stack_def_to_edit_form picker;
         picker.create_form(&m);
       }},
      {"new_class_form",
       [](main_form& m) {
         dialog_result = 0;  // the first class, existing
         new_class_form editor;
         editor.create_form(&m);
       },
       false,
       {{"ok_button", "OK", "Save"}, {"cancel_button", "Cancel", "Quit"}}},
      {"edit_unit_data_form", [](main_form&) { open_edit_piece_form(0); }},
      {"remove_unit_to_form", [](main_form&) { remove_piece_from_board(0); }},
      {"get_units_to_place_form",
       [](main_form& m) {
         get_units_to_place_form form;
         form.create_form(&m);
       },
       false,
       {{"add_to_list_button", "ADD To List", "REMOVE From List"}}},
      {"get_units_from_pool_form",
       [](main_form& m) {
         get_units_from_pool_form form;
         form.create_form(&m);
       }},
      {"info_page", menu(1095), true, {{"loadpic", "Load A Picture", "Clear All Text"}}},  // the first page
      {"card_hand_form", [](main_form&) { open_hand_window(card_pool(pool_kind_hand)); }, true},
      {"deck_form", [](main_form&) { open_deck_window(card_pool(pool_kind_deck)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    main_form& window = open_with_game();
    game_file_path = WFilePath((home / "BATTLE.OPS").string());
    fall_report report;
    std::vector<std::string> recaption_faults;
    bool reached = false;
    auto script = [&](FormDriver& f) {
      reached = true;
      report = grey_each_focused_button(f);
      recaption_faults = recaption_each_focused_button(f, c.recaptioned);
      f.close_box();
    };
    if (c.modeless) seam.on_modeless(c.form, script);
    else seam.on_form(c.form, script);
    c.open(window);
    EXPECT_TRUE(reached) << "the form did not open";
    EXPECT_GT(report.deleting_buttons, 0) << "a button that deletes or removes is shown";
    EXPECT_GT(report.greyed, 1);
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    for (const std::string& fault : recaption_faults) ADD_FAILURE() << fault;
    destroy_main_form();
  }
}

}  // namespace
