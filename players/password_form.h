#pragma once
// Asks a password. dialog_result goes in as the prompt mode (0 a new password, shown as
// typed; 1 the password, 2 the old password, each shown as stars); dialog_text comes out
// as the answer in upper case after OK, empty however else the dialog closed.

#include "players/password_form_base.h"

class password_form : public __password_form_Base {
 public:
  bool ok_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};
