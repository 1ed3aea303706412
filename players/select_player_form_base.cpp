/*
 * Describes the player list dialog. A drop-down of players sits on top. Below it on the left is a
 * picture box with the "No Picture Selected" label laid over its middle. The four buttons are on
 * the right, and Done is the default button.
 */
#include "players/select_player_form_base.h"

namespace {

const wres::Dialog ID_select_player_form{
    "ID_select_player_form", "Select Player", "8.MS Sans Serif", 0, 0, 262, 156,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {108, wres::Frame, "", 6, 6, 250, 30, wres::Etched},
        {109, wres::Frame, "", 6, 42, 130, 108, wres::Etched},
        {110, wres::Frame, "", 142, 42, 114, 108, wres::Etched},
        {101, wres::ComboBox, "", 14, 14, 234, 100, wres::TabStop | wres::DropList},
        {102, wres::PictureBox, "", 12, 48, 118, 96, 0},
        {103, wres::Label, "No  Picture  Selected", 12, 88, 118, 16, wres::Center},
        {104, wres::CommandButton, "Edit Selected Player's Info", 149, 50, 100, 20, wres::TabStop, {},
         "Edit the name, password, picture and hidden-piece options of the selected player"},
        {105, wres::CommandButton, "Add A New Player Now", 149, 74, 100, 20, wres::TabStop, {},
         "Make a new player"},
        {106, wres::CommandButton, "Delete Selected  Player ", 149, 98, 100, 20, wres::TabStop, {},
         "Remove the selected player from the game"},
        {107, wres::CommandButton, "Done", 149, 124, 100, 20, wres::TabStop | wres::Default},
    }};

}  // namespace

bool __select_player_form_Base::create_form(WWindow* owner) { return run_from(ID_select_player_form, owner); }

void __select_player_form_Base::set_properties() {
  // Greys the label that takes the picture box's place whenever no picture is shown.
  no_pic_label->set_fore_color(WColor(128, 128, 128));
  // The Done button also serves as the dialog's cancel button.
  set_cancel_button(cancel);
}
