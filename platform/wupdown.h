#pragma once
// An up-down control: two arrow buttons that step a number within a range, shown in a
// buddy text box beside them.

#include <memory>

#include "platform/wwindow.h"

class WTextBox;

// A press of an arrow (or of the Up and Down keys in the buddy) first settles what was
// typed into the buddy (settle below), then raises DeltaPositionEvent with the position
// before it and the signed step, then moves by the step towards the maximum (up) or the
// minimum (down). Past an end it stops at that end, or with wrap on it
// goes round to the other end. The buddy then shows the new number (its ChangeEvent runs)
// and, when the position moved, PositionChangedEvent follows with the new position.
// Code that sets the range or the position raises no event of the up-down's own.
class WUpDown : public WControl {
 public:
  static constexpr wres::Kind table_kind = wres::UpDown;

  ~WUpDown() override;

  void set_range(int minimum, int maximum);  // the position is brought into the range
  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }

  // Brought into the range; the buddy shows it.
  void set_position(int position);
  // A number typed into the buddy counts once it is a whole number within the range;
  // otherwise the last position stands.
  int position() const;
  // Makes the buddy show the number the up-down holds: a whole number typed into it is
  // brought into the range (past an end it becomes that end); anything else, or an empty
  // box, gives way to the last position. No event of the up-down's own.
  void settle();

  void set_step(int step);  // 1 and up
  int step() const { return step_; }
  void set_wrap(bool on) { wrap_ = on; }
  bool wrap() const { return wrap_; }

  // The text box that shows the number; null for none.
  void set_buddy(WTextBox* buddy);
  WTextBox* buddy() const;

  // Where one step from the position goes (direction +1 up, -1 down).
  int stepped(int from, int direction) const;

 protected:
  void create_native(const wres::Control& res) override;

 private:
  friend class UpDownWidget;
  // The user pressed an arrow.
  void arrow(int direction);
  // The position settle gives: a whole number typed into the buddy brought into the
  // range, else the last position.
  int settled_position() const;
  void show_in_buddy();

  int minimum_ = 0, maximum_ = 100, step_ = 1;
  mutable int position_ = 0;
  bool wrap_ = false;
  WTextBox* buddy_ = nullptr;
  std::weak_ptr<void> buddy_alive_;
};
