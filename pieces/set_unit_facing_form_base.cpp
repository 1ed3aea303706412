/*
 * Lays out the facing form as a fixed-frame dialog table and opens it through run_from.
 * set_properties then gives both buttons a larger bold font and makes cb_1 the cancel button.
 * Controls are matched to members by the numeric ids that the header's constructor binds, so an id
 * changed in this table must change there as well.
 */
#include "pieces/set_unit_facing_form_base.h"

namespace {

// The picture (frame_1) is made 200 by 200 pixels when the form opens; the table gives
// it about that size in the form's font.
const wres::Dialog ID_set_unit_facing_form{
    "ID_set_unit_facing_form", "Set Piece Facing", "10.MS Sans Serif.Bold", 0, 0, 236, 130,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {103, wres::Frame, "", 4, 18, 118, 108, wres::Etched},
        {104, wres::Frame, "", 128, 18, 104, 34, wres::Etched},
        {105, wres::Frame, "", 128, 56, 104, 34, wres::Etched},
        {106, wres::Frame, "", 128, 96, 104, 30, wres::Etched},
        {107, wres::Frame, "", 4, 14, 228, 1, wres::Etched},
        {102, wres::Frame, "", 8, 22, 110, 100, 0},
        {108, wres::Label, "Click on new facing direction:", 4, 2, 228, 11, 0},
        {109, wres::Label, "", 132, 22, 96, 26, 0},
        {110, wres::Label, "", 132, 60, 96, 26, 0},
        {111, wres::CommandButton, "OK", 132, 102, 46, 18, wres::TabStop | wres::Default},
        {112, wres::CommandButton, "Cancel", 182, 102, 46, 18, wres::TabStop},
    }};

}  // namespace

// The result of run_from is returned unchanged.
bool __set_unit_facing_form_Base::create_form(WWindow* owner) { return run_from(ID_set_unit_facing_form, owner); }

void __set_unit_facing_form_Base::set_properties() {
  ok->set_font("12.MS Sans Serif.Bold");
  cb_1->set_font("12.MS Sans Serif.Bold");
  set_cancel_button(cb_1);
}
