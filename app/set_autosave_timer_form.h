#pragma once
// The auto-save period: autosave_minutes goes in and, on OK, comes back out.

#include "app/set_autosave_timer_form_base.h"

class set_autosave_timer_form : public __set_autosave_timer_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};
