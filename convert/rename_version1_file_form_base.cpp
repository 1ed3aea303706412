/*
 * Describes the naming dialog as a resource table and builds it from that table. create_form runs
 * the dialog from the table, and set_properties then sets the fonts and the edit box's length
 * limit.
 */
#include "convert/rename_version1_file_form_base.h"

namespace {

// Control ids 101 to 104 are the ones the base class's constructor binds to label_1, name_to_edit,
// ok_button and label_2, so an id changed here must change there too.
const wres::Dialog ID_RenameVersion1FileForm{
    "ID_RenameVersion1FileForm", "Convert Version 1 File", "8.MS Sans Serif.Bold", 0, 0, 230, 92,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "VXO version 1 files should be renamed from 'xx' to an appropriate game name for easy identification.",
         8, 6, 214, 20, 0},
        {102, wres::TextBox, "", 8, 30, 150, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {103, wres::CommandButton, "OK", 166, 28, 56, 17, wres::TabStop | wres::Default},
        {104, wres::Label,
         "The name can contain letters, numbers, dashes, brackets and underscores.  It can NOT include periods, commas, "
         "or other characters invalid in a standard DOS/Windows file name.",
         8, 54, 214, 32, 0},
    }};

}  // namespace

bool __RenameVersion1FileForm_Base::create_form(WWindow* owner) { return run_from(ID_RenameVersion1FileForm, owner); }

void __RenameVersion1FileForm_Base::set_properties() {
  set_font("8.MS Sans Serif.Bold");
  ok_button->set_font("12.MS Sans Serif.Bold");
  name_to_edit->set_max_length(40);
}
