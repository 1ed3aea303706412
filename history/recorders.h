#pragma once
// The recorders: each action of play, of the editors, of auto-reveal and of the cards
// appends one record (253, its code, its payload) to the action history.
//
// Every number in a payload is two base-250 digits, each below 250 except the first,
// which stays below 253, so that no number can be taken for a record mark (253) or the
// end mark (254). Names, texts, raw value bytes and the player byte are written as they
// are: readers walk the records by their own counts, never by looking for marks.
//
// A record whose append fails (the history cannot grow) is not written at all.

#include <cstdint>
#include <functional>
#include <span>

#include "data/history_records.h"
#include "platform/wstring.h"

// ---- play actions -----------------------------------------------------------------

// Code 0: the pieces of moving_pieces (from entry 1, up to -1) moved along move_path
// (from entry 1, up to move_path_end), while they still stand at their origin. Nothing when either
// list is empty. The last reveal_count reveal records (code 11) already in the history,
// and everything recorded after the first of them, are moved behind the move record, so
// that the reveals follow the move that made them. reveal_count counts reveal records, as
// record_move_reveals returns them.
void record_move(int reveal_count);
// Code 1: the pieces of attacker_list and defender_list (each up to -1) with their class,
// the class's symbol and their location. Nothing when both lists are empty.
void record_combat();
// Code 3: a piece placed on a cell: new (pool_mode 0), taken from a force pool (1) or
// picked at random from one (2). The index of the record's first payload byte, or -1
// when nothing was written (a negative piece, or the history could not grow). A piece
// from a pool is recorded with the hidden state it is placed with; hidden_in_pool, the
// state it had in the pool (0 to 2), is kept for undo beside the record.
int record_piece_added(int piece, int class_index, int pool_mode, int pool, int location, int hidden_in_pool = -1);
// Code 23: a piece taken off former_cell, deleted (how 0) or put into a force pool (how 1).
// Called before the piece changes.
void record_piece_removed(int piece, int former_cell, int how, int pool);
// Code 4: a piece flipped or given another class, with both classes' names and symbols.
void record_class_change(int piece, int old_class, int new_class);
// Code 5: one value slot of a class (scope 'C') or a piece (scope 'U') changed: its four
// bytes and its kind before and after, and the class or piece index.
void record_value_change(char scope, int slot, const std::uint8_t (&before)[4], std::uint8_t kind_before,
                         const std::uint8_t (&after)[4], std::uint8_t kind_after, int index);
// Code 11 (the only code passed): the hidden pieces a moving piece revealed, each with the
// owner of its class; player is the owner of the moving piece's class. One record holds
// at most 255 pieces, so a longer list is split into several records. The number of
// records written.
int record_move_reveals(int code, int player, int count, std::span<const int> owners, std::span<const int> pieces);
// Code 13: a piece's hidden state changed from before to after by player (current_player).
void record_hidden_change(int player, int piece, int before, int after);
// Code 18: the piece record at index from went to index to.
void record_piece_order_change(int from, int to);
// Codes 19 and 25: after auto-reveal by line of sight or by range, the hidden state of
// every piece record before the end record, counted in the array: the actions that call
// them bring piece_count up to date first.
void record_los_reveal();
void record_range_reveal();
// Code 24: a group of two or more pieces from placement_list placed on a cell, written
// after its first piece was made and before that piece's own record. Nothing when the
// list's quantities total less than 2.
void record_group_placement(int location, int first_piece);
// Picking a piece from a pool and giving it back are not recorded: the placing that
// follows records the piece. Older histories may still hold their records (codes 20, 21).
void record_pool_pick(int player, int piece, int hidden_state, int random);
void record_pool_return(int player, int piece, int hidden_state);
// Code 10: a class deleted (its slot already freed), with the symbol it showed, which
// undoing the deletion gives back to it. pieces_removed, the pieces deleted with it, is
// kept for undo beside the record (-1: not counted).
void record_class_deleted(int class_index, int former_symbol, int pieces_removed = -1);
// Code 22, no payload: the game was saved.
void record_game_saved();
// The most dice of one roll, and the most sides of a die: the dice roller's limits, which
// a recorded roll keeps to.
inline constexpr int most_dice = 100;
inline constexpr int most_die_sides = 100;
// Code 6: a roll of results.size() dice (1 to most_dice) of the given sides, with its comment
// flag 0. The index of the comment flag in history_buffer, which the dice roller sets to 1
// when it appends the roll's comment right behind it; -1 when nothing was written.
int record_die_roll(int sides, std::span<const int> results);
// Code 6 as the dice roller makes it: the record of `count` dice (1 to most_dice) is appended
// first, then each die is rolled by roll(die, at), `at` being the index in history_buffer
// where that die's result goes (-1 when nothing could be written: the dice are rolled all
// the same), and its result written there. The index of the comment flag, or -1.
int record_die_roll(int sides, int count, const std::function<int(int die, int at)>& roll);
// Code 7: a comment by the logged-on player (records::comment::by_nobody when nobody, the
// visitor included): kind 1 its text, 2 to 4 the name of its picture, sound or video file.
// A text longer than history_largest_number is refused: false, and nothing written.
bool record_comment(int kind, const WString& text);

// ---- card actions -----------------------------------------------------------------

// Code 15, actions on a deck.
void record_deck_added(int deck, int card_count, int visibility);
void record_deck_shuffled(int deck);
void record_deck_sorted(int deck, int sorted_count, int total, int placement);
void record_cards_dealt(int deck, int dealt_count, int all_dealt, int hand_count);
// face_up: 1 when the card lies face up (its hidden byte is not 2), else 0.
void record_deck_card_played(int deck, int card, int cell, int face_up);
// Code 16, actions of a hand's window: the hand first, then the card, its position code
// (0 top, 1 middle, 2 bottom, any other random), its hidden byte and the other container.
void record_card_taken_from_deck(int hand, int card, int position, int hidden, int deck);
void record_card_returned_to_deck(int hand, int card, int position, int hidden, int deck);
void record_card_given_to_hand(int hand, int card, int position, int hidden, int receiving_hand);
void record_card_taken_from_hand(int hand, int card, int position, int hidden, int source_hand);
// owner: a player, 200 open to all, 201 hidden to all.
void record_hand_added(int hand, int owner);
void record_hand_card_played(int hand, int card, int cell, int face_up);
// Code 17, a card on the board: put from cell_left into a deck or a hand (pool), with the
// hidden byte it had on the board.
void record_board_card_removed(int pool, int card, int cell_left, int face);
// The card's hidden byte went from old_face to new_face where it lies.
void record_board_card_flipped(int card, int old_face, int new_face);
