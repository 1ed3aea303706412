/*
 * Builds the two card ordering layouts from one shared set of controls and applies their common
 * look. card_order_dialog places the old and new lists side by side. It adds the top and bottom
 * option buttons only when asked, then places Save and Cancel from save_left. The constructor
 * picks the deck's or the hand's layout by holder and records whether the old list takes the card
 * ink. set_properties uses that flag, along with the fonts and the default option.
 */
#include "cards/card_order_form_base.h"

#include <utility>
#include <vector>

#include "cards/card_list_colors.h"

namespace {

// What tells a deck's ordering form from a hand's.
struct card_order_words {
  const char* name;
  const char* note;
  const char* old_caption;
  const char* new_caption;
  const char* new_note;
  bool top_or_bottom;  // the option buttons that stack a card on the top or at the bottom
  int save_left;       // where "Save New Order" stands; Cancel stands 88 to its right
};

// The controls are gathered in a vector so that the deck's option buttons can be added between the
// fixed controls and the two command buttons, and the whole vector is then moved into the dialog.
wres::Dialog card_order_dialog(const card_order_words& w) {
  std::vector<wres::Control> controls{
      {109, wres::Frame, "", 4, 184, 292, 26, wres::Etched},
      {108, wres::PictureBox, "#113", 8, 4, 24, 24, 0},
      {105, wres::Label, w.note, 38, 6, 256, 20, 0},
      {110, wres::Label, w.old_caption, 8, 32, 136, 12, wres::Center},
      {101, wres::ListBox, "", 8, 46, 136, 112, wres::TabStop | wres::Border},
      {103, wres::Label, "Double Click to move a card to top/bottom of new order.", 8, 160, 136, 20, wres::Center},
      {104, wres::Label, w.new_caption, 156, 32, 136, 12, wres::Center},
      {102, wres::ListBox, "", 156, 46, 136, 112, wres::Border | wres::NoSelection},
      {111, wres::Label, w.new_note, 156, 160, 136, 20, wres::Center},
  };
  if (w.top_or_bottom) {
    controls.push_back({112, wres::OptionButton, "Put on TOP", 10, 187, 80, 10, wres::TabStop | wres::Group});
    controls.push_back({113, wres::OptionButton, "Put on BOTTOM", 10, 198, 80, 10, wres::TabStop});
  }
  controls.push_back(
      {106, wres::CommandButton, "Save New Order", w.save_left, 189, 80, 17, wres::TabStop | wres::Default});
  // Example: the deck's save_left of 130 puts Cancel at 218, ending at 288 inside the 300-wide
  // window and clear of the option buttons on the left. The hand's 70 puts Cancel at 158.
  controls.push_back({107, wres::CommandButton, "Cancel", w.save_left + 88, 189, 70, 17, wres::TabStop});
  return {w.name, "Set Card Order", "8.MS Sans Serif", 0, 0, 300, 214,
          wres::Caption | wres::SysMenu | wres::ModalFrame, std::move(controls)};
}

// The deck layout keeps the top-or-bottom choice and starts Save at 130. The hand layout drops the
// choice and starts Save at 70, nearer the middle.
const wres::Dialog ID_set_card_order_in_deck_form = card_order_dialog(
    {"ID_set_card_order_in_deck_form",
     "NOTE:  Un-selected Cards will be shuffled randomly into the \"open\" positions in the new deck order.",
     "Current Deck Order", "New Deck Order", "Double Click to return card to its original order.", true, 130});

const wres::Dialog ID_set_card_order_in_hand_form = card_order_dialog(
    {"ID_set_card_order_in_hand_form",
     "NOTE:  Un-selected Cards will be placed into the \"open\" positions in their current order.",
     "Current Card Order", "New Card Order", "Double Click to return card to the Current (unsorted) order list.",
     false, 70});

}  // namespace

__card_order_form_Base::__card_order_form_Base(holder of)
    : __pick_order_form_Base(of == holder::deck ? ID_set_card_order_in_deck_form : ID_set_card_order_in_hand_form),
      inked_old_list_(of == holder::hand) {}

void __card_order_form_Base::set_properties() {
  if (inked_old_list_) oldlist->set_fore_color(card_list_ink);
  oldlist->set_back_color(tool_tip_background);
  newlist->set_back_color(tool_tip_background);
  for (WLabel* l : {label_1, label_5}) l->set_font("8.MS Sans Serif.Bold");
  for (WLabel* l : {label_2, label_4}) l->set_font("12.MS Sans Serif.Bold");
  for (WCommandButton* b : {ok, cancel}) b->set_font("10.MS Sans Serif.Bold");
  set_cancel_button(cancel);
  // The option buttons exist only in the deck layout, so checking top keeps the hand form from
  // styling controls it does not have. The deck form starts with Put on TOP chosen.
  if (top) {
    for (WOptionButton* b : {top, bottom}) b->set_font("8.MS Sans Serif.Bold");
    top->set_checked(true);
  }
}
