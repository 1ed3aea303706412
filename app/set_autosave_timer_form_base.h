/*
 * The auto-save period dialog's window class: the constructor connects the form's events and binds
 * each control pointer by its resource id and name, and the destructor closes the window.
 */
#pragma once
// The auto-save period form: its window and controls.

#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __set_autosave_timer_form_Base : public WDialog {
 public:
  __set_autosave_timer_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 106, "frame_1"}, {label_1, 101, "label_1"}, {textb_1, 102, "textb_1"},
                   {updown_1, 103, "updown_1"}, {ok, 104, "ok"}, {cancel, 105, "cancel"}});
  }
  ~__set_autosave_timer_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Each pointer stays null until the constructor's table binds it to its control.
  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WTextBox* textb_1 = nullptr;
  WUpDown* updown_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
