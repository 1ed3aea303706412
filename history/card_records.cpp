// The history records of card actions: every record starts with the player, the deck,
// hand or card it is about, and the kind of action.
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/pools.h"
#include "history/history_services.h"
#include "history/record_payload.h"

namespace {

// A record of an action on a deck, of a hand, or on a card on the board, its head written.
record_builder deck_record(const record_layout& layout, int deck, int sub_kind) {
  namespace head = records::deck_head;
  record_builder out(layout);
  // The head comes first: the acting player from history_player_byte(), the deck, then the
  // sub-kind, which the replay switches on to choose how the fields after the head are read.
  out.set(head::by, history_player_byte()).set(head::deck, deck).set(head::sub_kind, sub_kind);
  return out;
}
// The same head as deck_record, with a hand in place of the deck; every record built on it is
// appended under code_hand, the card moves included.
record_builder hand_record(const record_layout& layout, int hand, int sub_kind) {
  namespace head = records::hand_head;
  record_builder out(layout);
  out.set(head::by, history_player_byte()).set(head::hand, hand).set(head::sub_kind, sub_kind);
  return out;
}
// The head of a record about a card already on the board: the card's number stands where the other
// two heads keep their deck or hand.
record_builder board_card_record(const record_layout& layout, int card, int sub_kind) {
  namespace head = records::board_card_head;
  record_builder out(layout);
  out.set(head::by, history_player_byte()).set(head::card, card).set(head::sub_kind, sub_kind);
  return out;
}

// All four card moves between a hand and another deck or hand share this one layout. The sub-kind
// gives the direction, and `other` names the deck or hand on the far side; the replay takes the
// card from `other` for taken_from_deck and taken_from_hand, and from `hand` for the other two.
void record_hand_card_move(int sub_kind, int hand, int card, int position, int hidden, int other) {
  namespace moved = records::hand_card_move;
  record_builder out = hand_record(moved::layout, hand, sub_kind);
  out.set(moved::card, card).set(moved::position, position).set(moved::hidden, hidden).set(moved::other, other);
  append_record(code_hand, out);
}

}  // namespace

void record_deck_added(int deck, int card_count, int visibility) {
  namespace added = records::deck_added;
  // visibility is written as given; the replay words 1 to 3 and shows any other value as a plain
  // full stop.
  record_builder out = deck_record(added::layout, deck, added::kind);
  out.set(added::card_count, card_count).set(added::visibility, visibility);
  append_record(code_deck, out);
}

void record_deck_shuffled(int deck) {
  // A shuffle records only its deck and kind; the card order it leaves is not in this record.
  record_builder out = deck_record(records::deck_shuffled::layout, deck, records::deck_shuffled::kind);
  append_record(code_deck, out);
}

void record_deck_sorted(int deck, int sorted_count, int total, int placement) {
  namespace sorted = records::deck_sorted;
  record_builder out = deck_record(sorted::layout, deck, sorted::kind);
  out.set(sorted::sorted_count, sorted_count).set(sorted::total, total).set(sorted::placement, placement);
  append_record(code_deck, out);
}

void record_cards_dealt(int deck, int dealt_count, int all_dealt, int hand_count) {
  namespace dealt = records::cards_dealt;
  // Neither the cards dealt nor the hands they went to are named, only the counts; the replay
  // infers which cards left the deck from later records.
  record_builder out = deck_record(dealt::layout, deck, dealt::kind);
  out.set(dealt::dealt_count, dealt_count).set(dealt::all_dealt, all_dealt).set(dealt::hand_count, hand_count);
  append_record(code_deck, out);
}

void record_deck_card_played(int deck, int card, int cell, int face_up) {
  namespace played = records::deck_card_played;
  record_builder out = deck_record(played::layout, deck, played::kind);
  // face_up goes into the face field; the replay reads 1 as face up and any other value as face
  // down.
  out.set(played::card, card).set(played::cell, cell).set(played::face, face_up);
  append_record(code_deck, out);
}

// The four wrappers differ only in sub-kind and in what their last argument names: the source deck
// or hand for the two "taken" kinds, the receiving one for "returned" and "given".
void record_card_taken_from_deck(int hand, int card, int position, int hidden, int deck) {
  record_hand_card_move(records::hand_card_move::taken_from_deck, hand, card, position, hidden, deck);
}

void record_card_returned_to_deck(int hand, int card, int position, int hidden, int deck) {
  record_hand_card_move(records::hand_card_move::returned_to_deck, hand, card, position, hidden, deck);
}

void record_card_given_to_hand(int hand, int card, int position, int hidden, int receiving_hand) {
  record_hand_card_move(records::hand_card_move::given_to_hand, hand, card, position, hidden, receiving_hand);
}

void record_card_taken_from_hand(int hand, int card, int position, int hidden, int source_hand) {
  record_hand_card_move(records::hand_card_move::taken_from_hand, hand, card, position, hidden, source_hand);
}

void record_hand_added(int hand, int owner) {
  namespace added = records::hand_added;
  record_builder out = hand_record(added::layout, hand, added::kind);
  // owner is a player number, which the replay turns into the player's name.
  out.set(added::owner, owner);
  append_record(code_hand, out);
}

void record_hand_card_played(int hand, int card, int cell, int face_up) {
  namespace played = records::hand_card_played;
  record_builder out = hand_record(played::layout, hand, played::kind);
  out.set(played::card, card).set(played::cell, cell).set(played::face, face_up);
  append_record(code_hand, out);
}

void record_board_card_removed(int pool, int card, int cell_left, int face) {
  namespace removed = records::board_card_removed;
  // The sub-kind follows from the pool alone: a hand gives to_hand, and any other number, valid
  // deck or not, is recorded as to_deck.
  const bool into_hand = is_hand(pool);
  record_builder out = board_card_record(removed::layout, card, into_hand ? removed::to_hand : removed::to_deck);
  out.set(removed::cell, cell_left).set(removed::hidden, face).set(removed::pool, pool);
  append_record(code_board_card, out);
}

void record_board_card_flipped(int card, int old_face, int new_face) {
  namespace flipped = records::board_card_flipped;
  // The cell is read from the card's record as it stands now rather than passed in; a number with
  // no piece record writes cell 0.
  const piece_struct* flipped_card = piece_record(card);
  const int cell = flipped_card ? flipped_card->location : 0;
  // A face is 0 (up) or 2 (down). A face byte from a damaged game could read 253 or 254,
  // which would make the record look like the older form without its cell.
  const auto face = [](int f) { return f == 0 ? 0 : 2; };
  record_builder out = board_card_record(flipped::layout, card, flipped::kind);
  out.set(flipped::cell, cell).set(flipped::before, face(old_face)).set(flipped::after, face(new_face));
  append_record(code_board_card, out);
}
