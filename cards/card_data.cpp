// Cards as pieces, decks and hands as pools: the operations every card form relies on.
#include <algorithm>
#include <cstring>

#include "board/board_render.h"
#include "board/cell_pieces.h"
#include "cards/cards_services.h"
#include "cards/set_hand_owning_player_form.h"
#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/main_window_owner.h"
#include "ui/message_boxes.h"

cards_state_values cards_state;

namespace {

bool is_card_class_record(const class_struct& c) { return !is_free_record(c) && c.value_kinds[0] == card_value_kind; }

bool in_container(const piece_struct& piece, int pool) {
  return held_in_pool(piece, pool) && is_card(piece);
}

// Takes a deck or hand record out of the pool array with its cards. The pools behind it
// move down a place, and so do the pieces they hold; a removed piece (63001) or the end
// record keeps its marker.
void remove_container_record(int slot) {
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (held_in_pool(piece, slot)) mark_piece_free(piece);  // a removed card is in no deck or hand
  }
  pool_array.erase(pool_array.begin() + slot);
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (in_a_pool(piece) && piece.location > slot && piece.location < location_end) --piece.location;
  }
}

}  // namespace

void reset_cards_state() {
  close_card_windows();
  cards_state = cards_state_values{};
  card_set_path = WFilePath();
  reset_card_pictures();
}

bool is_card_piece(int piece) {
  return before_piece_end(piece) && piece_array[static_cast<std::size_t>(piece)].value_kinds[0] == card_value_kind;
}

std::vector<int> card_containers(std::uint8_t kind) {
  std::vector<int> found;
  const int pools = pool_records();
  for (int p = 0; p < pools; ++p)
    if (pool_in_use(p) && pool_array[static_cast<std::size_t>(p)].kind == kind) found.push_back(p);
  return found;
}

namespace {

int container_of_kind(std::uint8_t kind, int k) {
  const std::vector<int> found = card_containers(kind);
  return k >= 0 && k < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(k)] : -1;
}

}  // namespace

int deck_pool_index(int k) { return container_of_kind(pool_kind_deck, k); }
int hand_pool_index(int k) { return container_of_kind(pool_kind_hand, k); }

int container_number(int pool) {
  if (!is_card_container(pool)) return -1;
  const std::vector<int> found = card_containers(pool_array[static_cast<std::size_t>(pool)].kind);
  const auto at = std::find(found.begin(), found.end(), pool);
  return static_cast<int>(at - found.begin());
}

WFormWindow* container_window(int pool) {
  const int k = container_number(pool);
  if (k < 0 || k >= max_card_sets) return nullptr;
  return (is_deck(pool) ? deck_windows : hand_windows)[static_cast<std::size_t>(k)];
}

int deck_card_set_slot(int pool) {
  if (!is_deck(pool)) return -1;
  for (int p = 0; p < counted_piece_records(); ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!in_container(piece, pool)) continue;
    const class_struct* c = class_record(piece.class_index);
    if (c != nullptr && is_card_class_record(*c) && c->value_kinds[1] < max_card_sets) return c->value_kinds[1];
  }
  const std::vector<int> decks = card_containers(pool_kind_deck);
  for (std::size_t k = 0; k < decks.size(); ++k)
    if (decks[k] == pool) return static_cast<int>(k);
  return -1;
}

std::vector<int> container_cards(int pool) {
  std::vector<int> cards;
  for (int p = 0; p < counted_piece_records(); ++p)
    if (in_container(piece_array[static_cast<std::size_t>(p)], pool)) cards.push_back(p);
  return cards;
}

WString card_owner_text(std::uint8_t owner) {
  if (owner < owner_all_players) return player_name(owner);
  return owner == owner_all_players ? "Open to All" : "Hidden to All";
}

int add_card_hand() {
  const int hands = static_cast<int>(card_containers(pool_kind_hand).size());
  // Twenty hands fill every hand window slot and every box of the deal form.
  if (hands >= max_hands) {
    show_info_box("Limit Error", WString::format("The maximum %d card hands have already been defined.", max_hands));
    return -1;
  }
  // A cancel puts the pool array back exactly as it was, a reused free slot included.
  const std::vector<pool_struct> before = pool_array;
  const int hand = add_new_pool();
  if (hand < 0) return hand;
  pool_struct& record = pool_array[static_cast<std::size_t>(hand)];
  set_record_text(record.name, "New", sizeof record.name);
  // Nobody logged on counts as the visitor: the hand is open to all (a player byte of
  // 254 would name no player).
  record.owner = logged_on_as_player() && current_player < owner_all_players ? static_cast<std::uint8_t>(current_player)
                                                                              : owner_all_players;
  open_pool_slot(hand);
  record.deck_state = new_deck_state;
  record.kind = pool_kind_hand;
  dialog_result = hands;
  dialog_arg = hand;
  set_hand_owning_player_form owner_form;
  owner_form.create_form(main_window_owner());
  if (dialog_arg < 0) {
    pool_array = before;
    return -1;
  }
  return hand;
}

void delete_card_hand(int hand) {
  if (!is_hand(hand)) return;
  remove_container_record(hand);
  game_changed = 1;
}

bool move_card_between_containers(int card, int target) {
  if (!before_piece_end(card) || !pool_in_use(target)) return false;
  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  if (!in_a_pool(piece)) return false;
  if (piece.location == target) return true;
  if (!check_pool_room(target)) return false;
  lower_pool_count(piece.location);
  piece.location = target;
  raise_pool_count(target);
  set_card_face_for_container(card, target);
  game_changed = 1;
  return true;
}

WString seen_class_name(int piece) {
  const class_struct* c = class_of_piece(piece);
  if (c == nullptr) return WString();
  if (piece_visibility(piece) >= visible_class) return record_text(c->name);
  // The back the board shows it by face down, a card's flipped to a class of pieces too.
  const class_struct* back_class = face_down_back_class(piece_array[static_cast<std::size_t>(piece)].class_index);
  return back_class ? record_text(back_class->name) : WString();
}

std::uint8_t hand_card_face(int hand) {
  return valid_pool(hand) && pool_array[static_cast<std::size_t>(hand)].owner == owner_all_players ? card_face_up
                                                                                                   : card_face_owner;
}

void set_card_face_for_container(int card, int pool) {
  if (!before_piece_end(card) || !valid_pool(pool)) return;
  piece_struct& entering = piece_array[static_cast<std::size_t>(card)];
  if (is_hand(pool)) {
    entering.hidden = hand_card_face(pool);
    return;
  }
  for (int p = 0; p < counted_piece_records(); ++p) {
    if (p == card || !in_container(piece_array[static_cast<std::size_t>(p)], pool)) continue;
    entering.hidden = piece_array[static_cast<std::size_t>(p)].hidden;
    return;
  }
  entering.hidden = pool_array[static_cast<std::size_t>(pool)].owner == owner_no_players ? 2 : 0;
}

void gather_board_cards(int pool) {
  if (!pool_in_use(pool)) return;
  // Asked for from a deck or hand window, after which no click on the map has cleared
  // the hold a full redraw puts on single cells: each cell a card leaves is drawn again.
  hex_redraw_suppressed = 0;
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!is_card(piece) || !on_a_cell(piece)) continue;
    // A deck or hand at its limit takes no more: the cards left stay on their cells.
    if (!raise_pool_count(pool)) break;
    const std::int32_t cell = piece.location;
    piece.location = pool;
    piece.flags |= flag_in_pool;
    record_board_card_removed(pool, p, cell, piece.hidden);
    set_card_face_for_container(p, pool);
    lower_hex_piece_count(cell);
    redraw_hex(cell);
  }
}

void remove_all_cards() {
  // Open deck and hand windows name decks and hands by records about to go.
  close_card_windows();
  for (int p = 0; p < counted_piece_records(); ++p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (piece.value_kinds[0] != card_value_kind) continue;
    // A card on the board leaves its cell's count with it.
    if (!in_a_pool(piece)) lower_hex_piece_count(piece.location);
    mark_piece_free(piece);
    piece.value_kinds[0] = value_kind_none;
  }
  for (class_struct& c : class_array) {
    if (is_end_record(c)) break;
    if (c.value_kinds[0] != card_value_kind) continue;
    c.value_kinds[0] = value_kind_none;
    c.symbol = class_free;
  }
  for (int slot = 0; slot < pool_records();) {
    if (!of_card_kind(slot)) {
      ++slot;
      continue;
    }
    remove_container_record(slot);
  }
  card_set_path = WFilePath();
}

void free_cards_without_class() {
  for_each_piece_in_game([](int p) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!is_card(piece)) return;
    free_piece_record(p);  // its deck's, hand's or cell's count falls with it
    mark_piece_free(piece);
    piece.value_kinds[0] = value_kind_none;
  });
}

void close_card_windows() {
  for (auto* slots : {&hand_windows, &deck_windows})
    for (WFormWindow*& window : *slots) {
      WFormWindow* closing = window;
      window = nullptr;
      if (closing == deck_play_form) deck_play_form = nullptr;
      if (closing == hand_play_form) hand_play_form = nullptr;
      delete closing;
    }
}
