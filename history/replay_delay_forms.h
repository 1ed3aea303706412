#pragma once
// The replay's settings form, run before a replay, and its pause form, run after each shown
// action when the replay stops after each one. Both only set the replay's values
// (history/history_services.h): replay_delay, replay_blink, replay_start_mark and
// replay_stop_requested.

#include <cstddef>

#include "history/replay_delay_forms_base.h"
#include "platform/wstring.h"

class set_replay_delay_form : public __set_replay_delay_form_Base {
 public:
  bool start_replay_settings(WWindow& form, WObject& source, WEventData& event);
  bool cancel_replay_settings(WWindow& form, WObject& source, WEventData& event);
  bool show_delay_choice(WWindow& form, WObject& source, WEventData& event);
  bool set_button_click(WWindow& form, WObject& source, WEventData& event);
  bool slider_scroll(WWindow& form, WObject& source, WEventData& event);
  bool show_start_point(WWindow& form, WObject& source, WEventData& event);
  bool slider_focus(WWindow& form, WObject& source, WEventData& event);
  bool portion_focus(WWindow& form, WObject& source, WEventData& event);

  // The actions counted from the start mark (the bytes 253 up to the first 254).
  int action_count() const { return actions_; }

 protected:
  void connect_control_events(bool connect) override;
  // replay_settings_open
  void form_created() override;

 private:
  void select_choice(WOptionButton* chosen);
  void colour_choices();
  int actions_ = 0;
  std::size_t end_mark_ = 0;
  WString start_prefix_;
};

class replay_paused_form : public __replay_paused_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool quit_paused_replay(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  // paused_form_open
  void form_created() override;
};
