/*
 * Describes the piece-list filter form as a dialog resource and adds the settings the resource
 * cannot hold. Each control entry pairs a numeric ID with a type, caption, position, size and
 * style. The base class's constructor binds its control members by those same IDs, so an ID
 * changed here must be changed there too. create_form runs the dialog from the resource for an
 * owner window, and set_properties adjusts controls at run time.
 */
#include "extras/print_pieces_options_form_base.h"

namespace {

// Group on the first option of each box starts a new set of options, so the Location, Movement and
// Combat boxes each choose independently.
const wres::Dialog ID_print_pieces_options_form{
    "ID_print_pieces_options_form", "Options for Printing the Piece List ", "8.MS Sans Serif", 0, 0, 252, 172,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {113, wres::GroupBox, " Location ", 5, 4, 118, 58},
        {103, wres::OptionButton, "All locations", 12, 16, 104, 12, wres::TabStop | wres::Group},
        {104, wres::OptionButton, "In pools only", 12, 30, 104, 12},
        {105, wres::OptionButton, "On board only", 12, 44, 104, 12},
        {114, wres::GroupBox, " Movement ", 129, 4, 118, 58},
        {106, wres::OptionButton, "Moved", 136, 16, 104, 12, wres::TabStop | wres::Group},
        {107, wres::OptionButton, "All move statuses", 136, 30, 104, 12},
        {108, wres::OptionButton, "Have not moved", 136, 44, 104, 12},
        {116, wres::GroupBox, " Combat ", 5, 66, 118, 58},
        {110, wres::OptionButton, "Attacked/defended", 12, 78, 104, 12, wres::TabStop | wres::Group},
        {111, wres::OptionButton, "All combat statuses", 12, 92, 104, 12},
        {112, wres::OptionButton, "Have not attacked/defended", 12, 106, 108, 12},
        {115, wres::GroupBox, " Player ", 129, 66, 118, 58},
        {109, wres::ComboBox, "", 136, 84, 104, 80, wres::TabStop | wres::DropList | wres::Group},
        {117, wres::Label, "NOTE:  Only known enemy pieces will be listed (hidden pieces remain hidden).", 8, 130,
         236, 18},
        {102, wres::CommandButton, "OK", 50, 152, 60, 16, wres::TabStop | wres::Default | wres::Group},
        {101, wres::CommandButton, "Cancel", 142, 152, 60, 16, wres::TabStop},
    }};

}  // namespace

bool __print_pieces_options_form_Base::create_form(WWindow* owner) {
  return run_from(ID_print_pieces_options_form, owner);
}

void __print_pieces_options_form_Base::set_properties() {
  set_cancel_button(cancel);
  player->set_text_limit(25);
  label_1->set_font("8.MS Sans Serif.Bold");
}
