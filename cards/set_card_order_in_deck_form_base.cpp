/*
 * Builds the deck ordering dialog from a fixed layout and styles its controls. The two card lists
 * share the tooltip background, and the headings, buttons and placement options get bold fonts.
 * Cancel is set as the form's cancel button, and "Put on TOP" starts checked.
 */
#include "cards/set_card_order_in_deck_form_base.h"

#include "cards/card_list_colors.h"

namespace {

// The Group flag on "Put on TOP" starts the pair of option buttons, so TOP and BOTTOM exclude each
// other. The right list (102) has NoSelection, so only the left list can be picked from.
const wres::Dialog ID_set_card_order_in_deck_form{
    "ID_set_card_order_in_deck_form", "Set Card Order", "8.MS Sans Serif", 0, 0, 300, 214,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {111, wres::Frame, "", 4, 184, 292, 26, wres::Etched},
        {110, wres::PictureBox, "#113", 8, 4, 24, 24, 0},
        {105, wres::Label,
         "NOTE:  Un-selected Cards will be shuffled randomly into the \"open\" positions in the new deck order.", 38,
         6, 256, 20, 0},
        {112, wres::Label, "Current Deck Order", 8, 32, 136, 12, wres::Center},
        {101, wres::ListBox, "", 8, 46, 136, 112, wres::TabStop | wres::Border},
        {103, wres::Label, "Double Click to move a card to top/bottom of new order.", 8, 160, 136, 20, wres::Center},
        {104, wres::Label, "New Deck Order", 156, 32, 136, 12, wres::Center},
        {102, wres::ListBox, "", 156, 46, 136, 112, wres::Border | wres::NoSelection},
        {113, wres::Label, "Double Click to return card to its original order.", 156, 160, 136, 20, wres::Center},
        {108, wres::OptionButton, "Put on TOP", 10, 187, 80, 10, wres::TabStop | wres::Group},
        {109, wres::OptionButton, "Put on BOTTOM", 10, 198, 80, 10, wres::TabStop},
        {106, wres::CommandButton, "Save New Order", 130, 189, 80, 17, wres::TabStop | wres::Default},
        {107, wres::CommandButton, "Cancel", 218, 189, 70, 17, wres::TabStop},
    }};

}  // namespace

bool __set_card_order_in_deck_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_card_order_in_deck_form, owner);
}

// Without the check on top, neither placement option would start out chosen when the form opens.
void __set_card_order_in_deck_form_Base::set_properties() {
  oldlist->set_back_color(tool_tip_background);
  newlist->set_back_color(tool_tip_background);
  for (WLabel* l : {label_1, label_5}) l->set_font("8.MS Sans Serif.Bold");
  for (WLabel* l : {label_2, label_4}) l->set_font("12.MS Sans Serif.Bold");
  for (WCommandButton* b : {ok, cancel}) b->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
  for (WOptionButton* b : {top, bottom}) b->set_font("8.MS Sans Serif.Bold");
  top->set_checked(true);
}
