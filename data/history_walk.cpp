// Walking the action history: the payload length of every code, from the record's own
// counts, and the walk from the header to the end mark.
#include "data/history_walk.h"

#include "data/history_records.h"

namespace {

constexpr std::ptrdiff_t length_of_unknown_code = -1;  // history_payload_length's answer to an unknown code

}  // namespace

// The payload length of each record (history_payload_length) comes from the records'
// description, in data/history_records.cpp.

history_walker::history_walker(history_bytes stream) : stream_(stream) {
  if (stream.empty()) {
    stop(history_fault::empty);
    return;
  }
  // Nothing is read past the end mark: header_ stays false, one slot, turn 0, and at_ stays 0, so
  // the first next() meets the end mark at once.
  if (stream[0] == history_end_mark) return;  // no header: the walk starts at the end mark
  if (stream[0] == history_record_mark) {
    stop(history_fault::no_header);
    return;
  }
  // Fewer than two bytes are not handed to the record reader.
  if (stream.size() < 2) {
    stop(history_fault::header_cut_short);
    return;
  }
  namespace header = records::stream_header;
  const record_reader in(stream, header::layout, 0);
  const int slots = in.get(header::slot_count);
  if (slots == 0) {
    stop(history_fault::no_slots);
    return;
  }
  // The header starts at offset 0, so its length is also the offset of the first record, e.g. 7
  // puts the first mark at 7.
  const std::ptrdiff_t length = record_payload_length(header::layout, stream, 0);
  if (length < 0) {
    stop(history_fault::header_cut_short);
    return;
  }
  header_ = true;
  slots_ = slots;
  turn_ = in.get(header::turn);
  first_ = at_ = static_cast<std::size_t>(length);
}

// Returns false so that callers can end with return stop(...).
bool history_walker::stop(history_fault fault) {
  fault_ = fault;
  done_ = true;
  return false;
}

bool history_record_at(history_bytes stream, std::size_t at, history_record& record, history_fault& fault) {
  // Reset first, so a false with none tells the caller it met the end mark.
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
  // The code byte must lie inside the stream before it is read.
  if (at + history_code_offset >= stream.size()) return fail(history_fault::payload_cut_short);
  const std::uint8_t code = stream[at + history_code_offset];
  if (code > history_last_code) return fail(history_fault::unknown_code);
  const std::size_t payload = at + history_payload_offset;
  const std::ptrdiff_t length = history_payload_length(stream, payload, code);
  if (length == length_of_unknown_code) return fail(history_fault::unknown_code);
  if (length < 0) return fail(history_fault::payload_cut_short);
  // end() is payload + length: a mark at 10 with 5 payload bytes puts the next mark at 12 + 5 =
  // 17.
  record = {at, code, payload, static_cast<std::size_t>(length)};
  return true;
}

history_layout read_history_layout(history_bytes stream) {
  history_layout layout;
  // Unlike the walker, which faults no_header here, the layout reads such a stream from offset 0
  // with one slot and turn 0.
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
  // at_ is left on the damaged byte, which position() then reports.
  if (fault != history_fault::none) return stop(fault);
  done_ = true;
  // The end mark stands at at_; with 20 bytes and the mark at 18 the walk still ends, but with
  // bytes_after_end.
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
