/*
 * Builds the log-on dialog from the resource table below. create_form runs the dialog from
 * ID_log_on_form under the given owner. set_properties then gives the heading label a bold font
 * and both group boxes dark blue text, and makes the Cancel button the dialog's cancel button.
 */
#include "players/log_on_form_base.h"

namespace {

// The numbers 101 to 109 are the control IDs that the constructor in log_on_form_base.h binds to
// its fields, so a control renumbered here must be renumbered there too.
const wres::Dialog ID_log_on_form{
    "ID_log_on_form", "Player Selection and Initial Log-In", "8.MS Sans Serif", 0, 0, 330, 176,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "", 10, 6, 310, 26, wres::Center},
        {108, wres::GroupBox, " 1. Select Player ", 6, 36, 318, 84, 0},
        {102, wres::ComboBox, "", 16, 54, 190, 100, wres::TabStop | wres::DropList},
        {103, wres::PictureBox, "", 222, 46, 94, 68, wres::Sunken},
        {109, wres::GroupBox, " 2. Log-In ", 6, 124, 318, 46, 0},
        {104, wres::CommandButton, "Log-In Now", 14, 140, 60, 20, wres::TabStop | wres::Default, {},
         "Log-in as the selected player"},
        {105, wres::CommandButton, "  Log-In as a    New Player", 80, 140, 96, 20, wres::TabStop, {},
         "Make a new player and log-in as that player"},
        {106, wres::CommandButton, "     Visitor    No Password", 182, 140, 94, 20, wres::TabStop, {},
         "Look at the game as a visitor, who owns no pieces"},
        {107, wres::CommandButton, "Cancel", 282, 140, 36, 20, wres::TabStop},
    }};

}  // namespace

bool __log_on_form_Base::create_form(WWindow* owner) { return run_from(ID_log_on_form, owner); }

void __log_on_form_Base::set_properties() {
  label_1->set_font("8.MS Sans Serif.Bold");
  for (WGroupBox* group : {groupb_1, groupb_2}) group->set_fore_color(WColor(0, 0, 128));
  set_cancel_button(cancel);
}
