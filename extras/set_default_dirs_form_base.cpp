/*
 * Holds the default folders dialog's layout as a resource table and opens the dialog from it. Each
 * control's number here must match the number bind_controls in the header gives to a member
 * pointer. The text boxes 101, 109, 107, 103 and 105 run top to bottom as pictures, sounds, saved
 * games, player pictures and video. Each box's Change button has the next number up.
 */
#include "extras/set_default_dirs_form_base.h"

namespace {

// Positions and sizes are in dialog units: the form is 262 by 212, and each group box sits 32
// units below the one above it, at 34, 66, 98, 130 and 162.
const wres::Dialog ID_set_default_dirs_form{
    "ID_set_default_dirs_form", "Default Directories (Folders)", "8.MS Sans Serif", 0, 0, 262, 212,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {120, wres::Frame, "", 5, 4, 252, 26, wres::Etched},
        {119, wres::Label,
         "Set default folders by either typing in the new path name, or clicking the 'Change' button. ", 10, 8, 242,
         18},
        {111, wres::GroupBox, "  Pictures  ", 5, 34, 252, 30},
        {101, wres::TextBox, "", 12, 46, 180, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {102, wres::CommandButton, "Change", 198, 45, 52, 15, wres::TabStop},
        {112, wres::GroupBox, "  Sounds  ", 5, 66, 252, 30},
        {109, wres::TextBox, "", 12, 78, 180, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {110, wres::CommandButton, "Change", 198, 77, 52, 15, wres::TabStop},
        {115, wres::GroupBox, "  Saved Games  ", 5, 98, 252, 30},
        {107, wres::TextBox, "", 12, 110, 180, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {108, wres::CommandButton, "Change", 198, 109, 52, 15, wres::TabStop},
        {114, wres::GroupBox, "  Player 'Pictures'  ", 5, 130, 252, 30},
        {103, wres::TextBox, "", 12, 142, 180, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {104, wres::CommandButton, "Change", 198, 141, 52, 15, wres::TabStop},
        {113, wres::GroupBox, "  Video  ", 5, 162, 252, 30},
        {105, wres::TextBox, "", 12, 174, 180, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {106, wres::CommandButton, "Change", 198, 173, 52, 15, wres::TabStop},
        {116, wres::CommandButton, "OK", 60, 194, 60, 15, wres::TabStop | wres::Default},
        {117, wres::CommandButton, "Cancel", 142, 194, 60, 15, wres::TabStop},
    }};

}  // namespace

bool __set_default_dirs_form_Base::create_form(WWindow* owner) { return run_from(ID_set_default_dirs_form, owner); }

// Makes the bound cancel control the dialog's cancel button.
void __set_default_dirs_form_Base::set_properties() { set_cancel_button(cancel); }
