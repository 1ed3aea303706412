#pragma once
// History records spelled out in tests: single bytes, base-250 numbers and texts joined
// in the order the record holds them, e.g. record(253, 3, 0, num(12), std::string("Hi")).

#include <cstdint>
#include <string>
#include <vector>

#include "history/history_walk.h"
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

}  // namespace record_bytes
