/*
 * Describes the combat summary dialog as a resource: two group boxes of eight check boxes each, a
 * note, and OK and Cancel buttons. create_form runs the dialog, and set_properties sets the fonts
 * and makes Cancel the cancel button.
 */
#include "play/set_combat_sum_vals_form_base.h"

namespace {

// Each group box holds its eight slots from top to bottom, slot 0 at the top.
wres::Control slot_box(int id, int column, int slot) {
  // For example, column 1, slot 3 lies at x = 15 + 130 = 145 and y = 19 + 14 × 3 = 61.
  return {id, wres::CheckBox, "", 15 + 130 * column, 19 + 14 * slot, 110, 11, wres::TabStop};
}

// From slot 4 on, the ids do not follow slot order: the class column takes 114, 115, 116 and 118,
// and the piece column takes 117, 121, 119 and 120.
const wres::Dialog ID_set_combat_sum_vals_form{
    "ID_set_combat_sum_vals_form", "Set Combat Summay Values", "8.MS Sans Serif.Bold", 0, 0, 266, 179,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {109, wres::GroupBox, " Class Values ", 6, 4, 124, 134},
        slot_box(101, 0, 0), slot_box(102, 0, 1), slot_box(103, 0, 2), slot_box(104, 0, 3),
        slot_box(114, 0, 4), slot_box(115, 0, 5), slot_box(116, 0, 6), slot_box(118, 0, 7),
        {110, wres::GroupBox, " Piece Values ", 136, 4, 124, 134},
        slot_box(105, 1, 0), slot_box(106, 1, 1), slot_box(107, 1, 2), slot_box(108, 1, 3),
        slot_box(117, 1, 4), slot_box(121, 1, 5), slot_box(119, 1, 6), slot_box(120, 1, 7),
        {113, wres::Label, "Note:  If no values are checked, the Combat Summary will not be shown.", 6, 141, 254, 10,
         wres::Center},
        {111, wres::CommandButton, "OK", 40, 155, 80, 18, wres::TabStop | wres::Default},
        {112, wres::CommandButton, "Cancel", 146, 155, 80, 18, wres::TabStop},
    }};

}  // namespace

// There is only one style here, so the resizable-forms preference plays no part.
bool __set_combat_sum_vals_form_Base::create_form(WWindow* owner) { return run_from(ID_set_combat_sum_vals_form, owner); }

void __set_combat_sum_vals_form_Base::set_properties() {
  groupb_1->set_font("10.MS Sans Serif.Bold");
  groupb_2->set_font("10.MS Sans Serif.Bold");
  ok_button->set_font("12.MS Sans Serif.Bold");
  cancel_button->set_font("12.MS Sans Serif.Bold");
  label_1->set_font("8.MS Sans Serif");
  set_cancel_button(cancel_button);
}
