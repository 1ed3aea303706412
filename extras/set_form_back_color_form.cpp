/*
 * Lets the user pick the background colour for forms created from now on. The pick is kept in
 * picked_form_color, which form_created seeds from the current colour and Pick updates. Only OK
 * copies the pick into form_back_color; Return to Default stores the default colour, and Cancel
 * stores nothing.
 */
#include "extras/set_form_back_color_form.h"

#include "data/preferences.h"

WColor picked_form_color;

set_form_back_color_form::set_form_back_color_form() {
  chooser_.set_full_open(true);
  chooser_.set_solid_only(true);
  // Black holds only until the first pick; pick_click sets the chooser to the current pick each
  // time before showing it.
  chooser_.set_color(WColor(0, 0, 0));
  chooser_.set_title("Select Form Background Color");
}

void set_form_back_color_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &set_form_back_color_form::ok_click);
  wire(connect, *cb_2, ClickEvent, &set_form_back_color_form::pick_click);
  wire(connect, *set_default, ClickEvent, &set_form_back_color_form::set_default_click);
  wire(connect, *cancel, ClickEvent, &set_form_back_color_form::cancel_click);
}

void set_form_back_color_form::form_created() {
  set_back_color(form_back_color);
  // When no colour is set yet, the pick starts from the default one.
  picked_form_color = form_back_color.valid ? form_back_color : default_form_back_color;
}

bool set_form_back_color_form::pick_click(WWindow&, WObject&, WEventData&) {
  chooser_.set_color(picked_form_color);
  // A cancelled chooser keeps the earlier pick.
  if (chooser_.show(this)) picked_form_color = chooser_.color();
  return true;
}

bool set_form_back_color_form::ok_click(WWindow&, WObject&, WEventData&) {
  form_back_color = picked_form_color;
  close_window();
  return true;
}

bool set_form_back_color_form::set_default_click(WWindow&, WObject&, WEventData&) {
  form_back_color = default_form_back_color;
  close_window();
  return true;
}

bool set_form_back_color_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
