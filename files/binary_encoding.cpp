/*
 * Implements the writers of the shared binary encoding, each appending to the caller's buffer;
 * split_word_bytes fills the program-wide word_bytes scratch instead.
 */
#include "files/binary_encoding.h"

#include <algorithm>

std::int32_t word_bytes[4] = {0, 0, 0, 0};

// Only the low eight bits are kept: 300 is written as 44.
void put_byte(std::string& out, int value) { out.push_back(static_cast<char>(value & 0xFF)); }

void put_section_end(std::string& out) { put_byte(out, section_end); }

void put_number(std::string& out, int value) {
  // For example, 1,000 gives 4 and 0; 70,000 is clamped to 63,999 and gives 255 and 249.
  const int v = std::clamp(value, 0, max_base250_number);
  put_byte(out, v / 250);
  put_byte(out, v % 250);
}

void put_long(std::string& out, std::int64_t value) {
  const std::int64_t v = std::clamp<std::int64_t>(value, 0, max_base250_long);
  // The digits of 250^3, 250^2, 250 and 1: 1,000,000 gives 0, 16, 0, 0, since 16 * 62,500 is
  // 1,000,000.
  put_byte(out, static_cast<int>(v / 15'625'000));
  put_byte(out, static_cast<int>(v % 15'625'000 / 62'500));
  put_byte(out, static_cast<int>(v % 62'500 / 250));
  put_byte(out, static_cast<int>(v % 250));
}

void put_word(std::string& out, std::int32_t value) {
  // Converting to unsigned first makes the shifts well defined for negatives: -1 gives four bytes
  // of 255.
  const auto v = static_cast<std::uint32_t>(value);
  put_byte(out, static_cast<int>(v >> 24));
  put_byte(out, static_cast<int>(v >> 16));
  put_byte(out, static_cast<int>(v >> 8));
  put_byte(out, static_cast<int>(v));
}

void put_raw_bytes(std::string& out, const void* bytes, std::size_t n) {
  out.append(static_cast<const char*>(bytes), n);
}

void put_text(std::string& out, std::string_view text, int bound) {
  if (bound <= 0) return;
  // find returns npos for a text with no zero, and substr then keeps the whole text.
  text = text.substr(0, text.find('\0'));
  const auto limit = static_cast<std::size_t>(bound);
  // With bound 4, "abcdef" writes "abcd" with no zero, while "abc" writes "abc" and a zero.
  if (text.size() >= limit) {
    out.append(text.substr(0, limit));
  } else {
    out.append(text);
    out.push_back('\0');
  }
}

void split_word_bytes(std::int32_t value) {
  // Only the first entry goes unmasked, since v >> 24 of a 32-bit unsigned value is already below
  // 256.
  const auto v = static_cast<std::uint32_t>(value);
  word_bytes[0] = static_cast<std::int32_t>(v >> 24);
  word_bytes[1] = static_cast<std::int32_t>((v >> 16) & 0xFF);
  word_bytes[2] = static_cast<std::int32_t>((v >> 8) & 0xFF);
  word_bytes[3] = static_cast<std::int32_t>(v & 0xFF);
}
