#include "cards/cards_services.h"

#include <cstring>

#include "data/game_data.h"

cards_state_values cards_state;

void reset_cards_state() {
  close_card_windows();
  cards_state = cards_state_values{};
}

bool load_deck_card_symbols(int) { return false; }
void copy_card_symbol_files(const WFilePath&, const WFilePath&) {}
void remove_all_cards() {}

WString seen_class_name(int piece) {
  if (piece < 0 || piece >= static_cast<int>(piece_array.size())) return WString();
  int c = piece_array[piece].class_index;
  if (c < 0 || c >= static_cast<int>(class_array.size())) return WString();
  return record_text(class_array[c].name);
}

void set_card_face_for_container(int, int) {}
void gather_board_cards(int) {}

void close_card_windows() {
  for (auto* slots : {&deck_windows, &hand_windows})
    for (WFormWindow*& window : *slots) {
      delete window;
      window = nullptr;
    }
}

bool card_deck_form::create_form(WWindow*) { return false; }
bool hands_form::create_form(WWindow*) { return false; }

bool generic_list_form::create_form(WWindow*) {
  card_picker_mode = -1;
  return false;
}
