/*
 * Builds the deck list's and the hand list's layouts from one template and opens the one the
 * window's kind asks for. Both layouts have a picture and a prompt, a framed list, and three
 * buttons: Done as the default, the add button, and Open All. set_properties gives the buttons and
 * the prompt a bold font, and gives the list the card ink only for hands.
 */
#include "cards/card_lists_form_base.h"

#include "cards/card_list_colors.h"

namespace {

// Only the name, caption, picture, prompt and add button text differ. The ids and places are
// shared, so the base binds the same ids for either kind.
wres::Dialog card_list_dialog(const char* name, const char* caption, const char* picture, const char* prompt,
                              const char* add_button) {
  return {name, caption, "8.MS Sans Serif", 0, 0, 260, 170, wres::Caption | wres::SysMenu | wres::ModalFrame,
          {
              {106, wres::Frame, "", 4, 4, 252, 30, wres::Etched},
              {108, wres::Frame, "", 4, 38, 252, 102, wres::Etched},
              {109, wres::Frame, "", 4, 144, 252, 22, wres::Etched},
              {105, wres::PictureBox, picture, 10, 8, 24, 22, 0},
              {107, wres::Label, prompt, 38, 9, 212, 20, wres::Center},
              {101, wres::ListBox, "", 10, 44, 240, 90, wres::TabStop | wres::Border},
              {102, wres::CommandButton, "Done", 10, 148, 70, 15, wres::TabStop | wres::Default},
              {103, wres::CommandButton, add_button, 95, 148, 70, 15, wres::TabStop},
              {104, wres::CommandButton, "Open All", 180, 148, 70, 15, wres::TabStop},
          }};
}

const wres::Dialog ID_card_deck_form =
    card_list_dialog("ID_card_deck_form", "Card Decks", "#143",
                     "Double Click on the deck list to open the window for an existing deck:", "Add New Deck");
const wres::Dialog ID_hands_form =
    card_list_dialog("ID_hands_form", "Card Hands", "#144",
                     "Double Click on the card hand list to open the window for an existing card hand:", "Add New Hand");

}  // namespace

bool __card_lists_form_Base::create_form(WWindow* owner) {
  // kind_ is fixed in the constructor, so a window shows one of the two layouts for its whole
  // life.
  return run_from(kind_ == card_list_kind::decks ? ID_card_deck_form : ID_hands_form, owner);
}

void __card_lists_form_Base::set_properties() {
  for (WCommandButton* b : {cb_1, cb_2, cb_3}) b->set_font("8.MS Sans Serif.Bold");
  label_1->set_font("8.MS Sans Serif.Bold");
  // The deck list takes its background from whether it holds a deck (card_deck_form).
  if (kind_ == card_list_kind::hands) {
    list_box->set_fore_color(card_list_ink);
    list_box->set_back_color(tool_tip_background);
  }
}
