/*
 * Colours the progress window from the preferences; closing only hides it.
 */
#include "ui/prog_bar.h"

#include "data/preferences.h"

void prog_bar::form_created() { set_back_color(form_back_color); }

bool prog_bar::close_form(WWindow&, WObject&, WEventData&) {
  hide();
  return true;
}
