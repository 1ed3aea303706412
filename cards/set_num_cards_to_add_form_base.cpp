/*
 * Lays out the add-cards dialog in two parts and sets the limits and defaults of its inputs. The
 * standard part holds the deck name, the count for each card and the visibility options. The
 * custom part holds a preview frame, the card's name, and a count for that card with an Add Card
 * button.
 */
#include "cards/set_num_cards_to_add_form_base.h"

namespace {

// The custom part (from label_3 down) lies below frame_1 and the two buttons: the short
// form cuts it off.
const wres::Dialog ID_set_num_cards_to_add_form{
    "ID_set_num_cards_to_add_form", "Add Cards to the New Deck", "8.MS Sans Serif", 0, 0, 300, 300,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {119, wres::Frame, "", 4, 4, 292, 132, wres::Etched},
        {120, wres::Frame, "", 8, 24, 284, 52, wres::Etched},
        {121, wres::Frame, "", 8, 80, 284, 52, wres::Etched},
        {105, wres::Label, " Deck Name:", 10, 10, 50, 10, 0},
        {106, wres::TextBox, "", 62, 8, 150, 12, wres::TabStop | wres::Border | wres::AutoHScroll},
        {108, wres::OptionButton, "Standard: Add this number of each card to the deck:", 12, 30, 236, 10,
         wres::TabStop | wres::Group},
        {101, wres::TextBox, "1", 254, 29, 20, 12, wres::TabStop | wres::Border | wres::Right},
        {102, wres::UpDown, "", 274, 29, 10, 12, 0},
        {109, wres::OptionButton, "Custom:  Add different numbers of each card", 12, 46, 204, 10, wres::TabStop},
        {104, wres::Label, "", 24, 60, 200, 10, 0},
        {110, wres::OptionButton, "Cards in this deck start face-down (hidden) for all players.", 12, 86, 278, 10,
         wres::TabStop | wres::Group},
        {111, wres::OptionButton, "Cards in this deck start face-up (known) for the current player only.", 12, 101,
         278, 10, wres::TabStop},
        {112, wres::OptionButton, "Cards in this deck start face-up (known) to all players.", 12, 116, 278, 10,
         wres::TabStop},
        {103, wres::CommandButton, "OK", 82, 140, 60, 15, wres::TabStop | wres::Default},
        {107, wres::CommandButton, "Cancel", 158, 140, 60, 15, wres::TabStop},
        {123, wres::Frame, "", 4, 162, 292, 134, wres::Etched},
        {113, wres::Label, "Add Cards to Deck:", 8, 166, 284, 14, wres::Center},
        {124, wres::Frame, "", 103, 182, 94, 70, wres::GreyRect},
        {122, wres::Frame, "", 105, 184, 90, 66, 0},
        {115, wres::Label, "", 8, 254, 284, 10, wres::Center},
        {125, wres::Frame, "", 8, 266, 284, 1, wres::Etched},
        {118, wres::Label, "Number of this card to Add to Deck:", 12, 272, 150, 10, 0},
        {116, wres::TextBox, "1", 170, 271, 20, 12, wres::TabStop | wres::Border | wres::Right},
        {117, wres::UpDown, "", 190, 271, 10, 12, 0},
        {114, wres::CommandButton, "Add Card ", 226, 270, 62, 15, wres::TabStop},
    }};

}  // namespace

bool __set_num_cards_to_add_form_Base::create_form(WWindow* owner) {
  return run_from(ID_set_num_cards_to_add_form, owner);
}

void __set_num_cards_to_add_form_Base::set_properties() {
  // Three digits fit the up-down's range of 1 to 100. textb_1 is set as the up-down's buddy, so
  // the text box shows its value.
  textb_1->set_max_length(3);
  updown_1->set_buddy(textb_1);
  updown_1->set_range(1, 100);
  updown_1->set_position(1);
  mainok->set_font("10.MS Sans Serif.Bold");
  label_2->set_font("8.MS Sans Serif.Bold");
  // The deck name box takes at most 25 characters.
  textb_2->set_max_length(25);
  cancel->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
  for (WOptionButton* b : {standard, optb_1, all_hidden, known_to_player, known_to_all}) b->set_font("8.MS Sans Serif.Bold");
  // Standard and all-hidden start checked, and the count starts at 1, so pressing OK at once adds
  // one of each card, face down for all players.
  standard->set_checked(true);
  all_hidden->set_checked(true);
  label_3->set_font("12.MS Sans Serif.Bold");
  add_this_card->set_font("10.MS Sans Serif.Bold");
  // Two digits cover the per-card range of 0 to 99, and a count of 0 lets Add Card skip a type.
  card_qty_text->set_max_length(2);
  qty_to_add->set_buddy(card_qty_text);
  qty_to_add->set_range(0, 99);
  qty_to_add->set_position(1);
  label_4->set_font("8.MS Sans Serif.Bold");
}
