/*
 * Runs the auto-save period dialog: on creation the up-down starts at autosave_minutes rounded
 * down to a multiple of 5, OK writes its position back and closes, and Cancel closes without
 * changing the period.
 */
#include "app/set_autosave_timer_form.h"

#include "data/preferences.h"

void set_autosave_timer_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &set_autosave_timer_form::ok_click);
  wire(connect, *cancel, ClickEvent, &set_autosave_timer_form::cancel_click);
}

void set_autosave_timer_form::form_created() {
  set_back_color(form_back_color);
  updown_1->set_position(5);
  // The period kept, as a multiple of the step below it.
  updown_1->set_position(autosave_minutes / 5 * 5);
}

bool set_autosave_timer_form::ok_click(WWindow&, WObject&, WEventData&) {
  autosave_minutes = static_cast<std::uint8_t>(updown_1->position());
  close_window();
  return true;
}

bool set_autosave_timer_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
