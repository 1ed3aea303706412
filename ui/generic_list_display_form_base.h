/*
 * Declares the information list's window: the constructor connects its events and binds the
 * resource's ids 101 to 103 to lb_1, label_1 and cb_1; destruction closes it.
 */
#pragma once
// The information list: its window and controls.

#include "platform/wcontrols.h"

class __generic_list_display_form_Base : public WDialog {
 public:
  __generic_list_display_form_Base() {
    connect_form_events();
    bind_controls({{lb_1, 101, "lb_1"}, {label_1, 102, "label_1"}, {cb_1, 103, "cb_1"}});
  }
  ~__generic_list_display_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* lb_1 = nullptr;
  WLabel* label_1 = nullptr;
  WCommandButton* cb_1 = nullptr;
};
