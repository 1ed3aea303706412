/*
 * Builds the deal dialog from a fixed layout: the ALL and fixed-count options with a count box and
 * its up-down, a frame holding Deal Now and Cancel, and twenty hand boxes in two columns.
 * create_form runs the dialog from this layout. set_properties styles it and ties the up-down to
 * its box. hand_boxes gives the twenty boxes in the order the deal form hands them to hands.
 */
#include "cards/deal_cards_form_base.h"

namespace {

// Hand k (from 1) stands in row (k - 1) / 2 and column (k - 1) % 2; the form is made for
// twenty hands and shortened to the hands there are.
const wres::Dialog ID_deal_cards_form{
    "ID_deal_cards_form", "Deal Cards", "8.MS Sans Serif", 0, 0, 300, 216,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {108, wres::GroupBox, " Number To Deal ", 4, 4, 292, 44, 0},
        {110, wres::Frame, "", 4, 51, 292, 22, wres::Etched},
        {109, wres::GroupBox, " Hands to Receive Cards ", 4, 76, 292, 136, 0},
        {101, wres::OptionButton, "ALL: Deal entire deck evenly (extra cards kept in deck)", 10, 15, 280, 10,
         wres::TabStop | wres::Group},
        {104, wres::OptionButton, "Deal this number of cards to each hand:", 10, 31, 190, 10, wres::TabStop},
        {102, wres::TextBox, "", 202, 30, 22, 12, wres::TabStop | wres::Border | wres::Right},
        {103, wres::UpDown, "", 224, 30, 10, 12, 0},
        {105, wres::CommandButton, "Deal Now", 80, 54, 64, 16, wres::TabStop | wres::Default},
        {106, wres::CommandButton, "Cancel", 156, 54, 64, 16, wres::TabStop},
        {107, wres::CheckBox, "", 12, 86, 136, 10, wres::TabStop},
        {120, wres::CheckBox, "", 152, 86, 136, 10, wres::TabStop},
        {111, wres::CheckBox, "", 12, 98, 136, 10, wres::TabStop},
        {121, wres::CheckBox, "", 152, 98, 136, 10, wres::TabStop},
        {112, wres::CheckBox, "", 12, 110, 136, 10, wres::TabStop},
        {122, wres::CheckBox, "", 152, 110, 136, 10, wres::TabStop},
        {117, wres::CheckBox, "", 12, 122, 136, 10, wres::TabStop},
        {123, wres::CheckBox, "", 152, 122, 136, 10, wres::TabStop},
        {119, wres::CheckBox, "", 12, 134, 136, 10, wres::TabStop},
        {124, wres::CheckBox, "", 152, 134, 136, 10, wres::TabStop},
        {118, wres::CheckBox, "", 12, 146, 136, 10, wres::TabStop},
        {125, wres::CheckBox, "", 152, 146, 136, 10, wres::TabStop},
        {113, wres::CheckBox, "", 12, 158, 136, 10, wres::TabStop},
        {126, wres::CheckBox, "", 152, 158, 136, 10, wres::TabStop},
        {114, wres::CheckBox, "", 12, 170, 136, 10, wres::TabStop},
        {127, wres::CheckBox, "", 152, 170, 136, 10, wres::TabStop},
        {115, wres::CheckBox, "", 12, 182, 136, 10, wres::TabStop},
        {128, wres::CheckBox, "", 152, 182, 136, 10, wres::TabStop},
        {116, wres::CheckBox, "", 12, 194, 136, 10, wres::TabStop},
        {129, wres::CheckBox, "", 152, 194, 136, 10, wres::TabStop},
    }};

}  // namespace

// The owner window is passed on to run_from together with the layout.
bool __deal_cards_form_Base::create_form(WWindow* owner) { return run_from(ID_deal_cards_form, owner); }

// The deal form gives box i to the i-th hand and shortens the form by whole rows. So the box at
// index i must sit in row i / 2 of the layout for the shortened form to still show it.
std::array<WCheckBox*, 20> __deal_cards_form_Base::hand_boxes() const {
  return {check_1, check_2, check_3, check_4, check_5, check_6, check_7, check_8, check_9, check_10, check_11, check_12, check_13, check_14, check_15, check_16, check_17, check_18, check_19, check_20};
}

// The up-down is the text box's buddy with range 0 to 99, so the count shows in the box and the
// deal form reads it back from the up-down's position. The box takes at most three characters, and
// Cancel is also the form's cancel button.
void __deal_cards_form_Base::set_properties() {
  for (WOptionButton* b : {deal_all, deal_some}) b->set_font("8.MS Sans Serif.Bold");
  for (WCommandButton* b : {ok, cancel}) b->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
  num_text->set_max_length(3);
  num_to_deal->set_buddy(num_text);
  num_to_deal->set_range(0, 99);
}
