#pragma once
// History records spelled out in tests: single bytes, base-250 numbers and texts joined
// in the order the record holds them, e.g. record(253, 3, 0, num(12), std::string("Hi")).

#include <cstdint>
#include <string>
#include <vector>

#include <cstddef>

#include "data/game_data.h"
#include "data/history_walk.h"
#include "history/history_services.h"

namespace record_bytes {

using bytes = std::vector<std::uint8_t>;

// A payload number: its two base-250 digits.
inline bytes num(int n) { return {static_cast<std::uint8_t>(n / 250), static_cast<std::uint8_t>(n % 250)}; }

// Joins pieces of a record: single bytes, numbers and texts (their characters only).
struct joined {
  bytes out;
  joined& operator,(int b) {
    out.push_back(static_cast<std::uint8_t>(b));
    return *this;
  }
  joined& operator,(const bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
    return *this;
  }
  joined& operator,(const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    return *this;
  }
};

// A name as records hold it: its characters, zero-ended when shorter than 25.
inline bytes name_field(const std::string& text) {
  bytes out(text.begin(), text.end());
  if (text.size() < 25) out.push_back(0);
  return out;
}

template <class... Parts>
bytes record(Parts&&... parts) {
  joined j;
  (j, ..., parts);
  return j.out;
}

// The codes of the history's records after its header, in order.
inline std::vector<int> recorded_codes() {
  std::vector<int> codes;
  history_walker walk(history_buffer);
  history_record record;
  while (walk.next(record)) codes.push_back(record.code);
  return codes;
}

// Where the next record will start: the history's end mark.
inline std::size_t history_mark() { return history_buffer.size() - 1; }

// The records written since the mark, as bytes (the end mark left out).
inline bytes history_since(std::size_t mark) {
  return bytes(history_buffer.begin() + static_cast<std::ptrdiff_t>(mark), history_buffer.end() - 1);
}

// The codes of the records written since the mark; the walk must reach the end.
inline std::vector<int> codes_since(std::size_t mark) {
  history_walker walk{history_bytes(history_buffer.data(), history_buffer.size())};
  history_record r;
  std::vector<int> codes;
  while (walk.next(r))
    if (r.mark >= mark) codes.push_back(r.code);
  if (!walk.at_end()) codes.push_back(-1);  // a walk cut short shows as a code of -1
  return codes;
}

// The code-3 record of a new piece placed on a cell, as the piece stands now.
inline bytes new_piece_record(int piece, int cell) {
  const piece_struct& p = piece_array[static_cast<std::size_t>(piece)];
  const class_struct& c = class_array[static_cast<std::size_t>(p.class_index)];
  return record(253, 3, p.hidden, num(piece), num(p.class_index), num(c.symbol), num(cell), 0, 0,
                name_field(record_text(p.name).str()), name_field(record_text(c.name).str()));
}

}  // namespace record_bytes
