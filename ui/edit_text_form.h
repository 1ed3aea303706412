#pragma once
// Asks for one short line of text: dialog_text goes in and, on OK, comes back out.

#include "ui/edit_text_form_base.h"

class edit_text_form : public __edit_text_form_Base {
 public:
  // The most characters a name can have.
  static constexpr int max_text = 25;

  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
};
