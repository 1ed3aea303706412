#pragma once
// Walking the action history record by record.
//
// The stream is a header (the piece slots as they stood when the history was started,
// and the turn), then records (253, code, payload), then the end mark 254. Names, comment
// texts, raw values and player bytes inside a payload may hold 253 and 254 themselves, so
// nothing may look for those marks: a record ends where its own counts say, and the
// stream ends where its length says. Every reader of the history steps through it with
// the walker below, which never reads a byte past the end of the bytes it is given and
// stops, saying why, at the first byte that does not fit.

#include <cstddef>
#include <cstdint>
#include <span>

using history_bytes = std::span<const std::uint8_t>;

inline constexpr std::uint8_t history_record_mark = 253;
inline constexpr std::uint8_t history_end_mark = 254;
// A record is its mark, its code in the byte after it, then its payload
// (data/history_records.h says what each payload holds).
inline constexpr std::size_t history_code_offset = 1;
inline constexpr std::size_t history_payload_offset = 2;

// The codes of the records, by name (data/history_records.h says what each holds).
inline constexpr int code_move = 0;
inline constexpr int code_combat = 1;
inline constexpr int code_old_removal = 2;
inline constexpr int code_piece_added = 3;
inline constexpr int code_class_change = 4;
inline constexpr int code_value_change = 5;
inline constexpr int code_die_roll = 6;
inline constexpr int code_comment = 7;
inline constexpr int code_combats_begin = 8;
inline constexpr int code_combats_end = 9;
inline constexpr int code_class_deleted = 10;
inline constexpr int code_move_reveals = 11;
inline constexpr int code_value_reveals = 12;
inline constexpr int code_hidden_change = 13;
inline constexpr int code_pool_deleted = 14;
inline constexpr int code_deck = 15;
inline constexpr int code_hand = 16;
inline constexpr int code_board_card = 17;
inline constexpr int code_order_change = 18;
inline constexpr int code_los_reveal = 19;
inline constexpr int code_pool_pick = 20;
inline constexpr int code_pool_return = 21;
inline constexpr int code_game_saved = 22;
inline constexpr int code_piece_removed = 23;
inline constexpr int code_group_placed = 24;
inline constexpr int code_range_reveal = 25;
inline constexpr std::uint8_t history_last_code = code_range_reveal;

// Records name pools (force pools, card hands and decks) by their place in the pool
// array; a piece added from a pool keeps that place in one byte, every other record in
// two. When the pools are renumbered the records follow; a pool since deleted reads as
// these numbers, which name no pool.
inline constexpr int history_deleted_pool = 63002;
inline constexpr std::uint8_t history_deleted_pool_byte = 252;
// A pool kept in one byte as a pool number, the deleted one included.
inline int history_pool_of_byte(int byte) { return byte == history_deleted_pool_byte ? history_deleted_pool : byte; }
// The byte a pool is kept in: its own number where that reads back as the pool, else the
// deleted pool's byte. A pool past a byte (or the one whose number is the deleted pool's
// byte) is never written as the low byte of its number, which would name another pool.
inline int history_byte_of_pool(int pool) {
  return pool >= 0 && pool <= 0xFF && pool != history_deleted_pool_byte ? pool : history_deleted_pool_byte;
}

// A two-byte number of the stream: high digit, low digit, base 250. The caller makes
// sure both bytes are there.
inline int history_number(history_bytes stream, std::size_t at) {
  return stream[at] * 250 + stream[at + 1];
}

// Why a walk stopped before a well-formed end.
enum class history_fault : std::uint8_t {
  none,               // the end mark is the stream's last byte
  empty,              // not a single byte
  no_header,          // a record mark where the header begins: a record written before it
  header_cut_short,   // the header's slots or its turn run past the end
  no_slots,           // the header lists no slot, not even the end record's
  not_a_record_mark,  // a byte other than 253 or 254 where a record begins
  unknown_code,       // a code above 25, or a card record of a sub-kind that does not exist
  payload_cut_short,  // a payload, or the counts that size it, run past the end
  no_end_mark,        // the stream stops after a record without its 254
  bytes_after_end,    // the end mark stands before the stream's last byte
};

// One record as the walker finds it.
struct history_record {
  std::size_t mark = 0;     // offset of its 253
  std::uint8_t code = 0;
  std::size_t payload = 0;  // offset of its first payload byte
  std::size_t length = 0;   // payload bytes
  std::size_t end() const { return payload + length; }  // the next record's mark, or the end mark
};

// The payload length of a record of `code` whose payload starts at `payload`, from the
// record's own counts and names; -1 when the code or its sub-kind is unknown, -2 when the
// payload (or a count it is sized by) runs past the end of the stream.
std::ptrdiff_t history_payload_length(history_bytes stream, std::size_t payload, std::uint8_t code);

// The record whose mark stands at `at`: true with the record, or false with why not
// (none when `at` is the end mark, or past the stream: no_end_mark).
bool history_record_at(history_bytes stream, std::size_t at, history_record& record, history_fault& fault);

// Where the records of a stream begin, as replay and undo read it: after the header, or
// at the very start of a stream that begins with a record mark or the end mark (written
// without a header: one slot, the end record's, and turn 0). A header that does not fit
// the stream, or lists no slot, leaves nothing to read (fault).
struct history_layout {
  history_fault fault = history_fault::none;
  bool header = false;
  int slot_count = 1;
  int turn = 0;
  std::size_t first = 0;  // the first record's mark, or the end mark
};
history_layout read_history_layout(history_bytes stream);

class history_walker {
 public:
  // Reads the header at once; a damaged header leaves nothing to walk.
  explicit history_walker(history_bytes stream);

  // The lone 254 of old games has no header: one slot (the end record's), turn 0.
  bool has_header() const { return header_; }
  int slot_count() const { return slots_; }
  int starting_turn() const { return turn_; }
  // Offset of the first byte after the header: the first record's mark or the end mark.
  std::size_t first_record() const { return first_; }

  // The next record; false at the end mark or at damage (fault() tells which).
  bool next(history_record& record);
  // Where the walk stands: the next record's mark, the end mark, or the damaged byte.
  std::size_t position() const { return at_; }
  history_fault fault() const { return fault_; }
  // The walk reached the end mark, and it is the stream's last byte.
  bool at_end() const { return done_ && fault_ == history_fault::none; }

 private:
  bool stop(history_fault fault);

  history_bytes stream_;
  bool header_ = false;
  int slots_ = 1;
  int turn_ = 0;
  std::size_t first_ = 0;
  std::size_t at_ = 0;
  bool done_ = false;
  history_fault fault_ = history_fault::none;
};

// A whole stream walked: what stopped it (none when well formed), where, and how many
// whole records came before.
struct history_check {
  history_fault fault = history_fault::none;
  std::size_t at = 0;
  std::size_t records = 0;
};
history_check check_history(history_bytes stream);
