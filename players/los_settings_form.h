#pragma once
// The game's line-of-sight characteristics: the block points that stop a line, what an
// elevation level and a cell stand for, the maximum range and its degrading, and the
// ground smoothing. OK stores them in the game and marks it changed; Cancel keeps them.
// The range box shows "Unlimited" for no maximum, and for 0.

#include <cstdint>

#include "players/los_settings_form_base.h"

// The whole number at the start of a box's text, after leading spaces; 0 for none.
// Digits past any number a box can hold stop counting.
std::int64_t leading_number(const WString& text);

class los_settings_form : public __los_settings_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);
  bool range_ud_position_changed(WWindow& form, WObject& source, WEventData& event);
  bool range_lost_focus(WWindow& form, WObject& source, WEventData& event);
  bool range_change(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // "Unlimited" in the range box for a range of 0.
  void show_unlimited_for_zero();
  bool showing_unlimited_ = false;
};
