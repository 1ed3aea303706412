/*
 * Holds the game import form's dialog template and its starting settings. List box 119 covers the
 * same area as the two option groups and is hidden when the form is created. set_properties
 * colours the source label and the group headings. It preselects keeping symbols and converting
 * links, to match the defaults of game_import_options. It ties the up-down to the symbol start box
 * with a range of 0 to 9999 and makes Cancel the cancel button.
 */
#include "convert/import_from_another_game_form_base.h"

namespace {

// The option buttons' member names do not follow the IDs: 105 binds optb_4, 106 optb_2, 113 optb_8
// and 115 optb_7.
const wres::Dialog ID_import_from_another_game_form{
    "ID_import_from_another_game_form", "Import Class and Piece Data From Another Game File", "8.MS Sans Serif", 0, 0,
    300, 236, wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "No Source File Selected", 6, 6, 288, 10, 0},
        {102, wres::CommandButton, "Change Source Game File", 6, 18, 110, 14, wres::TabStop},
        {103, wres::GroupBox, "Class Importing Options", 6, 38, 288, 76, 0},
        {104, wres::OptionButton, "Do Not Import Any Classes", 14, 53, 200, 11, wres::TabStop | wres::Group},
        {105, wres::OptionButton, "Re-Set All Symbol Numbers to Default (Zero)", 14, 65, 200, 11, wres::TabStop},
        {106, wres::OptionButton, "Keep Symbol Numbers Unchanged From Old Set.", 14, 77, 200, 11, wres::TabStop},
        {107, wres::OptionButton, "Symbol Numbers Start At:", 14, 89, 110, 11, wres::TabStop},
        {108, wres::TextBox, "0", 126, 88, 30, 12, wres::TabStop | wres::Border | wres::Right},
        {109, wres::UpDown, "", 156, 88, 10, 12, 0},
        {110, wres::CommandButton, "Show Symbols", 214, 86, 70, 14, wres::TabStop},
        {111, wres::GroupBox, "Piece Importing Options", 6, 118, 288, 64, 0},
        {112, wres::OptionButton, "Do Not Import Any Pieces", 14, 133, 270, 11, wres::TabStop | wres::Group},
        {113, wres::OptionButton, "Re-Set All Piece Class Links to Default (Zero)", 14, 145, 270, 11, wres::TabStop},
        {114, wres::OptionButton, "Keep Class Link Vales Unchanged From Old Set.", 14, 157, 270, 11, wres::TabStop},
        {115, wres::OptionButton, "Convert Classs Links to New Order After Classes Imported.", 14, 169, 270, 11,
         wres::TabStop},
        {116, wres::Label,
         "Note:  Classes and symbols are based on a 'zero index', i.e., the first symbol is number 0, the second is 1, "
         "etc.",
         6, 186, 288, 20, 0},
        {117, wres::CommandButton, "Import Now", 70, 212, 70, 16, wres::TabStop | wres::Default},
        {118, wres::CommandButton, "Cancel", 160, 212, 70, 16, wres::TabStop},
        {119, wres::ListBox, "", 6, 38, 288, 144, wres::Border},
    }};

}  // namespace

bool __import_from_another_game_form_Base::create_form(WWindow* owner) {
  return run_from(ID_import_from_another_game_form, owner);
}

void __import_from_another_game_form_Base::set_properties() {
  label_1->set_fore_color(WColor(0, 0, 128));
  groupb_1->set_font("8.MS Sans Serif.Bold");
  groupb_1->set_fore_color(WColor(0, 0, 255));
  groupb_2->set_font("8.MS Sans Serif.Bold");
  groupb_2->set_fore_color(WColor(255, 0, 0));
  // optb_2 is Keep Symbol Numbers and optb_7 is Convert Class Links.
  optb_2->set_checked(true);
  optb_7->set_checked(true);
  updown_1->set_buddy(textb_1);
  // The symbol start comes from the up-down's position, so it is held between 0 and 9999.
  updown_1->set_range(0, 9999);
  set_cancel_button(cancel);
}
