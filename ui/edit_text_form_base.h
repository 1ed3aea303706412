#pragma once
// The one-line text entry: its window and controls.

#include "platform/wcontrols.h"

class __edit_text_form_Base : public WDialog {
 public:
  __edit_text_form_Base() { connect_form_events(); }
  ~__edit_text_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WTextBox* textbox = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
  virtual void connect_control_events(bool connect) { (void)connect; }
  virtual void set_tab_order() { tab_order({textbox, ok_button, cancel_button}); }
  // The form's own set-up, after the controls exist and before the form shows.
  virtual void form_created() {}
};
