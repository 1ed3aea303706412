// The deck and hand windows' slots, and the card picker as the card actions ask it.
#include "cards/cards_services.h"

#include "cards/card_hand_form.h"
#include "cards/deck_form.h"
#include "cards/generic_list_form.h"
#include "ui/dialog_values.h"

namespace {

// Opens the window of number k into its slot, or shows the one there; a number without a
// deck or hand keeps no window.
template <class Window>
void open_card_window(std::array<WFormWindow*, max_card_sets>& slots, int k) {
  if (k < 0 || k >= max_card_sets) return;
  WFormWindow*& slot = slots[static_cast<std::size_t>(k)];
  if (slot == nullptr) {
    auto* window = new Window;
    slot = window;
    window->create_form(nullptr);
    if (!window->is_open()) {
      if (slots[static_cast<std::size_t>(k)] == window) slots[static_cast<std::size_t>(k)] = nullptr;
      delete window;
      return;
    }
  } else if (auto* open = dynamic_cast<Window*>(slot)) {
    // A window shown already raises no show event: its list is made again here, so that it
    // never shows what it showed to another player.
    open->show_to_viewer();
  }
  slot->show();
  slot->bring_to_top();
  slot->set_focus();
}

}  // namespace

void open_deck_window(int k) {
  dialog_result = k;
  open_card_window<deck_form>(deck_windows, k);
}

void open_hand_window(int k) {
  dialog_result = hand_pool_index(k);
  dialog_arg = k;
  open_card_window<card_hand_form>(hand_windows, k);
}

void show_card_windows_to_viewer() {
  for (WFormWindow* window : hand_windows)
    if (auto* hand = dynamic_cast<card_hand_form*>(window)) hand->show_to_viewer();
  for (WFormWindow* window : deck_windows)
    if (auto* deck = dynamic_cast<deck_form*>(window)) deck->show_to_viewer();
}

int run_card_picker(int mode, WWindow* owner) {
  card_picker_mode = mode;
  generic_list_form picker;
  picker.create_form(owner);
  return card_picker_mode;
}

void reset_cards_for_new_game() {
  close_card_windows();
  release_card_sets();
}
