// The recorded action stream: its header and the append of a record.
//
// history_buffer holds the stream exactly as it is saved, and its size is the stream's
// length: the end mark is always its last byte. A payload may hold 253 and 254 (names,
// texts, raw values), so the end is never searched for; records are found by walking
// them (data/history_walk.h).
#include <algorithm>
#include <new>

#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/players.h"
#include "data/turns.h"
#include "history/history_services.h"
#include "ui/message_boxes.h"

namespace {

// The lone 254 of old games and an empty buffer carry no header: a record written there
// would start the stream with 253.
bool has_header(const std::vector<std::uint8_t>& stream) {
  return !stream.empty() && stream[0] != history_end_mark;
}

}  // namespace

void start_history() {
  undo_notes.clear();  // the records they were kept beside are gone
  try {
    namespace header = records::stream_header;
    record_builder out(header::layout);
    // A slot for every record a save keeps, then the end record's: the same slots whether
    // or not the game was saved and opened since the free records at its end were freed.
    const std::size_t records = piece_array.empty() ? 0 : static_cast<std::size_t>(piece_records_saved());
    const std::size_t slots = records + 1;
    const piece_struct end = piece_end_record();  // the end slot of an array that holds none
    out.set(header::slot_count, static_cast<int>(slots));
    for (std::size_t slot = 0; slot < slots; ++slot) {
      const piece_struct* record = piece_record(slot < records ? static_cast<int>(slot) : counted_piece_records());
      const piece_struct& p = record ? *record : end;
      out.set(header::slot_class, slot, p.class_index);
      // A freed record keeps the in-pool flag it had (the game file writes the flags as
      // they are), but it is in no pool: the history names no piece there.
      out.set(header::slot_location, slot,
              is_free_record(p) ? location_free : in_a_pool(p) ? location_in_pool_history : p.location);
      out.set(header::slot_hidden, slot, p.hidden);
    }
    out.set(header::turn, game_turn);
    std::vector<std::uint8_t> stream = out.bytes();
    stream.push_back(history_end_mark);
    history_buffer = std::move(stream);
  } catch (const std::bad_alloc&) {
    // No stream at all rather than a header cut short; the next append tries again.
    history_buffer.clear();
    show_message("Can not allocate replay array!");
  }
  history_records_changed();
}

int append_history_record(int payload_length, int action_code) {
  if (payload_length < 0 || action_code < 0 || action_code > history_last_code) return -1;
  if (!has_header(history_buffer)) {
    start_history();
    if (!has_header(history_buffer)) return -1;
  }
  try {
    // A stream that lost its end mark gets it back rather than losing its records.
    if (history_buffer.back() != history_end_mark) history_buffer.push_back(history_end_mark);
    const std::size_t at = history_buffer.size() - 1;  // where the end mark stands
    // The block keeps spare room as it grows, so an append costs its record, not the stream.
    const std::size_t payload = at + history_payload_offset;
    history_buffer.resize(payload + static_cast<std::size_t>(payload_length) + 1, 0);
    history_buffer[at] = history_record_mark;
    history_buffer[at + history_code_offset] = static_cast<std::uint8_t>(action_code);
    history_buffer.back() = history_end_mark;
    game_changed = 1;
    history_records_changed();
    return static_cast<int>(payload);
  } catch (const std::bad_alloc&) {
    show_message("Can not allocate replay array!");
    return -1;
  }
}

std::uint8_t history_player_byte() {
  // 254 would read as the stream's end mark: nobody logged on counts as the visitor.
  return logged_on_as_player() ? static_cast<std::uint8_t>(current_player) : static_cast<std::uint8_t>(visitor_player);
}
