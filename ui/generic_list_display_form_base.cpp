#include "ui/generic_list_display_form_base.h"

namespace {

const wres::Dialog ID_generic_list_display_form{
    "ID_generic_list_display_form", "Information Item List", "8.MS Sans Serif", 0, 0, 240, 206,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::ListBox, "", 5, 35, 230, 145, wres::TabStop | wres::Border},
        {102, wres::Label, "", 5, 5, 230, 25, 0},
        {103, wres::CommandButton, "OK", 150, 185, 55, 16, wres::TabStop | wres::Default},
    }};

}  // namespace

bool __generic_list_display_form_Base::create_form(WWindow* owner) {
  return run_from(ID_generic_list_display_form, owner);
}

bool __generic_list_display_form_Base::create_controls(WWindow&, WObject&, WEventData&) {
  lb_1 = control<WListBox>(101, "lb_1");
  label_1 = control<WLabel>(102, "label_1");
  cb_1 = control<WCommandButton>(103, "cb_1");
  set_default_button(cb_1);
  set_font("8.MS Sans Serif");
  set_icon(100);
  set_name("generic_list_display_form");
  connect_control_events(true);
  set_tab_order();
  form_created();
  show();
  return false;
}

bool __generic_list_display_form_Base::destroy_controls(WWindow&, WObject&, WEventData&) {
  connect_control_events(false);
  delete_controls();
  lb_1 = nullptr;
  label_1 = nullptr;
  cb_1 = nullptr;
  return true;
}
