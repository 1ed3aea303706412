/*
 * Builds the dialog that names a new hand and picks its owner: a name text box, an owner combo
 * box, and OK and Cancel. The name is limited to 25 characters, and the two labels and both
 * buttons are shown in bold.
 */
#include "cards/set_hand_owning_player_form_base.h"

namespace {

// Ids 101 and 102 are textb_1 and combo_1, which the derived form fills on creation and reads on
// OK.
const wres::Dialog ID_set_hand_owning_player_form{
    "ID_set_hand_owning_player_form", "Select Name and Player for New Hand", "8.MS Sans Serif", 0, 0, 200, 84,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {108, wres::Frame, "", 4, 4, 192, 54, wres::Etched},
        {106, wres::PictureBox, "#144", 10, 10, 24, 24, 0},
        {105, wres::Label, "Hand Name:", 36, 14, 50, 10, wres::Right},
        {101, wres::TextBox, "", 90, 12, 100, 12, wres::TabStop | wres::Border | wres::AutoHScroll},
        {107, wres::Label, "Player:", 36, 36, 50, 10, wres::Right},
        {102, wres::ComboBox, "", 90, 34, 100, 125, wres::TabStop},
        {103, wres::CommandButton, "OK", 40, 63, 55, 16, wres::TabStop | wres::Default},
        {104, wres::CommandButton, "Cancel", 105, 63, 55, 16, wres::TabStop},
    }};

}  // namespace

bool __set_hand_owning_player_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_hand_owning_player_form, owner);
}

void __set_hand_owning_player_form_Base::set_properties() {
  textb_1->set_max_length(25);
  for (WWindow* w : std::initializer_list<WWindow*>{ok, cancel, label_1, label_2}) w->set_font("8.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}
