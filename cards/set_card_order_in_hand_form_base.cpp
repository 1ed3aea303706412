/*
 * Builds the hand ordering dialog from a fixed layout and styles it. The left list gets the card
 * list ink colour, both lists get the tooltip background, and the headings, hints and buttons get
 * bold fonts. Unlike the deck form, it has no top or bottom option buttons, and no option starts
 * checked.
 */
#include "cards/set_card_order_in_hand_form_base.h"

#include "cards/card_list_colors.h"

namespace {

// Each id must match bind_controls in the base header: 101 and 102 are oldlist and newlist, and
// 106 and 107 are ok and cancel. The right list has NoSelection, so its double click works from
// the current row rather than a selection.
const wres::Dialog ID_set_card_order_in_hand_form{
    "ID_set_card_order_in_hand_form", "Set Card Order", "8.MS Sans Serif", 0, 0, 300, 214,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {109, wres::Frame, "", 4, 184, 292, 26, wres::Etched},
        {108, wres::PictureBox, "#113", 8, 4, 24, 24, 0},
        {105, wres::Label,
         "NOTE:  Un-selected Cards will be placed into the \"open\" positions in their current order.", 38, 6, 256, 20,
         0},
        {110, wres::Label, "Current Card Order", 8, 32, 136, 12, wres::Center},
        {101, wres::ListBox, "", 8, 46, 136, 112, wres::TabStop | wres::Border},
        {103, wres::Label, "Double Click to move a card to top/bottom of new order.", 8, 160, 136, 20, wres::Center},
        {104, wres::Label, "New Card Order", 156, 32, 136, 12, wres::Center},
        {102, wres::ListBox, "", 156, 46, 136, 112, wres::Border | wres::NoSelection},
        {111, wres::Label, "Double Click to return card to the Current (unsorted) order list.", 156, 160, 136, 20,
         wres::Center},
        {106, wres::CommandButton, "Save New Order", 70, 189, 80, 17, wres::TabStop | wres::Default},
        {107, wres::CommandButton, "Cancel", 158, 189, 70, 17, wres::TabStop},
    }};

}  // namespace

bool __set_card_order_in_hand_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_card_order_in_hand_form, owner);
}

void __set_card_order_in_hand_form_Base::set_properties() {
  oldlist->set_fore_color(card_list_ink);
  oldlist->set_back_color(tool_tip_background);
  newlist->set_back_color(tool_tip_background);
  for (WLabel* l : {label_1, label_5}) l->set_font("8.MS Sans Serif.Bold");
  // label_2 (104) and label_4 (110) are the two list headings and get the largest font. label_1
  // (103) and label_5 (111) are the double-click hints under the lists.
  for (WLabel* l : {label_2, label_4}) l->set_font("12.MS Sans Serif.Bold");
  for (WCommandButton* b : {ok, cancel}) b->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
}
