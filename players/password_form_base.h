/*
 * Declares the password dialog's base window, which binds its four controls by resource id and
 * leaves their events to a derived class.
 */
#pragma once
// The password dialog: its window and controls.

#include "platform/wcontrols.h"

class __password_form_Base : public WDialog {
 public:
  // The ids bound here must match the ones in ID_password_form.
  __password_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"}, {textbox, 102, "textbox"}, {ok_button, 103, "ok_button"},
                   {cancel_button, 104, "cancel_button"}});
  }
  ~__password_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WTextBox* textbox = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};
