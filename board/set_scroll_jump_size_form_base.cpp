/*
 * Lays out and opens the scroll jump dialog: an etched frame around the explanation, three group
 * boxes headed Zoom 1 to 3 for zoom levels 0 to 2, each with two columns of option buttons (2, 4,
 * 6 and 8, 10, 20 cells), and OK and Cancel beneath. create_form runs the dialog from that layout
 * over its owner, and set_properties then sets the larger fonts and the cancel button.
 */
#include "board/set_scroll_jump_size_form_base.h"

namespace {

// Each zoom level's group: its box and its six option buttons, two columns of three. In
// the third group the button numbered fifth shows "20" and the sixth "10"; every group
// shows them in the order 2 to 20.
const wres::Dialog ID_set_scroll_jump_size_form{
    "ID_set_scroll_jump_size_form", "Set Scroll Jump Size ", "8.MS Sans Serif.Bold", 0, 0, 252, 168,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label,
         "The scroll jump size is a meausure of how many hexes (or squares) the map screen will move when "
         "clicking inside the scroll bar (not the scroll arrows).          Normally, the jump size will be "
         "greatest for Zoom 1 - since more hexes/squares fit on the map screen, and a higher jump value "
         "allows for faster scrolling..",
         10, 9, 232, 52},
        {102, wres::Frame, "", 5, 4, 242, 62, wres::Etched},
        {103, wres::GroupBox, " Zoom 1 ", 5, 72, 78, 64},
        {104, wres::GroupBox, " Zoom 2 ", 87, 72, 78, 64},
        {105, wres::GroupBox, " Zoom 3 ", 169, 72, 78, 64},
        {106, wres::OptionButton, "2", 14, 86, 28, 12, wres::TabStop | wres::Group},
        {107, wres::OptionButton, "4", 14, 101, 28, 12},
        {108, wres::OptionButton, "6", 14, 116, 28, 12},
        {109, wres::OptionButton, "8", 48, 86, 28, 12},
        {110, wres::OptionButton, "10", 48, 101, 28, 12},
        {111, wres::OptionButton, "20", 48, 116, 28, 12},
        {112, wres::OptionButton, "2", 96, 86, 28, 12, wres::TabStop | wres::Group},
        {113, wres::OptionButton, "4", 96, 101, 28, 12},
        {114, wres::OptionButton, "6", 96, 116, 28, 12},
        {115, wres::OptionButton, "8", 130, 86, 28, 12},
        {116, wres::OptionButton, "10", 130, 101, 28, 12},
        {117, wres::OptionButton, "20", 130, 116, 28, 12},
        {118, wres::OptionButton, "2", 178, 86, 28, 12, wres::TabStop | wres::Group},
        {119, wres::OptionButton, "4", 178, 101, 28, 12},
        {120, wres::OptionButton, "6", 178, 116, 28, 12},
        {121, wres::OptionButton, "8", 212, 86, 28, 12},
        {122, wres::OptionButton, "20", 212, 116, 28, 12},
        {123, wres::OptionButton, "10", 212, 101, 28, 12},
        {124, wres::CommandButton, "OK", 46, 144, 64, 18, wres::TabStop | wres::Default | wres::Group},
        {125, wres::CommandButton, "Cancel", 142, 144, 64, 18, wres::TabStop},
    }};

}  // namespace

// Returns what run_from reports. The chosen jumps are read back by the derived form's ok_click,
// not here.
bool __set_scroll_jump_size_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_scroll_jump_size_form, owner);
}

void __set_scroll_jump_size_form_Base::set_properties() {
  // The group titles, OK and Cancel take larger bold fonts than the dialog's own 8-point one.
  for (WGroupBox* box : {groupb_1, groupb_2, groupb_3}) box->set_font("10.MS Sans Serif.Bold");
  ok->set_font("12.MS Sans Serif.Bold");
  cancel->set_font("12.MS Sans Serif.Bold");
  // Cancel becomes the dialog's cancel button. Its click handler, wired in the derived form,
  // closes without changing any jump.
  set_cancel_button(cancel);
}
