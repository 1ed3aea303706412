// The history records of card actions: every record starts with the player, the deck,
// hand or card it is about, and the kind of action.
#include "data/game_data.h"
#include "history/history_services.h"
#include "history/history_walk.h"
#include "history/record_payload.h"

namespace {

// Sub-kinds of deck actions.
constexpr int deck_added = 1, deck_shuffled = 2, deck_sorted = 3, cards_dealt = 4, deck_card_played = 5;
// Sub-kinds of hand actions.
constexpr int taken_from_deck = 1, returned_to_deck = 2, given_to_hand = 3, taken_from_hand = 4, hand_added = 5,
              hand_card_played = 6;
// Sub-kinds of actions on a card on the board.
constexpr int board_card_to_deck = 1, board_card_to_hand = 2, board_card_flipped = 3;

record_payload head(int subject, int sub_kind) {
  record_payload out;
  out.byte(history_player_byte()).number(subject).byte(sub_kind);
  return out;
}

void record_hand_card_move(int sub_kind, int hand, int card, int position, int hidden, int other) {
  head(hand, sub_kind).number(card).byte(position).byte(hidden).number(other).append(code_hand);
}

}  // namespace

void record_deck_added(int deck, int card_count, int visibility) {
  head(deck, deck_added).number(card_count).byte(visibility).append(code_deck);
}

void record_deck_shuffled(int deck) { head(deck, deck_shuffled).append(code_deck); }

void record_deck_sorted(int deck, int sorted_count, int total, int placement) {
  head(deck, deck_sorted).number(sorted_count).number(total).byte(placement).append(code_deck);
}

void record_cards_dealt(int deck, int dealt_count, int all_dealt, int hand_count) {
  head(deck, cards_dealt).number(dealt_count).byte(all_dealt).byte(hand_count).append(code_deck);
}

void record_deck_card_played(int deck, int card, int cell, int face_up) {
  head(deck, deck_card_played).number(card).number(cell).byte(face_up).append(code_deck);
}

void record_card_taken_from_deck(int hand, int card, int position, int hidden, int deck) {
  record_hand_card_move(taken_from_deck, hand, card, position, hidden, deck);
}

void record_card_returned_to_deck(int hand, int card, int position, int hidden, int deck) {
  record_hand_card_move(returned_to_deck, hand, card, position, hidden, deck);
}

void record_card_given_to_hand(int hand, int card, int position, int hidden, int receiving_hand) {
  record_hand_card_move(given_to_hand, hand, card, position, hidden, receiving_hand);
}

void record_card_taken_from_hand(int hand, int card, int position, int hidden, int source_hand) {
  record_hand_card_move(taken_from_hand, hand, card, position, hidden, source_hand);
}

void record_hand_added(int hand, int owner) { head(hand, hand_added).number(owner).append(code_hand); }

void record_hand_card_played(int hand, int card, int cell, int face_up) {
  head(hand, hand_card_played).number(card).number(cell).byte(face_up).append(code_hand);
}

void record_board_card_removed(int pool, int card, int cell_left, int face) {
  const bool into_hand = pool >= 0 && static_cast<std::size_t>(pool) < pool_array.size() &&
                         pool_array[static_cast<std::size_t>(pool)].kind == pool_kind_hand;
  head(card, into_hand ? board_card_to_hand : board_card_to_deck).number(cell_left).byte(face).number(pool).append(code_board_card);
}

void record_board_card_flipped(int card, int old_face, int new_face) {
  const int cell = card >= 0 && static_cast<std::size_t>(card) < piece_array.size()
                       ? piece_array[static_cast<std::size_t>(card)].location
                       : 0;
  // A face is 0 (up) or 2 (down). A face byte from a damaged game could read 253 or 254,
  // which would make the record look like the older form without its cell.
  const auto face = [](int f) { return f == 0 ? 0 : 2; };
  head(card, board_card_flipped).number(cell).byte(face(old_face)).byte(face(new_face)).append(code_board_card);
}
