#pragma once
// What each record of the action history holds, stated once: for every code (and every
// sub-kind of the card codes) its fields by name, where each lies in the payload, what
// kind of bytes it is, and what it names (a piece, a class, a cell, a pool, a player).
// The walker measures records by this description, the recorders and every other writer
// of records build them through it, replay and undo read them through it, and the pool
// renumbering finds the pool fields in it. A change to a record is made here and nowhere
// else.
//
// A payload is a run of parts. Part 0 is the head: fields at fixed offsets. Behind it may
// come, in order, up to three more parts whose own length the bytes tell:
//   - a list: entries of a fixed size, as many as a count field of the head says;
//   - a name: a piece or class name up to its zero, at most 25 bytes (no zero at 25);
//   - a fixed part: a few bytes that follow a list (the comment flag behind the dice).
// A field says which part it lies in and where in that part (in each entry, for a list).
// So "the pool a piece was put into" is records::piece_removed::pool, and a reader asks
// for it by that name rather than by its offset:
//
//     const record_reader in(stream, record);
//     const int pool = in.get(records::piece_removed::pool);
//     for (int i = 0; i < in.get(records::move::piece_count); ++i)
//       moved.push_back(in.get(records::move::piece, i));
//
// Numbers are two base-250 digits, high first, each kept below 253 so that no number can
// be taken for a record mark (253) or the end mark (254): history_largest_number is the
// largest. Names, texts, raw value words and player bytes are bytes as they are.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "data/history_walk.h"

// The largest number a payload holds with neither digit reaching 253 (63,249).
inline constexpr int history_largest_number = 252 * 250 + 249;
// The longest piece or class name a record holds; shorter ones end with a zero.
inline constexpr std::size_t history_name_bytes = 25;

// What the bytes of a field are.
enum class field_kind : std::uint8_t {
  byte,    // one byte
  number,  // two base-250 digits, high first
  word,    // four raw bytes: a value slot as the piece or class record stores it
  name,    // a whole name part: the name's bytes, then its zero when shorter than 25
  text,    // a whole list part of one-byte entries: a comment's text
};

// What a field's value names, for the fields that follow a numbering of the game.
enum class field_role : std::uint8_t {
  plain,           // a count, a state, a flag, a position: nothing numbered
  piece,           // a piece record's index
  class_index,     // a class record's index
  piece_or_class,  // a piece's or a class's index, as the record's scope byte says
  symbol,          // a class's display symbol
  cell,            // a cell of the board (a location)
  pool,            // a pool record's index: a force pool, a card deck or hand
  player,          // a player byte: the player's index, 255 the visitor
};

// One field of a payload.
struct record_field {
  std::uint8_t part = 0;  // 0 the head; 1 to 3 the parts behind it
  std::uint8_t at = 0;    // bytes from the start of its part (of each entry, in a list)
  field_kind kind = field_kind::byte;
  field_role role = field_role::plain;
  // A field that names something only when a byte of the head is not 0 (a pool only
  // when the piece came from one or went into one): that byte's offset; -1 for always.
  std::int8_t only_if = -1;
};

// One part of a payload: the head, a list, a name or a fixed part.
enum class part_kind : std::uint8_t { fixed, list, name };
struct record_part {
  part_kind kind = part_kind::fixed;
  std::uint8_t size = 0;  // fixed: its bytes; list: the bytes of each entry; name: unused
  record_field count{};   // list: the head field that counts its entries
};
constexpr record_part fixed_part(std::uint8_t bytes) { return {part_kind::fixed, bytes, {}}; }
constexpr record_part list_part(record_field count, std::uint8_t entry_bytes) {
  return {part_kind::list, entry_bytes, count};
}
constexpr record_part name_part() { return {part_kind::name, 0, {}}; }

inline constexpr std::size_t most_record_parts = 4;

// The layout of one kind of record: its parts in order and all its fields.
struct record_layout {
  std::array<record_part, most_record_parts> parts{};
  std::uint8_t part_count = 0;
  // For the walker's measure, from the parts: the bytes of all fixed parts, the lists, and
  // the names, which come last.
  std::uint8_t fixed_bytes = 0;
  std::uint8_t list_count = 0;
  std::uint8_t name_count = 0;
  std::array<record_part, most_record_parts> lists{};
  std::span<const record_field> fields;

  constexpr record_layout(std::initializer_list<record_part> in_order, std::span<const record_field> all)
      : fields(all) {
    for (const record_part& p : in_order) {
      parts[part_count++] = p;
      if (p.kind == part_kind::fixed) fixed_bytes = static_cast<std::uint8_t>(fixed_bytes + p.size);
      if (p.kind == part_kind::list) lists[list_count++] = p;
      if (p.kind == part_kind::name) ++name_count;
      // A name is measured where the parts before it end: only other names may follow it.
      if (p.kind != part_kind::name && name_count > 0) throw "a name part is followed by another kind of part";
    }
  }
};

// ---- the records ----------------------------------------------------------------------
//
// One namespace per record. Codes whose records share a layout share a namespace (2 and 3,
// 11 and 12, 19 and 25, 20 and 21); the card codes have one for the head they share and
// one per sub-kind (its `kind` is the sub-kind byte). Fields that two records hold alike
// are stated once, in a namespace of their own, and each record names them as its own. Readers name a record's namespace
// in full or through an alias (namespace move = records::move;), never by `using namespace
// records`, which would bring the short names of the kinds and roles along.

namespace records {

using enum field_kind;
using enum field_role;

// Code 0, a move: the moved pieces, then the cells of the path (the last the destination).
namespace move {
inline constexpr record_field lowest_hidden{0, 0, byte};  // the lowest hidden state of the moved pieces
inline constexpr record_field piece_count{0, 1, number};
inline constexpr record_field step_count{0, 3, number};
inline constexpr record_field origin{0, 5, number, cell};  // where the first piece stood
inline constexpr record_field piece{1, 0, number, field_role::piece};  // part 1: each moved piece
inline constexpr record_field piece_class{1, 2, number, class_index};
inline constexpr record_field piece_symbol{1, 4, number, symbol};
inline constexpr record_field step{2, 0, number, cell};  // part 2: each cell of the path
inline constexpr record_field fields[] = {lowest_hidden, piece_count, step_count, origin,
                                          piece, piece_class, piece_symbol, step};
inline constexpr record_layout layout{{fixed_part(7), list_part(piece_count, 6), list_part(step_count, 2)}, fields};
}  // namespace move

// Code 1, a combat: the attackers, then the defenders, each with its class, the class's
// symbol and its location.
namespace combat {
inline constexpr record_field attacker_count{0, 0, number};
inline constexpr record_field defender_count{0, 2, number};
inline constexpr record_field attacker{1, 0, number, piece};
inline constexpr record_field attacker_class{1, 2, number, class_index};
inline constexpr record_field attacker_symbol{1, 4, number, symbol};
inline constexpr record_field attacker_cell{1, 6, number, cell};
inline constexpr record_field defender{2, 0, number, piece};
inline constexpr record_field defender_class{2, 2, number, class_index};
inline constexpr record_field defender_symbol{2, 4, number, symbol};
inline constexpr record_field defender_cell{2, 6, number, cell};
inline constexpr record_field fields[] = {attacker_count, defender_count, attacker, attacker_class, attacker_symbol,
                                          attacker_cell, defender, defender_class, defender_symbol, defender_cell};
inline constexpr record_layout layout{
    {fixed_part(4), list_part(attacker_count, 8), list_part(defender_count, 8)}, fields};
}  // namespace combat

// What a piece put on a cell and a piece taken off one (codes 3 and 23) both hold: the
// piece, its class and where it stood in the head, then the two names. Each of the two
// records names these fields as its own.
namespace piece_on_cell {
inline constexpr record_field hidden{0, 0, byte};
inline constexpr record_field piece{0, 1, number, field_role::piece};
inline constexpr record_field piece_class{0, 3, number, class_index};
inline constexpr record_field class_symbol{0, 5, number, symbol};
inline constexpr record_field location{0, 7, number, cell};
inline constexpr record_field piece_name{1, 0, name};
inline constexpr record_field class_name{2, 0, name};
}  // namespace piece_on_cell

// Code 3, a piece placed on a cell, new or taken from a force pool; code 2, a piece
// removed in the old form (version-1 histories), the same with mode and pool 0.
namespace piece_added {
using piece_on_cell::hidden, piece_on_cell::piece, piece_on_cell::piece_class, piece_on_cell::class_symbol,
    piece_on_cell::location, piece_on_cell::piece_name, piece_on_cell::class_name;
inline constexpr record_field mode{0, 9, byte};  // 0 a new piece, 1 from a pool, 2 picked at random from one
// One byte: 252 for a pool deleted since, or for one that a byte cannot name
// (history_byte_of_pool, history_pool_of_byte).
inline constexpr record_field pool{0, 10, byte, field_role::pool, mode.at};
inline constexpr record_field fields[] = {hidden, piece, piece_class, class_symbol, location, mode, pool, piece_name,
                                          class_name};
inline constexpr record_layout layout{{fixed_part(11), name_part(), name_part()}, fields};
}  // namespace piece_added

// Code 23, a piece taken off the board: deleted (how 0) or put into a force pool (how 1).
namespace piece_removed {
using piece_on_cell::hidden, piece_on_cell::piece, piece_on_cell::piece_class, piece_on_cell::class_symbol,
    piece_on_cell::location, piece_on_cell::piece_name, piece_on_cell::class_name;
inline constexpr record_field how{0, 9, byte};
inline constexpr record_field pool{0, 10, number, field_role::pool, how.at};
inline constexpr record_field fields[] = {hidden, piece, piece_class, class_symbol, location, how, pool, piece_name,
                                          class_name};
inline constexpr record_layout layout{{fixed_part(12), name_part(), name_part()}, fields};
}  // namespace piece_removed

// Code 4, a piece flipped or given another class.
namespace class_change {
inline constexpr record_field hidden{0, 0, byte};
inline constexpr record_field piece{0, 1, number, field_role::piece};
inline constexpr record_field old_class{0, 3, number, class_index};
inline constexpr record_field old_symbol{0, 5, number, symbol};
inline constexpr record_field new_class{0, 7, number, class_index};
inline constexpr record_field new_symbol{0, 9, number, symbol};
inline constexpr record_field location{0, 11, number, cell};
inline constexpr record_field piece_name{1, 0, name};
inline constexpr record_field old_class_name{2, 0, name};
inline constexpr record_field new_class_name{3, 0, name};
inline constexpr record_field fields[] = {hidden,   piece,      location,       old_class,     old_symbol,
                                          new_class, new_symbol, piece_name, old_class_name, new_class_name};
inline constexpr record_layout layout{{fixed_part(13), name_part(), name_part(), name_part()}, fields};
}  // namespace class_change

// Code 5, a value slot of a class ('C') or of a piece ('U') changed.
namespace value_change {
inline constexpr record_field hidden{0, 0, byte};  // the piece's hidden state; 0 for a class
inline constexpr record_field scope{0, 1, byte};
inline constexpr record_field slot{0, 2, byte};
inline constexpr record_field before{0, 3, word};
inline constexpr record_field kind_before{0, 7, byte};
inline constexpr record_field after{0, 8, word};
inline constexpr record_field kind_after{0, 12, byte};
inline constexpr record_field index{0, 13, number, piece_or_class};
inline constexpr record_field fields[] = {hidden, scope, slot, before, kind_before, after, kind_after, index};
inline constexpr record_layout layout{{fixed_part(15)}, fields};
}  // namespace value_change

// Code 6, a die roll: each die's result, then whether a comment record follows.
namespace die_roll {
inline constexpr record_field dice{0, 0, number};
inline constexpr record_field sides{0, 2, number};
inline constexpr record_field result{1, 0, number};
inline constexpr record_field comment_flag{2, 0, byte};
inline constexpr record_field fields[] = {dice, sides, result, comment_flag};
inline constexpr record_layout layout{{fixed_part(4), list_part(dice, 2), fixed_part(1)}, fields};
}  // namespace die_roll

// Code 7, a comment: a text, or the file name of a picture, sound or video.
namespace comment {
inline constexpr int by_nobody = 250;  // the author when nobody was logged on
inline constexpr record_field author{0, 0, byte, player};  // by_nobody when nobody was logged on
inline constexpr record_field kind{0, 1, byte};            // 1 text, 2 picture, 3 sound, 4 video
inline constexpr record_field length{0, 2, number};
inline constexpr record_field text{1, 0, field_kind::text};
inline constexpr record_field fields[] = {author, kind, length, text};
inline constexpr record_layout layout{{fixed_part(4), list_part(length, 1)}, fields};
}  // namespace comment

// Code 8, a group of combats begins (version-1 histories); code 9, it ends (no payload).
namespace combats_begin {
inline constexpr record_field combats{0, 0, number};
inline constexpr record_field fields[] = {combats};
inline constexpr record_layout layout{{fixed_part(2)}, fields};
}  // namespace combats_begin
namespace combats_end {
inline constexpr record_layout layout{{fixed_part(0)}, {}};
}  // namespace combats_end

// Code 10, a class deleted, with the symbol it had.
namespace class_deleted {
inline constexpr record_field deleted_class{0, 0, number, class_index};
inline constexpr record_field former_symbol{0, 2, number, symbol};
inline constexpr record_field fields[] = {deleted_class, former_symbol};
inline constexpr record_layout layout{{fixed_part(4)}, fields};
}  // namespace class_deleted

// Codes 11 and 12, hidden pieces revealed by a move (by a value change): counted in one
// byte, each with its class's owner.
namespace move_reveals {
inline constexpr record_field revealer{0, 0, byte, player};
inline constexpr record_field piece_count{0, 1, byte};
inline constexpr record_field owner{1, 0, byte, player};
inline constexpr record_field piece{1, 1, number, field_role::piece};
inline constexpr record_field fields[] = {revealer, piece_count, owner, piece};
inline constexpr record_layout layout{{fixed_part(2), list_part(piece_count, 3)}, fields};
}  // namespace move_reveals

// Code 13, a piece's hidden state changed.
namespace hidden_change {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field piece{0, 1, number, field_role::piece};
inline constexpr record_field before{0, 3, byte};
inline constexpr record_field after{0, 4, byte};
inline constexpr record_field fields[] = {by, piece, before, after};
inline constexpr record_layout layout{{fixed_part(5)}, fields};
}  // namespace hidden_change

// Code 14, a pool deleted (older games): four bytes nobody reads.
namespace pool_deleted {
inline constexpr record_field unread{0, 0, word};
inline constexpr record_field fields[] = {unread};
inline constexpr record_layout layout{{fixed_part(4)}, fields};
}  // namespace pool_deleted

// Code 18, a piece record moved to another place of the piece array (its stacking order).
namespace order_change {
inline constexpr record_field from{0, 0, number, piece};
inline constexpr record_field to{0, 2, number, piece};
inline constexpr record_field fields[] = {from, to};
inline constexpr record_layout layout{{fixed_part(4)}, fields};
}  // namespace order_change

// Codes 19 and 25, auto-reveal by line of sight and by range: the hidden state of every
// piece record before the end record.
namespace auto_reveal {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field piece_count{0, 1, number};
inline constexpr record_field hidden{1, 0, byte};  // entry i is piece i's
inline constexpr record_field fields[] = {by, piece_count, hidden};
inline constexpr record_layout layout{{fixed_part(3), list_part(piece_count, 1)}, fields};
}  // namespace auto_reveal

// Codes 20 and 21, a piece picked from a pool and returned to one (older games).
namespace pool_pick {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field piece{0, 1, number, field_role::piece};
inline constexpr record_field hidden{0, 3, byte};
inline constexpr record_field random{0, 4, byte};
inline constexpr record_field pool{0, 5, byte, field_role::pool};  // one byte, as in piece_added
inline constexpr record_field fields[] = {by, piece, hidden, random, pool};
inline constexpr record_layout layout{{fixed_part(6)}, fields};
}  // namespace pool_pick

// Code 22, the game saved: no payload.
namespace game_saved {
inline constexpr record_layout layout{{fixed_part(0)}, {}};
}  // namespace game_saved

// Code 24, a group of pieces placed on one cell; its pieces' code-3 records follow it.
namespace group_placed {
inline constexpr record_field total{0, 0, number};
inline constexpr record_field location{0, 2, number, cell};
inline constexpr record_field by{0, 4, byte, player};
inline constexpr record_field entry_count{0, 5, number};
inline constexpr record_field entry_class{1, 0, number, class_index};  // part 1: the placement list
inline constexpr record_field entry_quantity{1, 2, number};
inline constexpr record_field first_piece{2, 0, number, piece};
inline constexpr record_field fields[] = {total, location, by, entry_count, entry_class, entry_quantity, first_piece};
inline constexpr record_layout layout{{fixed_part(7), list_part(entry_count, 4), fixed_part(2)}, fields};
}  // namespace group_placed

// ---- the card codes: a head of player, subject and sub-kind, then the sub-kind's fields

inline constexpr std::uint8_t card_head_bytes = 4;

// A card played onto the board from a deck (sub-kind 5) or from a hand (6): the same
// fields behind either head, which each of the two names as its own.
namespace card_played {
inline constexpr record_field card{0, 4, number, piece};
inline constexpr record_field cell{0, 6, number, field_role::cell};
inline constexpr record_field face{0, 8, byte};  // 1 face up, 0 face down
}  // namespace card_played

// Code 15, an action on a deck.
namespace deck_head {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field deck{0, 1, number, pool};
inline constexpr record_field sub_kind{0, 3, byte};
}  // namespace deck_head
namespace deck_added {
inline constexpr int kind = 1;
inline constexpr record_field card_count{0, 4, number};
inline constexpr record_field visibility{0, 6, byte};  // 1 hidden to all, 2 known to its owner, 3 known to all
inline constexpr record_field fields[] = {deck_head::by, deck_head::deck, deck_head::sub_kind, card_count, visibility};
inline constexpr record_layout layout{{fixed_part(7)}, fields};
}  // namespace deck_added
namespace deck_shuffled {
inline constexpr int kind = 2;
inline constexpr record_field fields[] = {deck_head::by, deck_head::deck, deck_head::sub_kind};
inline constexpr record_layout layout{{fixed_part(4)}, fields};
}  // namespace deck_shuffled
namespace deck_sorted {
inline constexpr int kind = 3;
inline constexpr record_field sorted_count{0, 4, number};
inline constexpr record_field total{0, 6, number};
inline constexpr record_field placement{0, 8, byte};  // 1 on top, 2 at the bottom, else throughout
inline constexpr record_field fields[] = {deck_head::by, deck_head::deck, deck_head::sub_kind, sorted_count, total, placement};
inline constexpr record_layout layout{{fixed_part(9)}, fields};
}  // namespace deck_sorted
namespace cards_dealt {
inline constexpr int kind = 4;
inline constexpr record_field dealt_count{0, 4, number};
inline constexpr record_field all_dealt{0, 6, byte};
inline constexpr record_field hand_count{0, 7, byte};
inline constexpr record_field fields[] = {deck_head::by, deck_head::deck, deck_head::sub_kind, dealt_count, all_dealt, hand_count};
inline constexpr record_layout layout{{fixed_part(8)}, fields};
}  // namespace cards_dealt
namespace deck_card_played {
inline constexpr int kind = 5;
using card_played::card, card_played::cell, card_played::face;
inline constexpr record_field fields[] = {deck_head::by, deck_head::deck, deck_head::sub_kind, card, cell, face};
inline constexpr record_layout layout{{fixed_part(9)}, fields};
}  // namespace deck_card_played

// Code 16, an action of a hand.
namespace hand_head {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field hand{0, 1, number, pool};
inline constexpr record_field sub_kind{0, 3, byte};
}  // namespace hand_head
// Sub-kinds 1 to 4: a card taken from a deck, returned to a deck, given to another hand,
// taken from another hand; `other` is that deck or hand.
namespace hand_card_move {
inline constexpr int taken_from_deck = 1, returned_to_deck = 2, given_to_hand = 3, taken_from_hand = 4;
inline constexpr record_field card{0, 4, number, piece};
inline constexpr record_field position{0, 6, byte};  // 0 top, 1 middle, 2 bottom, else random
inline constexpr record_field hidden{0, 7, byte};
inline constexpr record_field other{0, 8, number, pool};
inline constexpr record_field fields[] = {hand_head::by, hand_head::hand, hand_head::sub_kind, card, position, hidden, other};
inline constexpr record_layout layout{{fixed_part(10)}, fields};
}  // namespace hand_card_move
namespace hand_added {
inline constexpr int kind = 5;
inline constexpr record_field owner{0, 4, number, player};  // 200 open to all, 201 hidden to all
inline constexpr record_field fields[] = {hand_head::by, hand_head::hand, hand_head::sub_kind, owner};
inline constexpr record_layout layout{{fixed_part(6)}, fields};
}  // namespace hand_added
namespace hand_card_played {
inline constexpr int kind = 6;
using card_played::card, card_played::cell, card_played::face;
inline constexpr record_field fields[] = {hand_head::by, hand_head::hand, hand_head::sub_kind, card, cell, face};
inline constexpr record_layout layout{{fixed_part(9)}, fields};
}  // namespace hand_card_played

// Code 17, an action on a card lying on the board.
namespace board_card_head {
inline constexpr record_field by{0, 0, byte, player};
inline constexpr record_field card{0, 1, number, piece};
inline constexpr record_field sub_kind{0, 3, byte};
}  // namespace board_card_head
// Sub-kinds 1 and 2: the card put into a deck or into a hand.
namespace board_card_removed {
inline constexpr int to_deck = 1, to_hand = 2;
inline constexpr record_field cell{0, 4, number, field_role::cell};
inline constexpr record_field hidden{0, 6, byte};
inline constexpr record_field pool{0, 7, number, field_role::pool};
inline constexpr record_field fields[] = {board_card_head::by, board_card_head::card, board_card_head::sub_kind, cell, hidden, pool};
inline constexpr record_layout layout{{fixed_part(9)}, fields};
}  // namespace board_card_removed
namespace board_card_flipped {
inline constexpr int kind = 3;
inline constexpr record_field cell{0, 4, number, field_role::cell};
inline constexpr record_field before{0, 6, byte};
inline constexpr record_field after{0, 7, byte};
inline constexpr record_field fields[] = {board_card_head::by, board_card_head::card, board_card_head::sub_kind, cell, before, after};
inline constexpr record_layout layout{{fixed_part(8)}, fields};
}  // namespace board_card_flipped
// The flip as older games wrote it, without the cell: six bytes, so that the byte behind
// them is already the next record's mark or the end mark (a hidden byte never is).
namespace board_card_flipped_short {
inline constexpr record_field before{0, 4, byte};
inline constexpr record_field after{0, 5, byte};
inline constexpr record_field fields[] = {board_card_head::by, board_card_head::card, board_card_head::sub_kind, before, after};
inline constexpr record_layout layout{{fixed_part(6)}, fields};
}  // namespace board_card_flipped_short

// ---- the stream's header, before the first record's mark: the piece array as it stood
// when the history began, one slot per piece record up to and including the end record
// (location_end), then the turn. Read like a payload that starts at the stream's first byte.
namespace stream_header {
inline constexpr record_field slot_count{0, 0, number};
inline constexpr record_field slot_class{1, 0, number, class_index};
inline constexpr record_field slot_location{1, 2, number, cell};  // location_in_pool_history in a pool
inline constexpr record_field slot_hidden{1, 4, byte};
inline constexpr record_field turn{2, 0, number};
inline constexpr record_field fields[] = {slot_count, slot_class, slot_location, slot_hidden, turn};
inline constexpr record_layout layout{{fixed_part(2), list_part(slot_count, 5), fixed_part(2)}, fields};
}  // namespace stream_header

}  // namespace records

// The layout of records of the code (and the sub-kind, for the card codes 15 to 17; the
// flip's full form for 17 and 3); null for a code or sub-kind that does not exist.
const record_layout* record_layout_of(std::uint8_t code, int sub_kind = 0);
// The layout of a record the walker found: its sub-kind read, the older flip told by its
// length.
const record_layout* record_layout_of(history_bytes stream, const history_record& record);

// Where each part of a payload begins, counted from its first byte, and where the last
// ends (starts[part_count]); false when the head, a count or a name runs past the end of
// the bytes.
using record_part_starts = std::array<std::size_t, most_record_parts + 1>;
bool locate_record_parts(const record_layout& layout, history_bytes bytes, std::size_t payload,
                         record_part_starts& starts);

// The payload length of a record of the layout whose payload starts at `payload`, from its
// counts and names; -2 when the head, a count or a name runs past the end of the bytes.
// The walker's measure: locate_record_parts without keeping where each part begins.
std::ptrdiff_t record_payload_length(const record_layout& layout, history_bytes bytes, std::size_t payload);

// The fields of a record that the walker found, read by name. The record's bytes are all
// there; what they say is the caller's to check.
class record_reader {
 public:
  record_reader(history_bytes stream, const history_record& record);
  // The bytes at `payload` read as the layout says (the stream's header at 0).
  record_reader(history_bytes stream, const record_layout& layout, std::size_t payload);
  // A byte, a number or a word (as a signed 32-bit value); `entry` counts from 0 in a list.
  int get(record_field field, std::size_t entry = 0) const;
  // A pool field: a one-byte field's 252 reads as the deleted pool's number.
  int pool(record_field field) const;
  // A name's bytes without its zero, a text's bytes, a word's four bytes.
  history_bytes bytes(record_field field) const;
  // Where the field lies in the stream.
  std::size_t offset(record_field field, std::size_t entry = 0) const;
  const record_layout* layout() const { return layout_; }

 private:
  history_bytes stream_;
  std::size_t payload_ = 0;
  const record_layout* layout_ = nullptr;
  record_part_starts starts_{};
};

// A payload built field by field at the places the layout gives. Counts go in before the
// entries they count; names and texts go in part by part, in order. The payload is as long
// as the layout measures it: fields never set read 0.
class record_builder {
 public:
  explicit record_builder(const record_layout& layout);
  // A byte (its low eight bits) or a number (held within 0..history_largest_number).
  record_builder& set(record_field field, int value);
  record_builder& set(record_field field, std::size_t entry, int value);
  // A word's four bytes as they are.
  record_builder& set_word(record_field field, std::span<const std::uint8_t, 4> raw);
  // A name: its bytes up to its first zero, at most 25 of the `size` bytes, then a zero
  // when shorter than 25. A null field is an empty name.
  record_builder& set_name(record_field field, const char* name, std::size_t size);
  record_builder& set_name(record_field field, std::string_view name);
  // A text, with the count of its list set to its length (a text longer than the largest
  // number is cut to it).
  record_builder& set_text(record_field field, std::string_view text);
  // Where the field lies in the payload.
  std::size_t offset(record_field field, std::size_t entry = 0) const;
  // The payload bytes, as long as the layout measures them.
  const std::vector<std::uint8_t>& bytes();

 private:
  std::uint8_t* place(record_field field, std::size_t entry, std::size_t width);
  std::size_t part_start(std::uint8_t part) const;

  const record_layout* layout_;
  std::vector<std::uint8_t> bytes_;
};

// A byte, number or word field's bytes for the value, written at `out`, as the builder
// writes them.
void encode_record_field(record_field field, int value, std::uint8_t* out);
// A byte, number or word field's value from the stream at `at`, as the reader reads it; 0
// when its bytes run past the stream.
int decode_record_field(record_field field, history_bytes stream, std::size_t at);
// A field of the record's head (part 0) read where it lies, the parts behind the head not
// located: for a walk that reads a field or two of a great many records. A field of
// another part is read as record_reader reads it.
int record_head_field(history_bytes stream, const history_record& record, record_field field);

// The pool fields of a record: where each lies in the stream and which field it is.
// Fields that name no pool in this record (the pool of a piece new to the board) are left
// out. Appended to `out`.
struct record_pool_field {
  std::size_t at;
  record_field field;  // its kind and role, as the layout gives them
  bool one_byte() const { return field.kind == field_kind::byte; }
};
void record_pool_fields(history_bytes stream, const history_record& record, std::vector<record_pool_field>& out);

// The piece records a record names, by their index in the piece array: every piece field,
// each entry of a list (the moved pieces, the attackers and defenders, the revealed), and
// a value change's index when its scope is a piece's. Appended to `out`. (An auto-reveal
// names no piece field: its list is indexed by the pieces themselves.)
void record_piece_fields(history_bytes stream, const history_record& record, std::vector<int>& out);
// The class records a record names, by their index in the class array: every class field
// (a moved, fighting, placed or removed piece's class, a class change's two, a deleted
// class, each class of a group's placement list) and a value change's index when its
// scope is a class's. Appended to `out`.
void record_class_fields(history_bytes stream, const history_record& record, std::vector<int>& out);
// Both in one reading of the record, each into its list (a null list is not filled).
void record_piece_and_class_fields(history_bytes stream, const history_record& record, std::vector<int>* pieces,
                                   std::vector<int>* classes);
