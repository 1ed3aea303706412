/*
 * Holds the dialog templates for the three stack-definition forms and the code that runs them: the
 * definition editor, the picker of an existing definition to edit or delete, and the priority
 * reorder list. Each template lists its controls by id, kind, caption, position, size and style
 * flags, and some buttons also carry a tooltip. The header's classes bind their member pointers to
 * these same ids, so an id changed here must also be changed there. Each create_form passes its
 * template and owner to run_from. Each set_properties sets the fonts, colours, limits and ranges
 * that the templates do not carry.
 */
#include "board/stack_def_forms_base.h"

namespace {

// Editor layout: the bottom buttons are 101 Done (bound as cancel), 102 Save and 103 Save/Exit,
// which is the default. Ids 112–114 are the per-zoom minimum text boxes, each paired with the
// up-down beside it (116–118). Ids 128 and 129 are hidden list boxes, and only 128 sorts its rows.
const wres::Dialog ID_edit_stack_symbols_form{
    "ID_edit_stack_symbols_form", "Stack Definitions", "8.MS Sans Serif", 0, 0, 295, 259,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::CommandButton, "Done", 203, 238, 80, 17, wres::TabStop, {},
         "Exit without saving the current definition."},
        {102, wres::CommandButton, "Save", 12, 238, 80, 17, wres::TabStop, {},
         "Save the current definition and continue editing."},
        {103, wres::CommandButton, "Save/Exit", 107, 238, 80, 17, wres::TabStop | wres::Default, {},
         "Save the current defintion and close the form."},
        {104, wres::GroupBox, " Stack Symbol ", 5, 26, 285, 60, 0},
        {105, wres::GroupBox, " Required Piece ", 5, 90, 285, 62, 0},
        {106, wres::Label, "The symbol displayed on the map.", 12, 37, 170, 9, 0},
        {107, wres::Label, "This (class) type MUST be in the stack", 12, 101, 170, 9, 0},
        {108, wres::GroupBox, " Pieces in Stack ", 5, 156, 140, 62, 0},
        {109, wres::GroupBox, " Owning Player ", 150, 156, 140, 62, 0},
        {110, wres::Label, "The stack must include at least this many pieces (per zoom level):", 12, 167, 128, 18, 0},
        {111, wres::Label,
         "A Stack is a single symbol which represents more than one piece on the map when there is not enough "
         "space to display all of the symbols.",
         5, 4, 285, 19, wres::Center},
        {112, wres::TextBox, "2", 14, 198, 15, 13, wres::TabStop | wres::Border | wres::Center},
        {113, wres::TextBox, "2", 56, 198, 15, 13, wres::TabStop | wres::Border | wres::Center},
        {114, wres::TextBox, "2", 98, 198, 15, 13, wres::TabStop | wres::Border | wres::Center},
        {115, wres::Label, "Zoom 1   Zoom 2   Zoom 3", 12, 187, 128, 9, 0},
        {116, wres::UpDown, "", 29, 198, 9, 13, wres::Wrap},
        {117, wres::UpDown, "", 71, 198, 9, 13, wres::Wrap},
        {118, wres::UpDown, "", 113, 198, 9, 13, wres::Wrap},
        {119, wres::Label, "Only this player's pieces will be included in the stack:", 157, 167, 128, 18, 0},
        {120, wres::ComboBox, "", 12, 48, 170, 120, wres::TabStop | wres::AutoHScroll},
        {121, wres::ComboBox, "", 12, 112, 170, 120, wres::TabStop | wres::AutoHScroll},
        {122, wres::ComboBox, "", 157, 192, 128, 100, wres::TabStop | wres::AutoHScroll},
        {123, wres::PictureBox, "", 218, 34, 66, 48, wres::Sunken},
        {124, wres::PictureBox, "", 218, 99, 66, 48, wres::Sunken},
        {125, wres::CheckBox, "No type required - use this stack as the player's default.", 12, 130, 203, 18,
         wres::TabStop},
        {126, wres::CommandButton, "Pick One", 12, 65, 82, 17, wres::TabStop, {},
         "Clear (delete) this stack definition or Pick an existing definition to edit/delete."},
        {127, wres::CommandButton, "Sort", 100, 65, 82, 17, wres::TabStop, {}, "Sort Existing Stack Definitions"},
        {128, wres::ListBox, "", 0, 0, 10, 10, wres::Sort | wres::Hidden},
        {129, wres::ListBox, "", 0, 0, 10, 10, wres::Hidden},
        {130, wres::Label, "Note:  To 'delete' stack symbols, use the 'Clear' button.  When finished, click 'Done'.",
         5, 221, 285, 10, wres::Center},
    }};

// Picker layout: 101 is a drop-down-only list of the symbol's definitions, with an empty label
// (105) and a picture box (106) beside it. Edit is the default button, and 109 is bound as cancel.
const wres::Dialog ID_get_stack_def_to_edit_form{
    "ID_get_stack_def_to_edit_form", "Select Stack Definition To Edit", "8.MS Sans Serif", 0, 0, 279, 150,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::ComboBox, "", 14, 36, 251, 80, wres::TabStop | wres::DropList},
        {102, wres::Label,
         "Click on the down arrow and select one of the existing stack defintions for this symbol to Edit or Delete.",
         14, 12, 251, 19, 0},
        {103, wres::CommandButton, "Edit", 14, 78, 76, 16, wres::TabStop | wres::Default, {},
         "Edit the selected stack definition"},
        {104, wres::CommandButton, "Delete", 98, 78, 76, 16, wres::TabStop, {}, "Delete the selected stack definition"},
        {105, wres::Label, "", 14, 56, 160, 10, 0},
        {106, wres::PictureBox, "", 188, 56, 77, 60, wres::Sunken},
        {107, wres::Frame, "", 5, 5, 269, 140, wres::Etched},
        {108, wres::CommandButton, "Delete All", 14, 100, 76, 16, wres::TabStop, {},
         "Delete all definitions for this symbol"},
        {109, wres::CommandButton, "Cancel", 98, 100, 76, 16, wres::TabStop},
    }};

// Reorder layout: 101 is the definition list, 103 and 104 are picture buttons whose captions give
// their images by resource number, and 102 Done is the default button.
const wres::Dialog ID_reorder_stack_defs_form{
    "ID_reorder_stack_defs_form", "Adjust Stack Symbol Priority Order", "8.MS Sans Serif", 0, 0, 363, 168,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::ListBox, "", 8, 18, 298, 144, wres::TabStop | wres::Border},
        {102, wres::CommandButton, "Done", 312, 145, 45, 16, wres::TabStop | wres::Default},
        {103, wres::PictureButton, "#164", 321, 26, 27, 24, 0},
        {104, wres::PictureButton, "#163", 321, 56, 27, 24, 0},
        {105, wres::Label, "Select stack definition to move:", 8, 6, 200, 10, 0},
        {106, wres::Frame, "", 313, 18, 43, 70, wres::Etched},
        {109, wres::Label, "Hold Buttons Down For Faster Scroll", 311, 94, 48, 36, wres::Center},
    }};

}  // namespace

// Returns run_from's result for the editor template and the given owner.
bool __edit_stack_symbols_form_Base::create_form(WWindow* owner) { return run_from(ID_edit_stack_symbols_form, owner); }

void __edit_stack_symbols_form_Base::set_properties() {
  // The five command buttons share one bold face, larger than the dialog's 8-point font.
  for (WCommandButton* button : {cancel, save, save_and_exit, pick_stack, sort_button})
    button->set_font("12.MS Sans Serif.Bold");
  // Each group box caption is drawn in red on the tooltip background colour.
  for (WGroupBox* group : {groupb_1, groupb_2, groupb_3, groupb_4}) {
    group->set_back_color(tool_tip_background);
    group->set_fore_color(WColor(255, 0, 0));
  }
  // label_4 is the centred explanation at the top of the form (id 111); it is set bold and navy.
  label_4->set_font("8.MS Sans Serif.Bold");
  label_4->set_fore_color(WColor(0, 0, 128));
  textb_1->set_max_length(1);
  textb_2->set_max_length(2);
  textb_3->set_max_length(1);
  // Each up-down is paired with the text box to its left, held to 2..6 and started at 2, which
  // matches the boxes' template text. With the template's Wrap style, stepping past 6 comes back
  // to 2.
  WUpDown* updowns[] = {updown_1, updown_2, updown_3};
  WTextBox* buddies[] = {textb_1, textb_2, textb_3};
  for (int i = 0; i < 3; ++i) {
    updowns[i]->set_buddy(buddies[i]);
    updowns[i]->set_range(2, 6);
    updowns[i]->set_position(2);
  }
  // Typed text is capped at 300 characters for the stack symbol box and 30 for the class and
  // player boxes.
  stackbox->set_text_limit(300);
  classbox->set_text_limit(30);
  playerbox->set_text_limit(30);
  // Done, bound here as cancel, serves as the dialog's cancel button; its tooltip says it exits
  // without saving.
  set_cancel_button(cancel);
}

bool __get_stack_def_to_edit_form_Base::create_form(WWindow* owner) {
  return run_from(ID_get_stack_def_to_edit_form, owner);
}

void __get_stack_def_to_edit_form_Base::set_properties() {
  // The drop-down list of definitions gets the tooltip background with dark red text.
  stkbox->set_back_color(tool_tip_background);
  stkbox->set_fore_color(WColor(128, 0, 0));
  set_cancel_button(cancel);
}

// Passes the reorder template and kept_row unchanged to the shared reorder_form constructor.
__reorder_stack_defs_form_Base::__reorder_stack_defs_form_Base(int* kept_row)
    : reorder_form(ID_reorder_stack_defs_form, kept_row) {}

// Only the instruction label is recoloured, to blue.
void __reorder_stack_defs_form_Base::set_properties() { label_1->set_fore_color(WColor(0, 0, 255)); }
