// Walking the action history: the payload length of every code, from the record's own
// counts, and the walk from the header to the end mark.
#include "data/history_walk.h"

#include "data/history_records.h"

namespace {

constexpr std::ptrdiff_t unknown = -1;
constexpr std::ptrdiff_t cut_short = -2;

// The layout of a card record, told by its sub-kind; the older flip without its cell is
// told by the byte behind its six bytes, already the next record's mark or the end mark.
// A hidden byte is never 253 or 254, so the full form cannot hold one there.
std::ptrdiff_t card_layout(history_bytes stream, std::size_t payload, std::uint8_t code, const record_layout*& layout) {
  using namespace records;
  const auto has = [&](std::size_t offset) { return payload <= stream.size() && offset < stream.size() - payload; };
  if (!has(board_card_head::sub_kind.at)) return cut_short;
  const int sub_kind = stream[payload + board_card_head::sub_kind.at];
  layout = record_layout_of(code, sub_kind);
  if (!layout) return unknown;
  if (code == code_board_card && sub_kind == board_card_flipped::kind) {
    const std::size_t short_length = board_card_flipped_short::layout.parts[0].size;
    if (!has(short_length)) return cut_short;
    if (stream[payload + short_length] >= history_record_mark) layout = &board_card_flipped_short::layout;
  }
  return 0;
}

}  // namespace

std::ptrdiff_t history_payload_length(history_bytes stream, std::size_t payload, std::uint8_t code) {
  const record_layout* layout = nullptr;
  if (code >= code_deck && code <= code_board_card) {
    if (const std::ptrdiff_t fault = card_layout(stream, payload, code, layout); fault < 0) return fault;
  } else {
    layout = record_layout_of(code);
    if (!layout) return unknown;
  }
  record_part_starts starts;
  if (!locate_record_parts(*layout, stream, payload, starts)) return cut_short;
  return static_cast<std::ptrdiff_t>(starts[layout->part_count]);
}

history_walker::history_walker(history_bytes stream) : stream_(stream) {
  if (stream.empty()) {
    stop(history_fault::empty);
    return;
  }
  if (stream[0] == history_end_mark) return;  // no header: the walk starts at the end mark
  if (stream[0] == history_record_mark) {
    stop(history_fault::no_header);
    return;
  }
  if (stream.size() < 2) {
    stop(history_fault::header_cut_short);
    return;
  }
  const int slots = history_number(stream, 0);
  if (slots == 0) {
    stop(history_fault::no_slots);
    return;
  }
  const std::size_t header = 2 + 5 * static_cast<std::size_t>(slots) + 2;
  if (header > stream.size()) {
    stop(history_fault::header_cut_short);
    return;
  }
  header_ = true;
  slots_ = slots;
  turn_ = history_number(stream, header - 2);
  first_ = at_ = header;
}

bool history_walker::stop(history_fault fault) {
  fault_ = fault;
  done_ = true;
  return false;
}

bool history_record_at(history_bytes stream, std::size_t at, history_record& record, history_fault& fault) {
  fault = history_fault::none;
  if (at >= stream.size()) {
    fault = history_fault::no_end_mark;
    return false;
  }
  const std::uint8_t mark = stream[at];
  if (mark == history_end_mark) return false;
  auto fail = [&fault](history_fault why) {
    fault = why;
    return false;
  };
  if (mark != history_record_mark) return fail(history_fault::not_a_record_mark);
  if (at + 1 >= stream.size()) return fail(history_fault::payload_cut_short);
  const std::uint8_t code = stream[at + 1];
  if (code > history_last_code) return fail(history_fault::unknown_code);
  const std::ptrdiff_t length = history_payload_length(stream, at + 2, code);
  if (length == unknown) return fail(history_fault::unknown_code);
  if (length < 0) return fail(history_fault::payload_cut_short);
  record = {at, code, at + 2, static_cast<std::size_t>(length)};
  return true;
}

history_layout read_history_layout(history_bytes stream) {
  history_layout layout;
  if (!stream.empty() && stream[0] == history_record_mark) return layout;  // records without a header
  const history_walker walk(stream);
  if (walk.fault() != history_fault::none) {
    layout.fault = walk.fault();
    return layout;
  }
  layout.header = walk.has_header();
  layout.slot_count = walk.slot_count();
  layout.turn = walk.starting_turn();
  layout.first = walk.first_record();
  return layout;
}

bool history_walker::next(history_record& record) {
  if (done_) return false;
  history_fault fault = history_fault::none;
  if (history_record_at(stream_, at_, record, fault)) {
    at_ = record.end();
    return true;
  }
  if (fault != history_fault::none) return stop(fault);
  done_ = true;
  if (at_ + 1 != stream_.size()) fault_ = history_fault::bytes_after_end;
  return false;
}

history_check check_history(history_bytes stream) {
  history_walker walk(stream);
  history_check check;
  history_record record;
  while (walk.next(record)) ++check.records;
  check.fault = walk.fault();
  check.at = walk.position();
  return check;
}
