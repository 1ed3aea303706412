#include "cards/cards_services.h"

#include <cstring>

#include "data/game_data.h"

WFilePath card_set_path;
std::array<std::vector<card_symbol_struct>, max_card_sets> card_set_symbols;
std::array<std::int32_t, max_card_sets> deck_back_class = {};
std::array<WFormWindow*, max_card_sets> deck_windows = {};
std::array<WFormWindow*, max_card_sets> hand_windows = {};
std::int32_t card_command_arg = 0;
WFormWindow* deck_play_form = nullptr;
WFormWindow* hand_play_form = nullptr;
std::int32_t card_picker_mode = -1;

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
