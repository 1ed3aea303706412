/*
 * Lays out the pool-order dialog as a resource and passes it to the shared reorder form through
 * the constructor. set_properties then gives three of its controls bold fonts.
 */
#include "play/reorder_pools_form_base.h"

namespace {

// This form has a single fixed-frame style: it has no SizingFrame and no resize rules, unlike the
// removal form.
const wres::Dialog ID_reorder_pools_form{
    "ID_reorder_pools_form", "Adjust Force Pool Display Order", "8.MS Sans Serif", 0, 0, 300, 168,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {106, wres::Frame, "", 250, 18, 43, 70, wres::Etched},
        {105, wres::Label, "Select pool to move:", 8, 4, 200, 12, 0},
        {101, wres::ListBox, "", 8, 18, 235, 144, wres::TabStop | wres::Border},
        {103, wres::PictureButton, "#164", 258, 26, 27, 24, 0, {}, "Move the selected pool up"},
        {104, wres::PictureButton, "#163", 258, 56, 27, 24, 0, {}, "Move the selected pool down"},
        {109, wres::Label, "Hold Buttons Down For Faster Scroll", 248, 94, 48, 36, wres::Center},
        {102, wres::CommandButton, "Done", 250, 142, 45, 20, wres::TabStop | wres::Default},
    }};

}  // namespace

__reorder_pools_form_Base::__reorder_pools_form_Base() : reorder_form(ID_reorder_pools_form, nullptr) {}

// Runs on the controls the shared reorder form provides, and only changes their fonts.
void __reorder_pools_form_Base::set_properties() {
  done_button->set_font("12.MS Sans Serif.Bold");
  label_1->set_font("10.MS Sans Serif.Bold");
  label_2->set_font("8.MS Sans Serif.Bold");
}
