/*
 * Holds the class import form's dialog template and its starting settings. The template's control
 * IDs, 101 to 114, are the numbers the base constructor binds to its members. set_properties makes
 * the file name box read-only and limits the delimiter box, preset to a comma, to one character.
 * It preselects Delimited and Append and makes Cancel the cancel button.
 */
#include "convert/import_form_base.h"

namespace {

const wres::Dialog ID_import_form{
    "ID_import_form", "Import Class Definitions From File", "8.MS Sans Serif.Bold", 0, 0, 276, 176,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::GroupBox, " File To Import ", 6, 4, 264, 46, 0},
        {102, wres::TextBox, "No File Selected", 12, 16, 252, 12, wres::Border | wres::AutoHScroll},
        {103, wres::CommandButton, "Select/Change File", 12, 32, 90, 14, wres::TabStop, {},
         "Select or change the file to import."},
        {104, wres::GroupBox, " File Format Type ", 6, 54, 192, 44, 0},
        {105, wres::OptionButton, "Delimited:  separating character = ", 12, 66, 150, 12, wres::TabStop | wres::Group},
        {106, wres::TextBox, ",", 164, 65, 16, 12, wres::TabStop | wres::Border | wres::Center},
        {107, wres::OptionButton, "Fixed Field Lengths", 12, 82, 150, 12, wres::TabStop},
        {108, wres::GroupBox, " Operation ", 6, 102, 264, 44, 0},
        {109, wres::OptionButton, "Append to end of existing list.", 12, 114, 250, 12, wres::TabStop | wres::Group},
        {110, wres::OptionButton, "Replace existing class list definitions", 12, 130, 250, 12, wres::TabStop},
        {111, wres::CommandButton, "OK", 60, 152, 64, 18, wres::TabStop | wres::Default, {}, "Begin Import/Conversion"},
        {112, wres::CommandButton, "Cancel", 152, 152, 64, 18, wres::TabStop},
        {113, wres::Frame, "", 214, 60, 40, 34, wres::Etched},
        {114, wres::PictureBox, "#115", 224, 67, 20, 20, 0},
    }};

}  // namespace

// Runs the dialog from the template with owner as its owner and returns run_from's result.
bool __import_form_Base::create_form(WWindow* owner) { return run_from(ID_import_form, owner); }

void __import_form_Base::set_properties() {
  textb_1->set_read_only(true);
  // One character matches ok_click, which reads only the first.
  textb_2->set_max_length(1);
  delimited->set_checked(true);
  append->set_checked(true);
  ok->set_font("12.MS Sans Serif.Bold");
  cancel->set_font("12.MS Sans Serif.Bold");
  // With Cancel as the cancel button, closing the dialog that way reaches cancel_click.
  set_cancel_button(cancel);
}
