/*
 * Holds the information list's window as a resource: a list box, a heading label and an OK button,
 * ids 101 to 103, under "Information Item List". create_form runs the window from it.
 */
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
