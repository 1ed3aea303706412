/*
 * Holds the alliances dialog's layout as a table of controls keyed by resource id and runs it
 * under an owner. set_properties then colours the note and the two group boxes and makes Done the
 * cancel button. The ids in the table are the ones the base class's constructor binds to its
 * control pointers, so an id changed here must change there as well.
 */
#include "players/allies_form_base.h"

namespace {

const wres::Dialog ID_allies_form{
    "ID_allies_form", "Set Player Alliances", "8.MS Sans Serif", 0, 0, 300, 232,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::ComboBox, "", 14, 22, 190, 120, wres::TabStop | wres::DropList},
        {102, wres::ListBox, "", 8, 79, 138, 82, wres::TabStop | wres::Border},
        {103, wres::ListBox, "", 158, 79, 130, 82, wres::TabStop | wres::Border},
        {104, wres::Label, "This Player is Currently Allied With:", 8, 68, 138, 9, 0},
        {105, wres::Label, "(Double click to de-select)", 8, 163, 138, 9, wres::Center},
        {106, wres::Label, "(Double click to select)", 158, 163, 130, 9, wres::Center},
        {107, wres::GroupBox, "Select Player", 6, 4, 288, 58, 0},
        {108, wres::GroupBox, "Add Players to Alliance", 152, 65, 142, 111, 0},
        {109, wres::Frame, "", 218, 12, 68, 46, wres::Etched},
        {110, wres::Frame, "", 8, 178, 68, 50, wres::Etched},
        {111, wres::PictureBox, "", 220, 14, 64, 42, 0},
        {112, wres::PictureBox, "", 10, 180, 64, 46, 0},
        {113, wres::Label,
         "NOTE:  Alliances are used only to reveal hidden pieces on the board.  Hidden pieces in force pools "
         "always stay hidden from everyone but their owner, allies included.",
         82, 180, 146, 46, 0},
        {114, wres::CommandButton, "Done", 234, 208, 60, 18, wres::TabStop | wres::Default},
    }};

}  // namespace

// Builds the dialog from ID_allies_form with owner as its parent and returns what run_from
// reports.
bool __allies_form_Base::create_form(WWindow* owner) { return run_from(ID_allies_form, owner); }

void __allies_form_Base::set_properties() {
  // label_2 is the note about hidden pieces (id 113); groupb_1 and groupb_2 are the Select Player
  // and Add Players to Alliance boxes.
  label_2->set_fore_color(WColor(0, 0, 128));
  for (WGroupBox* group : {groupb_1, groupb_2}) group->set_fore_color(WColor(128, 0, 0));
  // Done is also the cancel button: the form has nothing to undo, since each alliance is written
  // to the matrix as it is made.
  set_cancel_button(cb_4);
}
