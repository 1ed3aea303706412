#pragma once
// The progress window: its window and controls.

#include "platform/wcontrols.h"

class __prog_bar_Base : public WForm {
 public:
  __prog_bar_Base() { connect_form_events(); }
  ~__prog_bar_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WProgressBar* bar = nullptr;
  WLabel* label_1 = nullptr;

 protected:
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
  virtual void connect_control_events(bool connect) { (void)connect; }
  virtual void set_tab_order() { tab_order({bar, label_1}); }
  virtual void form_created() {}
};
