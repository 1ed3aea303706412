/*
 * Lays out the deck window as a dialog resource and opens it modeless under its owner, then gives
 * the count label and face-up box larger fonts. Each entry holds a control's id, kind, text or
 * picture resource, position, size and style. The ids match those bound in the base class, and
 * only the four upper picture buttons carry tooltips.
 */
#include "cards/deck_form_base.h"

namespace {

const wres::Dialog ID_deck_form{
    "ID_deck_form", "Card Deck", "8.MS Sans Serif", 0, 0, 232, 150,
    wres::Caption | wres::SysMenu | wres::MinimizeBox,
    {
        {108, wres::Frame, "", 82, 62, 144, 60, wres::Etched},
        {109, wres::Frame, "", 4, 124, 222, 22, wres::Etched},
        {107, wres::Frame, "", 8, 8, 68, 110, wres::Sunken},
        {106, wres::PictureBox, "#143", 84, 6, 24, 24, 0},
        {101, wres::Label, "", 110, 6, 118, 52, 0},
        {102, wres::PictureButton, "#145", 88, 66, 30, 24, wres::TabStop, {}, "Deal cards to one or more hands."},
        {103, wres::PictureButton, "#146", 122, 66, 30, 24, wres::TabStop, {}, "Shuffle cards randomly."},
        {104, wres::PictureButton, "#148", 156, 66, 30, 24, wres::TabStop, {},
         "Place specific cards on the top or bottom of the deck."},
        {105, wres::PictureButton, "#147", 190, 66, 30, 24, wres::TabStop, {},
         "Place the top card onto the table/board."},
        {111, wres::PictureButton, "#149", 88, 94, 30, 24, wres::TabStop},
        {112, wres::PictureButton, "#151", 122, 94, 30, 24, wres::TabStop},
        {113, wres::PictureButton, "#152", 156, 94, 30, 24, wres::TabStop},
        {114, wres::PictureButton, "#150", 190, 94, 30, 24, wres::TabStop},
        {110, wres::CheckBox, "Place cards on board FACE-UP", 10, 128, 212, 14, wres::TabStop},
    }};

}  // namespace

bool __deck_form_Base::create_form(WWindow* owner) { return open_from(ID_deck_form, owner); }

// Fonts are given as size.name.style strings, as the dialog font is.
void __deck_form_Base::set_properties() {
  label_1->set_font("14.Britannic Bold.Bold");
  faceup->set_font("12.Britannic Bold.Bold");
}
