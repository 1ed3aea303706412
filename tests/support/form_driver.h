#pragma once
// Drives an open form as a user would: finds controls by name, types, clicks, picks
// rows, and reads what the form shows. Every action goes through the widget, so the
// rules a user meets (typing limits, disabled buttons) hold here too. A press lands where
// the user's would: one at a point that another window lies over and takes fails the test.

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/wcontrols.h"
#include "platform/wkeys.h"

class QListWidget;
class QWidget;

class ControlDriver {
 public:
  explicit ControlDriver(WControl* control, std::string name) : control_(control), name_(std::move(name)) {}
  enum MouseButton { Left, Right, Middle };
  // The parts of a scroll bar a click can hit (up and left are the same end).
  enum ScrollPart { LineUp, LineDown, PageUp, PageDown };

  void click();                       // fails when the control is hidden or disabled
  void type(const std::string& utf8); // keystrokes into a focused text box or combo box field
  // One key (platform/wkeys.h) to the control, with ShiftFlag, ControlFlag and AltFlag
  // held as flags say (their own keys go down first and up last, as on a keyboard).
  void press_key(int virtual_key, unsigned flags = 0);
  void select_row(int row);           // a click on a list row
  void double_click_row(int row);
  void toggle();                      // a click on a check box
  void pick();                        // a click on an option button
  void pick_item(int row);            // a combo box: a click drops the list, a click picks the row
  void step(int steps);               // clicks on an up-down's up (steps > 0) or down arrow
  void move_to(int position);         // a slider's thumb dragged to the position and let go
  void press(MouseButton button = Left);    // the mouse button goes down on the control
  void release(MouseButton button = Left);  // and comes up again

  // The mouse at a point of the control's client area (inside a frame's border), with
  // ShiftFlag, ControlFlag and AltFlag held as `modifiers` says. A move carries the
  // buttons held down by these calls. Each puts the seam's pointer there.
  void mouse_down(WPoint at, MouseButton button = Left, unsigned modifiers = 0);
  void mouse_up(WPoint at, MouseButton button = Left, unsigned modifiers = 0);
  void mouse_move(WPoint at, unsigned modifiers = 0);
  void click_at(WPoint at, MouseButton button = Left, unsigned modifiers = 0);
  void double_click_at(WPoint at, unsigned modifiers = 0);

  // A scroll bar: a click on an arrow or on the track beside the thumb; press_part holds
  // it down until release() (false, with a failure, when the bar shows no such part).
  void scroll(ScrollPart part);
  bool press_part(ScrollPart part);
  // A scroll bar's thumb taken, dragged to where each position shows, and let go there.
  void drag_thumb(std::initializer_list<int> positions);
  // A split bar taken in its middle, dragged by the distance (right or down) and let go.
  void drag_split(int distance);

  WString text() const;
  bool visible() const;
  bool enabled() const;
  int rows() const;
  WString row(int index) const;
  int selected() const;
  bool checked() const;               // check box or option button
  int position() const;               // up-down or slider
  WControl* control() const { return control_; }

 private:
  bool usable(const char* action) const;
  // The list control when it is usable and has the row; otherwise a failure and null.
  QListWidget* list_with_row(int row, const char* action);
  WControl* control_;
  std::string name_;
};

class WGrid;

// A grid, driven with the mouse on its cells. The clicks fail the test when the grid is
// hidden or disabled, or the cell is not on it.
class GridDriver {
 public:
  GridDriver(WGrid* grid, std::string name) : grid_(grid), name_(std::move(name)) {}

  // A left click on a cell; row -1 clicks the column's header.
  void click(int row, int column);
  // A double click on a cell: press, release, the second press and its release.
  void double_click(int row, int column);
  // An editable grid's cell: a click on it, Ctrl+A and Delete (the cell's text goes), the
  // keys of the text into its editor, and Enter.
  void edit(int row, int column, const std::string& utf8);
  // The right button goes down in the first column at the height of the row, scrolled
  // into view first when it is a row of the grid; a row at or past the row count lies
  // below the last row (it must still be inside the grid).
  void right_click(int row);

  int rows() const;
  int columns() const;
  WString cell(int row, int column) const;
  WString header(int column) const;
  std::vector<int> selected() const;  // the rows shown selected, in order
  WGrid* grid() const { return grid_; }

 private:
  // The grid's view when it is usable; otherwise a failure and null.
  QWidget* view(const char* action) const;
  WGrid* grid_;
  std::string name_;
};

// One item of a form's menu bar, driven as the user does: the mouse opens the bar's menus
// and clicks the item, the arrow keys go down into sub-menus.
class MenuItemDriver {
 public:
  MenuItemDriver(WFormWindow& form, int id) : form_(form), id_(id) {}

  // Opens the bar at the item's menu, goes down the sub-menus to the item and clicks it.
  // Fails the test when the item is not on the bar, or it or a menu on its way is greyed;
  // the click is made all the same where it can be (a greyed item takes none).
  void click();
  // Opens the menus down to the item and puts the pointer on it; they stay open.
  void hover();

  // As the menu shows the item, whether it is on the bar now or not.
  WString text() const;  // without the accelerator beside it
  bool checked() const;
  bool enabled() const;
  // On the bar: in one of its menus, or on the bar itself.
  bool shown() const;

 private:
  // Opens the menus down to the item; the item's menu, or null (and a failure).
  QWidget* open_to_item(const char* action);
  WFormWindow& form_;
  int id_;
};

class FormDriver {
 public:
  explicit FormDriver(WFormWindow& form) : form_(form) {}
  WFormWindow& form() const { return form_; }
  WString caption() const { return form_.text(); }

  ControlDriver operator[](const std::string& control_name) const;
  GridDriver grid(const std::string& control_name) const;
  void close_box();          // the window's close box
  // Every visible, enabled control that a click at its own centre would not reach, as the
  // form is laid out now: one line each, naming the control and the window the click
  // lands on instead. The centre is that of the part inside the window (a form may cut
  // off its lower part). A control that takes no mouse at all (a group box, a frame or
  // picture that only decorates) lets clicks through to what lies beneath and is not asked.
  std::vector<std::string> unreachable_controls() const;
  // A key (platform/wkeys.h) to the form's focused control, or to the form when no
  // control has the focus; flags as ControlDriver::press_key.
  void press_key(int virtual_key, unsigned flags = 0);
  // The name of the control the form's keys go to now (the control inside which the
  // focus lies), or "" when the form itself has them; active window or not.
  std::string focused_control() const;

  // The form's menu bar. An item by its id; a menu of the bar opened by position as the
  // user does (a click on its title, or the pointer moved onto the title while another
  // of the bar's menus is open), left open; the open menus closed with Escape; the bar's
  // titles as the user sees them.
  MenuItemDriver menu_item(int id) const { return MenuItemDriver(form_, id); }
  void open_menu(int position);
  void close_menus();
  std::vector<WString> menu_titles() const;

 private:
  WFormWindow& form_;
};
