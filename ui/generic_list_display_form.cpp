/*
 * When the information list opens, fills label_1 with the heading and adds each item as a row, in
 * order; OK closes the list.
 */
#include "ui/generic_list_display_form.h"

#include "ui/dialog_values.h"

void generic_list_display_form::connect_control_events(bool connect) {
  wire(connect, *cb_1, ClickEvent, &generic_list_display_form::ok_click);
}

void generic_list_display_form::form_created() {
  label_1->set_text(list_display_heading);
  for (const WString& item : list_display_items) lb_1->add(item);
}

bool generic_list_display_form::ok_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
