#pragma once
// byte_cursor: the bounded reader of every binary game file. It walks a byte
// buffer that holds the whole file; every read checks what is left. A read that
// would pass the end puts the cursor into a failed state, which stays: that read
// and every later one return 0 or an empty text and the position stays where the
// failure happened. So a reader may read a whole section and check ok() once.
//
// The cursor does not own the bytes: the buffer must outlive it (and the views
// text() and bytes() return).

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "files/binary_encoding.h"

// Copies a text read from a file into a fixed-size field, cut to the field and
// zero-filled behind.
template <std::size_t N>
void copy_text_field(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  if (!text.empty()) std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// A stretch of bytes already known to be there, read field by field without a check
// each: byte_cursor::record checks once that a record's longest form is left and then
// reads it through one of these, with the same reads and results as the cursor's own.
class byte_run {
 public:
  explicit byte_run(const char* at) : at_(reinterpret_cast<const unsigned char*>(at)) {}

  static constexpr bool ok() { return true; }
  int byte() { return *at_++; }
  int num2() {
    const int v = join_base250_number(at_[0], at_[1]);
    at_ += 2;
    return v;
  }
  std::int64_t num4() {
    const std::int64_t v = join_base250_long(at_[0], at_[1], at_[2], at_[3]);
    at_ += 4;
    return v;
  }
  std::int32_t word() {
    const std::int32_t v = join_word(at_[0], at_[1], at_[2], at_[3]);
    at_ += 4;
    return v;
  }
  // As byte_cursor::text; the bound lies within the stretch checked.
  std::string_view text(int bound) {
    if (bound <= 0) return {};
    const char* from = reinterpret_cast<const char*>(at_);
    const auto limit = static_cast<std::size_t>(bound);
    const void* zero = std::memchr(from, 0, limit);
    const std::size_t length = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - from) : limit;
    at_ += zero ? length + 1 : length;
    return {from, length};
  }
  // copy_text_field(field, text(Bound)) for a bound known when compiled: the bound's
  // bytes are copied in whole words, each cleared past the text.
  template <int Bound, std::size_t N>
  void text_field(char (&field)[N]) {
    static_assert(Bound > 0);
    constexpr std::size_t limit = Bound;
    constexpr std::size_t copied = limit < N ? limit : N;
    const char* from = reinterpret_cast<const char*>(at_);
    const std::size_t length = zero_within<limit>(from);
    at_ += length < limit ? length + 1 : limit;
    // Whole words, each masked to the bytes before the zero: no loop runs for as long as
    // the text is.
    constexpr std::size_t words = copied / 8;
    [&]<std::size_t... W>(std::index_sequence<W...>) {
      [[maybe_unused]] auto copy_word = [&](std::size_t at) {
        std::uint64_t word, keep;
        std::memcpy(&word, from + at, 8);
        std::memcpy(&keep, keep_before(length, at), 8);
        word &= keep;
        std::memcpy(field + at, &word, 8);
      };
      (copy_word(W * 8), ...);
    }(std::make_index_sequence<words>{});
    for (std::size_t i = words * 8; i < copied; ++i) field[i] = i < length ? from[i] : 0;
    for (std::size_t i = copied; i < N; ++i) field[i] = 0;
  }
  std::string_view bytes(std::size_t n) {
    const char* from = reinterpret_cast<const char*>(at_);
    at_ += n;
    return {from, n};
  }
  const char* here() const { return reinterpret_cast<const char*>(at_); }

 private:
  // Where the first zero byte lies among the first Limit bytes (Limit when none is),
  // eight bytes at a time.
  template <std::size_t Limit>
  static std::size_t zero_within(const char* from) {
    constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
    std::size_t at = 0;
    // (On a big-endian machine the borrow of the subtraction could mark a byte before
    // the first zero: there the bytes are looked at one by one.)
    for (; std::endian::native == std::endian::little && at + 8 <= Limit; at += 8) {
      std::uint64_t word;
      std::memcpy(&word, from + at, 8);
      // A bit is set in the high bit of each zero byte (and of none before the first).
      if (const std::uint64_t zeros = (word - ones) & ~word & highs)
        return at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    }
    for (; at < Limit; ++at)
      if (from[at] == 0) return at;
    return Limit;
  }

  // Eight bytes of which the first length - at (all eight from eight on, none when the
  // text ends before `at`) are 0xFF and the rest 0: the mask keeping a text's bytes in
  // its word at `at`.
  static const unsigned char* keep_before(std::size_t length, std::size_t at) {
    static constexpr unsigned char masks[16] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    const std::size_t kept = length > at ? std::min<std::size_t>(length - at, 8) : 0;
    return masks + 8 - kept;
  }

  const unsigned char* at_;
};

class byte_cursor {
 public:
  explicit byte_cursor(std::string_view data) : data_(data) {}
  explicit byte_cursor(std::string&&) = delete;  // would read a destroyed buffer
  explicit byte_cursor(const char*) = delete;     // would stop at the first zero byte

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  std::size_t size() const { return data_.size(); }

  // The label of the section being read, for the error box. After a failure it
  // stays the label of the section that failed. The label must outlive the cursor
  // (a string literal).
  void set_section(std::string_view label) {
    if (ok_) section_ = label;
  }
  std::string_view section() const { return section_; }

  // One byte, 0..255.
  int byte() {
    if (!take(1)) return 0;
    return at(pos_ - 1);
  }

  // base250_number: hi * 250 + lo.
  int num2() {
    if (!take(2)) return 0;
    return join_base250_number(at(pos_ - 2), at(pos_ - 1));
  }

  // base250_long: four base-250 digits, most significant first.
  std::int64_t num4() {
    if (!take(4)) return 0;
    return join_base250_long(at(pos_ - 4), at(pos_ - 3), at(pos_ - 2), at(pos_ - 1));
  }

  // Word bytes: four bytes, most significant first, as a signed 32-bit value.
  std::int32_t word() {
    if (!take(4)) return 0;
    return join_word(at(pos_ - 4), at(pos_ - 3), at(pos_ - 2), at(pos_ - 1));
  }

  // Bounded text of bound `bound`: the characters up to a zero byte (the zero is
  // read and dropped), or exactly `bound` bytes when none of them is a zero. Data
  // that end before the zero or the bound fail the cursor.
  std::string_view text(int bound);

  // The next n bytes as they are.
  std::string_view bytes(std::size_t n);

  // A bounded text of a bound known when compiled, into a fixed-size field (as
  // copy_text_field does).
  template <int Bound, std::size_t N>
  void text_field(char (&field)[N]) {
    copy_text_field(field, text(Bound));
  }

  // Steps over n bytes; false (and failed) when fewer are left.
  bool skip(std::size_t n) { return take(n); }

  // True when the next byte is section_end, which is then read. Any other byte
  // is left unread and the cursor stays usable, so a reader can report the
  // damaged section and recover with skip_to_section_end(). At the end of the
  // data the cursor fails.
  bool expect_section_end();

  // Recovery from a damaged section: moves past the next section_end byte. False
  // when there is none (the cursor is then failed and left where it was).
  bool skip_to_section_end();

  // Reads one record of at most `longest` bytes with read(reader), a callable taking
  // either reader: when that many bytes are left, through a byte_run with one check for
  // the whole record; otherwise through this cursor, which fails where the data end.
  template <class Read>
  decltype(auto) record(std::size_t longest, Read read) {
    if (ok_ && longest <= data_.size() - pos_) {
      byte_run run(data_.data() + pos_);
      const moves_past moved{*this, run};
      return read(run);
    }
    return read(*this);
  }

  // The next n bytes as one checked run (nothing, and failed, when fewer are left); the
  // cursor moves past them.
  std::optional<byte_run> run(std::size_t n) {
    const std::size_t start = pos_;
    if (!take(n)) return std::nullopt;
    return byte_run(data_.data() + start);
  }

 private:
  // Moves the cursor past what a run read, once the read is done.
  struct moves_past {
    byte_cursor& cursor;
    const byte_run& run;
    ~moves_past() { cursor.pos_ = static_cast<std::size_t>(run.here() - cursor.data_.data()); }
  };

  bool take(std::size_t n) {
    if (!ok_ || n > data_.size() - pos_) {
      ok_ = false;
      return false;
    }
    pos_ += n;
    return true;
  }
  int at(std::size_t i) const { return static_cast<unsigned char>(data_[i]); }

  std::string_view data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
  std::string_view section_;
};
