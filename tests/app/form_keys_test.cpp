// Enter and Tab in the program's forms, as a keyboard user meets them: a form whose
// default is a picture button takes Enter there as a form with a command button does, and
// Tab leaves a grid for the next control (the arrow keys move between its cells).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "platform/qt/native.h"
#include "platform/wbuttons.h"
#include "platform/wgrid.h"
#include "platform/wkeys.h"
#include "play/turn_forms.h"
#include "play/unitactions_form.h"
#include "tests/support/button_clicks.h"
#include "tests/support/main_window_test.h"

namespace {

using form_opener = std::function<void(main_form&)>;

// The piece-actions form on the cell of the fixture game with the most pieces on it.
void open_piece_form(main_form& window) {
  std::map<std::int32_t, int> on_cell;
  for (const piece_struct& p : piece_array)
    if (p.location >= 0 && p.location < hex_count && !(p.flags & flag_in_pool)) ++on_cell[p.location];
  selected_hex = std::max_element(on_cell.begin(), on_cell.end(), [](const auto& a, const auto& b) {
                   return a.second < b.second;
                 })->first;
  unitactions form;
  form.create_form(&window);
}

void open_turn_names(main_form& window) {
  edit_turn_names_form form;
  form.create_form(&window);
}

class FormKeysTest : public MainWindowTest {
 protected:
  // The main window with the fixture game; the form opened from it runs the script.
  void on_form(const char* form, const form_opener& open, std::function<void(FormDriver&)> script) {
    main_form& window = open_with_game();
    bool reached = false;
    seam.on_form(form, [&](FormDriver& f) {
      reached = true;
      script(f);
    });
    open(window);
    EXPECT_TRUE(reached) << "the form did not open";
    destroy_main_form();
  }
};

TEST_F(FormKeysTest, EnterPressesADefaultPictureButton) {
  struct Case {
    const char* form;
    form_opener open;
    const char* default_button;
    std::vector<const char*> focus_on;  // controls Enter is pressed from; "" the form itself
  };
  const Case cases[] = {
      {"unitactions", open_piece_form, "ok_button", {"grid", "auto_close", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    on_form(c.form, c.open, [&](FormDriver& f) {
      WFormWindow& form = f.form();
      ASSERT_NE(dynamic_cast<WPictureButton*>(form.default_button()), nullptr) << "the default is a picture button";
      EXPECT_EQ(form.default_button()->name().to_utf8(), c.default_button);
      {
        ButtonClicks clicks(form);  // caught before the form's own handler closes it
        for (const char* name : c.focus_on) {
          SCOPED_TRACE(*name ? name : "the form");
          if (*name) form.find_control(name)->set_focus();
          else form.set_focus();
          ASSERT_EQ(f.focused_control(), name);
          clicks.pressed.clear();
          f.press_key(VK_RETURN);
          EXPECT_EQ(clicks.pressed, std::vector<std::string>{c.default_button}) << "Enter pressed the default button";
        }
      }
      // And with the form's own handler: Enter does what a click does.
      form.find_control("grid")->set_focus();
      f.press_key(VK_RETURN);
      EXPECT_FALSE(form.is_open()) << "Return to main screen";
      if (form.is_open()) f.close_box();
    });
  }
}

TEST_F(FormKeysTest, TabLeavesAGridAndTheArrowsMoveBetweenItsCells) {
  struct Case {
    const char* form;
    form_opener open;
    const char* grid;
    const char* after;   // the control Tab goes on to
    const char* before;  // the control Shift+Tab goes back to
    const char* enter;   // the button Enter presses from the grid
  };
  const Case cases[] = {
      {"unitactions", open_piece_form, "grid", "flip_button", "ok_button", "ok_button"},
      {"edit_turn_names_form", open_turn_names, "grid_1", "ok", "cancel", "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    on_form(c.form, c.open, [&](FormDriver& f) {
      WFormWindow& form = f.form();
      WControl* grid = form.find_control(c.grid);
      ASSERT_NE(dynamic_cast<WGrid*>(grid), nullptr);
      auto* view = qobject_cast<QTableWidget*>(qt_widget(*grid));
      ASSERT_NE(view, nullptr);
      ASSERT_GT(view->rowCount(), 1);

      grid->set_focus();
      view->setCurrentCell(0, 1);
      f.press_key(VK_DOWN);
      EXPECT_EQ(view->currentRow(), 1) << "the arrows move between the cells";
      EXPECT_EQ(f.focused_control(), c.grid);
      f.press_key(VK_TAB);
      EXPECT_EQ(f.focused_control(), c.after) << "Tab left the grid";
      grid->set_focus();
      f.press_key(VK_TAB, ShiftFlag);
      EXPECT_EQ(f.focused_control(), c.before) << "Shift+Tab left the grid backwards";

      {
        ButtonClicks clicks(form);
        grid->set_focus();
        f.press_key(VK_RETURN);
        EXPECT_EQ(clicks.pressed, std::vector<std::string>{c.enter}) << "Enter in the grid pressed the default button";
      }
      f.close_box();
    });
  }
}

// In a grid whose cells the user edits, Tab stores what was typed and leaves the grid as
// it does from a cell not being edited; Enter stores it and stays.
TEST_F(FormKeysTest, TabFromACellBeingEditedStoresItAndLeavesTheGrid) {
  on_form("edit_turn_names_form", open_turn_names, [&](FormDriver& f) {
    GridDriver grid = f.grid("grid_1");
    grid.click(2, 1);  // opens the cell's editor
    ASSERT_NE(f.focused_control(), "") << "the editor has the focus";
    for (char ch : std::string("DUSK")) f.press_key(ch);  // the letter keys, without Shift
    f.press_key(VK_TAB);
    EXPECT_EQ(grid.cell(2, 1), "dusk");
    EXPECT_EQ(f.focused_control(), "ok") << "Tab left the grid, no other cell's editor opened";
    auto* view = qobject_cast<QTableWidget*>(qt_widget(*grid.grid()));
    ASSERT_NE(view, nullptr);
    for (const QLineEdit* editor : view->findChildren<QLineEdit*>())
      EXPECT_FALSE(editor->isVisible()) << "no cell is being edited";
    f["cancel"].click();
  });
}

}  // namespace
