/*
 * Implements the byte_cursor reads that are not inline: bounded text, raw bytes and the
 * section-end checks. Each one fails the cursor and leaves the position where it was when the data
 * run out.
 */
#include "files/byte_cursor.h"

std::string_view byte_cursor::text(int bound) {
  if (!ok_ || bound <= 0) return {};
  const auto limit = static_cast<std::size_t>(bound);
  const std::string_view window = data_.substr(pos_, limit);
  const std::size_t zero = window.find('\0');
  // A zero in the window ends the text and is consumed: with bound 8, "AB\0…" gives "AB" and moves
  // 3. Without a zero, a full window is the text and moves 8.
  if (zero != std::string_view::npos) {
    pos_ += zero + 1;
    return window.substr(0, zero);
  }
  if (window.size() < limit) {  // the data end inside the text
    ok_ = false;
    return {};
  }
  pos_ += limit;
  return window;
}

std::string_view byte_cursor::bytes(std::size_t n) {
  const std::size_t start = pos_;
  if (!take(n)) return {};
  return data_.substr(start, n);
}

bool byte_cursor::expect_section_end() {
  if (!ok_ || pos_ >= data_.size()) {
    ok_ = false;
    return false;
  }
  // A wrong byte leaves the cursor usable and unmoved, ready for skip_to_section_end.
  if (at(pos_) != section_end) return false;
  ++pos_;
  return true;
}

bool byte_cursor::skip_to_section_end() {
  if (!ok_) return false;
  const std::size_t found = data_.find(static_cast<char>(section_end), pos_);
  if (found == std::string_view::npos) {
    ok_ = false;
    return false;
  }
  pos_ = found + 1;
  return true;
}
