/*
 * Binds the progress bar and its label to layout ids 101 and 102; create_form opens the window
 * from that layout.
 */
#pragma once
// The progress window: its window and controls.

#include "platform/wcontrols.h"

class __prog_bar_Base : public WForm {
 public:
  __prog_bar_Base() {
    connect_form_events();
    bind_controls({{bar, 101, "bar"}, {label_1, 102, "label_1"}});
  }
  ~__prog_bar_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WProgressBar* bar = nullptr;
  WLabel* label_1 = nullptr;

 protected:
  void set_properties() override;
};
