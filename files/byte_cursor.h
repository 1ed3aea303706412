#pragma once
// byte_cursor: the bounded reader of every binary game file. It walks a byte
// buffer that holds the whole file; every read checks what is left. A read that
// would pass the end puts the cursor into a failed state, which stays: that read
// and every later one return 0 or an empty text and the position stays where the
// failure happened. So a reader may read a whole section and check ok() once.
//
// The cursor does not own the bytes: the buffer must outlive it (and the views
// text() and bytes() return).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "files/binary_encoding.h"

// Copies a text read from a file into a fixed-size field, cut to the field and
// zero-filled behind.
template <std::size_t N>
void copy_text_field(char (&field)[N], std::string_view text) {
  std::memset(field, 0, N);
  if (!text.empty()) std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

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

 private:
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
