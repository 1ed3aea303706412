#pragma once
// The information list: its window and controls.

#include "platform/wcontrols.h"

class __generic_list_display_form_Base : public WDialog {
 public:
  __generic_list_display_form_Base() { connect_form_events(); }
  ~__generic_list_display_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* lb_1 = nullptr;
  WLabel* label_1 = nullptr;
  WCommandButton* cb_1 = nullptr;

 protected:
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
  virtual void connect_control_events(bool connect) { (void)connect; }
  virtual void set_tab_order() { tab_order({lb_1, label_1, cb_1}); }
  virtual void form_created() {}
};
