#pragma once
// The colour every form takes as its background when it is created: a new pick, or the
// default back. Forms already open keep theirs. Its opener writes the preferences file
// afterwards, however the form closed.

#include "extras/set_form_back_color_form_base.h"
#include "platform/wcolordialog.h"

// The colour picked in the form so far.
extern WColor picked_form_color;
// The form colour of a new installation.
inline constexpr WColor default_form_back_color{76, 181, 232};

class set_form_back_color_form : public __set_form_back_color_form_Base {
 public:
  set_form_back_color_form();

  bool pick_click(WWindow& form, WObject& source, WEventData& event);
  bool ok_click(WWindow& form, WObject& source, WEventData& event);
  bool set_default_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  WColorDialog chooser_;
};
