/*
 * Declares the text entry's window: the constructor connects its events and binds the resource's
 * ids 101 to 103 to the three control pointers and their names; destroying it closes the window.
 */
#pragma once
// The one-line text entry: its window and controls.

#include "platform/wcontrols.h"

class __edit_text_form_Base : public WDialog {
 public:
  __edit_text_form_Base() {
    connect_form_events();
    bind_controls({{textbox, 101, "textbox"}, {ok_button, 102, "ok_button"}, {cancel_button, 103, "cancel_button"}});
  }
  ~__edit_text_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WTextBox* textbox = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};
