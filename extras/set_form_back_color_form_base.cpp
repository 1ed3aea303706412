/*
 * Holds the colour form's layout, a label above a row of four buttons, and runs the dialog from
 * it; the numbers 101 to 105 match the binding in the header.
 */
#include "extras/set_form_back_color_form_base.h"

namespace {

// The label is listed first yet numbered 105; the numbers, not the order, tie each control to its
// pointer.
const wres::Dialog ID_set_form_back_color_form{
    "ID_set_form_back_color_form", "Set Form Background Color", "8.MS Sans Serif", 0, 0, 252, 84,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {105, wres::Label,
         "You can set the background color for most VXO2 pop-up forms.  The color change will not take effect "
         "immediately, but will be applied to new forms as they are created on the screen.",
         10, 8, 232, 44},
        {101, wres::CommandButton, "OK", 8, 60, 44, 16, wres::TabStop | wres::Default},
        {102, wres::CommandButton, "Pick A New Color", 58, 60, 68, 16, wres::TabStop},
        {103, wres::CommandButton, "Return to Default", 132, 60, 68, 16, wres::TabStop},
        {104, wres::CommandButton, "Cancel", 206, 60, 40, 16, wres::TabStop},
    }};

}  // namespace

bool __set_form_back_color_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_form_back_color_form, owner);
}

// Makes the bound cancel control the dialog's cancel button.
void __set_form_back_color_form_Base::set_properties() { set_cancel_button(cancel); }
