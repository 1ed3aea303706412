/*
 * Lays out the hand window and gives its controls their fonts and colors. The layout is a 290 by
 * 196 captioned window with a minimize box: a frame across the top holds the prompt, a frame on
 * the left holds the card list, and a frame on the right holds nine picture buttons in a
 * three-by-three grid, each with its tool tip as its last field. The face-up check box sits below.
 * create_form opens the window from this layout, and set_properties styles it.
 */
#include "cards/card_hand_form_base.h"

#include "cards/card_list_colors.h"

namespace {

// Each entry gives the control's id, kind, text, left, top, width and height, then its style. The
// ids are the ones the base class binds its members to, so an id changed here must also change
// there.
const wres::Dialog ID_card_hand_form{
    "ID_card_hand_form", "Card Hand", "8.MS Sans Serif", 0, 0, 290, 196,
    wres::Caption | wres::SysMenu | wres::MinimizeBox,
    {
        {113, wres::Frame, "", 4, 4, 282, 32, wres::Etched},
        {114, wres::Frame, "", 4, 40, 160, 132, wres::Etched},
        {115, wres::Frame, "", 168, 40, 118, 132, wres::Etched},
        {102, wres::Label, "Double-Click to place a card on the board; or select a card for action:", 8, 7, 274, 26,
         wres::Center},
        {101, wres::ListBox, "", 8, 44, 152, 124, wres::TabStop | wres::Border},
        {108, wres::PictureButton, "#154", 176, 50, 30, 24, wres::TabStop, {}, "Play a card to the board/table."},
        {104, wres::PictureButton, "#155", 212, 50, 30, 24, wres::TabStop, {}, "Return a card to a deck."},
        {105, wres::PictureButton, "#158", 248, 50, 30, 24, wres::TabStop, {}, "Take cards from a deck."},
        {107, wres::PictureButton, "#153", 176, 92, 30, 24, wres::TabStop, {}, "Give a card to another hand."},
        {109, wres::PictureButton, "#157", 212, 92, 30, 24, wres::TabStop, {}, "Take cards from another hand."},
        {106, wres::PictureButton, "#156", 248, 92, 30, 24, wres::TabStop, {}, "Sort cards in the hand."},
        {110, wres::PictureButton, "#159", 176, 134, 30, 24, wres::TabStop, {}, "Rename this hand."},
        {112, wres::PictureButton, "#151", 212, 134, 30, 24, wres::TabStop, {}, "Pick up all cards on the table/board."},
        {111, wres::PictureButton, "#149", 248, 134, 30, 24, wres::TabStop, {},
         "Permanently remove the cards in this hand from the game."},
        {103, wres::CheckBox, "Place cards on board FACE-UP", 8, 177, 278, 14, wres::TabStop},
    }};

}  // namespace

bool __card_hand_form_Base::create_form(WWindow* owner) { return open_from(ID_card_hand_form, owner); }

void __card_hand_form_Base::set_properties() {
  // The list uses the card windows' navy ink on the tool-tip background, the same colors as the
  // hand list in the card lists form.
  cardlist->set_font("8.MS Sans Serif.Bold");
  cardlist->set_fore_color(card_list_ink);
  cardlist->set_back_color(tool_tip_background);
  label_1->set_font("12.Britannic Bold.Bold");
  faceup->set_font("12.Britannic Bold.Bold");
}
