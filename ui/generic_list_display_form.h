#pragma once
// Shows list_display_heading over the rows of list_display_items, with an OK button.

#include "ui/generic_list_display_form_base.h"

class generic_list_display_form : public __generic_list_display_form_Base {
 public:
  bool ok_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};
