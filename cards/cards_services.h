#pragma once
// Card decks, hands and card symbol sets, as the rest of the program uses them.
//
// Not built yet: card symbol sets are not loaded or copied, no deck or hand window
// opens, and the card operations change nothing; the cards subsystem builds them.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/wfilepath.h"
#include "platform/wwindow.h"

// One card symbol of a card set: its rectangle per zoom level (left, top, right, bottom).
struct card_symbol_struct {
  char name[26];
  std::int32_t rect[3][4];
};

inline constexpr int max_card_sets = 20;

// The cards' program-wide values; the member initialisers are their start values.
struct cards_state_values {
  WFilePath card_set_path;
  std::array<std::vector<card_symbol_struct>, max_card_sets> card_set_symbols;
  std::array<std::int32_t, max_card_sets> deck_back_class = {};
  std::array<WFormWindow*, max_card_sets> deck_windows = {};
  std::array<WFormWindow*, max_card_sets> hand_windows = {};
  std::int32_t card_command_arg = 0;
  WFormWindow* deck_play_form = nullptr;
  WFormWindow* hand_play_form = nullptr;
  std::int32_t card_picker_mode = -1;
};
extern cards_state_values cards_state;

// Base name of the game's card-set files, empty for none.
constinit inline WFilePath& card_set_path = cards_state.card_set_path;
// Per card set, its symbols (empty while the set is not loaded).
constinit inline std::array<std::vector<card_symbol_struct>, max_card_sets>& card_set_symbols = cards_state.card_set_symbols;
constinit inline std::array<std::int32_t, max_card_sets>& deck_back_class = cards_state.deck_back_class;
// The open deck and hand windows by slot (null when closed).
constinit inline std::array<WFormWindow*, max_card_sets>& deck_windows = cards_state.deck_windows;
constinit inline std::array<WFormWindow*, max_card_sets>& hand_windows = cards_state.hand_windows;
constinit inline std::int32_t& card_command_arg = cards_state.card_command_arg;
constinit inline WFormWindow*& deck_play_form = cards_state.deck_play_form;
constinit inline WFormWindow*& hand_play_form = cards_state.hand_play_form;
// In: 3 a deck, 1 a hand; out: the pool, -1 cancelled.
constinit inline std::int32_t& card_picker_mode = cards_state.card_picker_mode;

// Closes the card windows and puts every value above back to its start value.
void reset_cards_state();

bool load_deck_card_symbols(int card_set);
void copy_card_symbol_files(const WFilePath& card_set, const WFilePath& new_game);
void remove_all_cards();
// The class name of a piece as the viewer sees it.
WString seen_class_name(int piece);
void set_card_face_for_container(int card, int pool);
void gather_board_cards(int pool);
// Closes and deletes every open deck and hand window, clearing the slots.
void close_card_windows();

class card_deck_form {
 public:
  bool create_form(WWindow* owner);
};
class hands_form {
 public:
  bool create_form(WWindow* owner);
};
class generic_list_form {
 public:
  bool create_form(WWindow* owner);
};
