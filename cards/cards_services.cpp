// The deck windows' slots, and the card operations of hands, which stand behind their
// interfaces until hands are built.
#include "cards/cards_services.h"

#include "cards/deck_form.h"
#include "ui/dialog_values.h"

void open_deck_window(int k) {
  if (k < 0 || k >= max_decks) return;
  WFormWindow*& slot = deck_windows[static_cast<std::size_t>(k)];
  if (slot == nullptr) {
    dialog_result = k;
    auto* window = new deck_form;
    slot = window;
    window->create_form(nullptr);
    // A number without a deck closes its window at once: nothing to keep.
    if (!window->is_open()) {
      if (deck_windows[static_cast<std::size_t>(k)] == window) deck_windows[static_cast<std::size_t>(k)] = nullptr;
      delete window;
      return;
    }
  }
  slot->show();
  slot->bring_to_top();
  slot->set_focus();
}

bool deal_cards_form::create_form(WWindow*) { return false; }
bool hands_form::create_form(WWindow*) { return false; }

bool generic_list_form::create_form(WWindow*) {
  card_picker_mode = -1;
  return false;
}
