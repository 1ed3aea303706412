// Walking the action history: the payload length of every code, from the record's own
// counts, and the walk from the header to the end mark.
#include "data/history_walk.h"

namespace {

constexpr std::ptrdiff_t unknown = -1;
constexpr std::ptrdiff_t cut_short = -2;

// A piece or class name: its bytes up to and including its zero, or 25 bytes without one.
constexpr std::size_t name_bytes = 25;

// Measures the payload while checking that every byte it reads lies in the stream.
class payload_meter {
 public:
  payload_meter(history_bytes stream, std::size_t payload) : stream_(stream), payload_(payload) {}

  bool has(std::size_t offset) const { return payload_ <= stream_.size() && offset < stream_.size() - payload_; }
  int byte(std::size_t offset) const { return stream_[payload_ + offset]; }
  int number(std::size_t offset) const { return history_number(stream_, payload_ + offset); }

  // The bytes of the name at offset, or 0 when it runs past the end.
  std::size_t name(std::size_t offset) const {
    for (std::size_t i = 0; i < name_bytes; ++i) {
      if (!has(offset + i)) return 0;
      if (byte(offset + i) == 0) return i + 1;
    }
    return name_bytes;
  }

  // The length itself when that many bytes lie in the stream.
  std::ptrdiff_t fits(std::size_t length) const {
    return length == 0 || has(length - 1) ? static_cast<std::ptrdiff_t>(length) : cut_short;
  }

 private:
  history_bytes stream_;
  std::size_t payload_;
};

// Codes whose payload carries names: a fixed head, then `names` zero-ended names.
std::ptrdiff_t with_names(const payload_meter& p, std::size_t head, int names) {
  std::size_t length = head;
  for (int i = 0; i < names; ++i) {
    const std::size_t n = p.name(length);
    if (n == 0) return cut_short;
    length += n;
  }
  return static_cast<std::ptrdiff_t>(length);
}

// The card records share a head of player, number and sub-kind; the sub-kind sizes the rest.
std::ptrdiff_t card_record(const payload_meter& p, std::uint8_t code) {
  if (!p.has(3)) return cut_short;
  const int kind = p.byte(3);
  switch (code) {
    case 15:  // deck actions
      switch (kind) {
        case 1: return p.fits(7);
        case 2: return p.fits(4);
        case 3: return p.fits(9);
        case 4: return p.fits(8);
        case 5: return p.fits(9);
        default: return unknown;
      }
    case 16:  // hand actions
      switch (kind) {
        case 1: case 2: case 3: case 4: return p.fits(10);
        case 5: return p.fits(6);
        case 6: return p.fits(9);
        default: return unknown;
      }
    default:  // 17, a card on the board
      switch (kind) {
        case 1: case 2: return p.fits(9);
        case 3:
          // Older games wrote a flip without its cell: six bytes, so the byte at offset 6
          // is already the next record's mark or the end mark. A hidden byte is never 253
          // or 254, so the full form cannot hold one there.
          if (!p.has(6)) return cut_short;
          return p.byte(6) >= history_record_mark ? 6 : p.fits(8);
        default: return unknown;
      }
  }
}

}  // namespace

std::ptrdiff_t history_payload_length(history_bytes stream, std::size_t payload, std::uint8_t code) {
  const payload_meter p(stream, payload);
  // A count read from the payload; `need` bytes of head must be there to hold it.
  auto counted = [&p](std::size_t need, std::size_t length) { return p.has(need - 1) ? p.fits(length) : cut_short; };
  auto number = [&p](std::size_t offset) -> std::size_t {
    return p.has(offset + 1) ? static_cast<std::size_t>(p.number(offset)) : 0;
  };
  switch (code) {
    case 0:  // move: n pieces of 6 bytes, s steps of 2
      return counted(7, 7 + 6 * number(1) + 2 * number(3));
    case 1:  // combat: attackers and defenders of 8 bytes
      return counted(4, 4 + 8 * (number(0) + number(2)));
    case 2: case 3:  // piece removed (old form), piece added: piece name, class name
      return with_names(p, 11, 2);
    case 4:  // class change: piece name, old and new class names
      return with_names(p, 13, 3);
    case 5: return p.fits(15);
    case 6:  // die roll: k results of 2 bytes, then the comment flag
      return counted(2, 5 + 2 * number(0));
    case 7:  // comment: a text of L bytes
      return counted(4, 4 + number(2));
    case 8: return p.fits(2);
    case 9: return 0;
    case 10: return p.fits(4);
    case 11: case 12:  // reveals: a one-byte count of 3-byte entries
      return p.has(1) ? p.fits(2 + 3 * static_cast<std::size_t>(p.byte(1))) : cut_short;
    case 13: return p.fits(5);
    case 14: return p.fits(4);
    case 15: case 16: case 17: return card_record(p, code);
    case 18: return p.fits(4);
    case 19: case 25:  // auto-reveal: one hidden byte per piece record
      return counted(3, 3 + number(1));
    case 20: case 21: return p.fits(6);
    case 22: return 0;
    case 23:  // piece removed: piece name, class name
      return with_names(p, 12, 2);
    case 24:  // group placed: e entries of 4 bytes
      return counted(7, 9 + 4 * number(5));
    default: return unknown;
  }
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
