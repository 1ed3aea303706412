#pragma once
// The playback window: a small dark red window in the main window's bottom-right corner
// with the action's number in its caption and a Stop button; its timer plays one record
// per tick. Its modal run is the whole timed playback.

#include "history/control_replay_form_base.h"

class control_replay_form : public __control_replay_form_Base {
 public:
  control_replay_form() { set_hidden_run(true); }

  bool replay_timer_step(WWindow& form, WObject& source, WEventData& event);
  bool stop_playback(WWindow& form, WObject& source, WEventData& event);

  // The playback ends: the timer stops and the window closes.
  void end_playback();

  // Puts the window at the main window's lower right corner.
  void place_at_corner();

 protected:
  void connect_control_events(bool connect) override;
  // begin_playback: the fast run, then the timed playback starts.
  void form_created() override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
};
