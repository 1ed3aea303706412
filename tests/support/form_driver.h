#pragma once
// Drives an open form as a user would: finds controls by name, types, clicks, picks
// rows, and reads what the form shows. Every action goes through the widget, so the
// rules a user meets (typing limits, disabled buttons) hold here too.

#include <string>

#include "platform/wcontrols.h"
#include "platform/wkeys.h"

class QListWidget;

class ControlDriver {
 public:
  explicit ControlDriver(WControl* control, std::string name) : control_(control), name_(std::move(name)) {}
  enum MouseButton { Left, Right };

  void click();                       // fails when the control is hidden or disabled
  void type(const std::string& utf8); // keystrokes into a focused text box or combo box field
  void press_key(int virtual_key);    // one key (platform/wkeys.h) to the control
  void select_row(int row);           // a click on a list row
  void double_click_row(int row);
  void toggle();                      // a click on a check box
  void pick();                        // a click on an option button
  void pick_item(int row);            // a combo box: a click drops the list, a click picks the row
  void step(int steps);               // clicks on an up-down's up (steps > 0) or down arrow
  void press(MouseButton button = Left);    // the mouse button goes down on the control
  void release(MouseButton button = Left);  // and comes up again

  WString text() const;
  bool visible() const;
  bool enabled() const;
  int rows() const;
  WString row(int index) const;
  int selected() const;
  bool checked() const;               // check box or option button
  int position() const;               // up-down
  WControl* control() const { return control_; }

 private:
  bool usable(const char* action) const;
  // The list control when it is usable and has the row; otherwise a failure and null.
  QListWidget* list_with_row(int row, const char* action);
  WControl* control_;
  std::string name_;
};

class FormDriver {
 public:
  explicit FormDriver(WFormWindow& form) : form_(form) {}
  WFormWindow& form() const { return form_; }
  WString caption() const { return form_.text(); }

  ControlDriver operator[](const std::string& control_name) const;
  void close_box();          // the window's close box
  void press_key(int virtual_key);  // a key (platform/wkeys.h) to the form's focused control

 private:
  WFormWindow& form_;
};
