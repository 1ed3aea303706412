#pragma once
// Check boxes, option buttons, group boxes and picture buttons. As with every control,
// what code sets raises no event; ClickEvent and the mouse events come from the user.

#include <memory>

#include "platform/wwindow.h"

class WBitmap;
class WTimer;

// A box the user ticks: ClickEvent after each click, the box already changed.
class WCheckBox : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::CheckBox;

  bool checked() const;
  void set_checked(bool on);

 protected:
  void create_native(const wres::Control& res) override;
};

// One of a group of option buttons, of which the user can turn on one at a time.
// A group runs, in the order of the form's resource table, from a control with the
// Group style up to the next such control. Code may turn a button on (the others of
// its group go off) or off, so that no button of the group is on.
// ClickEvent after each click, also on the button that is already on.
class WOptionButton : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::OptionButton;

  bool checked() const;
  void set_checked(bool on);
  // The resource id of the control that starts this button's group (0: the table's start).
  int group() const { return group_; }

 protected:
  void create_native(const wres::Control& res) override;

 private:
  int group_ = 0;
};

// A frame with a caption around related controls; it lies beneath them and takes no
// clicks, which go through it to what it surrounds.
class WGroupBox : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::GroupBox;

 protected:
  void create_native(const wres::Control& res) override;
};

// A button showing a picture. A resource text "#164" names its bitmap resource.
// Events: LeftButtonDownEvent, LeftButtonDoubleEvent (the second press of a double
// click), RightButtonDownEvent and LeftButtonUpEvent with the point and flags, then
// ClickEvent when the left button is let go over it.
//
// With auto-repeat on, a held left button steps instead: ClickEvent at the press, again
// 200 ms later and then every 100 ms until the button is let go, on the layer's timers;
// letting go raises no further click.
class WPictureButton : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::PictureButton;

  WPictureButton();
  ~WPictureButton() override;

  // The picture of one of the program's bitmap resources; false for an unknown id.
  bool set_bitmap(int resource_id);
  void set_bitmap(const WBitmap& bitmap);
  int bitmap_id() const { return bitmap_id_; }  // 0 when the picture came from a bitmap

  // Shows the button held down, or not pressed (the normal look).
  void set_pressed(bool on);
  bool pressed() const { return pressed_; }

  void set_auto_repeat(bool on);
  bool auto_repeat() const { return auto_repeat_; }
  static constexpr int repeat_delay_ms = 200;
  static constexpr int repeat_interval_ms = 100;

 protected:
  void create_native(const wres::Control& res) override;

 private:
  friend class PictureButtonWidget;
  // The user pressed or let go of the left button: starts and ends the repeat.
  void left_pressed();
  void left_released();
  void stop_repeat();
  int bitmap_id_ = 0;
  bool pressed_ = false;
  bool auto_repeat_ = false;
  std::unique_ptr<WTimer> repeat_timer_;
};
