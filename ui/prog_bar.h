#pragma once
// The progress window of long operations. Its opener sets the caption and the label,
// drives the bar as the work goes on, and destroys the object at the end; the window
// has no buttons and cannot stop the work.

#include "ui/prog_bar_base.h"

class prog_bar : public __prog_bar_Base {
 protected:
  void form_created() override;
  // Closing the window only takes it off the screen: the operation goes on.
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;
};
