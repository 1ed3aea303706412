/*
 * Base of the playback dialog: construction connects the form's events and binds its label and
 * picture button to their control ids.
 */
#pragma once
// The playback window: its window and controls.

#include "platform/wapp.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __control_replay_form_Base : public WDialog {
 public:
  __control_replay_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 102, "label_1"}, {pictbttn_1, 103, "pictbttn_1"}});
  }
  // Destroying the form closes its window.
  ~__control_replay_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WPictureButton* pictbttn_1 = nullptr;
  WTimer timer;

 protected:
  void set_properties() override;
};
