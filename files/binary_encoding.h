#pragma once
// The encodings shared by every binary game file (saved game, board, symbol set,
// card set): numbers as base-250 digits, a mark byte at the head of a file, a
// byte after each section, zero-ended texts within a fixed bound, and raw 32-bit
// words high byte first.
//
// Writers append to a byte buffer: a file is built whole in memory and written
// in one go. Reading goes through byte_cursor (files/byte_cursor.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/word_bytes.h"

inline constexpr int file_mark = 253;    // first byte of a current-format file
inline constexpr int section_end = 254;  // closes every section

// Whether a file's first bytes begin with file_mark: a file of the current format, not of
// version 1 (whose first byte is a letter of a name).
inline bool has_file_mark(std::string_view head) { return !head.empty() && static_cast<unsigned char>(head[0]) == file_mark; }

// The largest values the two number encodings can hold (every digit but the
// first below 250, the first a byte).
inline constexpr int max_base250_number = 255 * 250 + 249;                    // 63,999
inline constexpr std::int64_t max_base250_long = 255LL * 15'625'000 + 249LL * 62'500 + 249 * 250 + 249;  // 3,999,999,999

// base250_number: two bytes hi, lo; the value is hi * 250 + lo.
constexpr int join_base250_number(int hi, int lo) { return hi * 250 + lo; }

// base250_long: four bytes a, b, c, d; a * 250^3 + b * 250^2 + c * 250 + d.
constexpr std::int64_t join_base250_long(int a, int b, int c, int d) {
  return std::int64_t{a} * 15'625'000 + std::int64_t{b} * 62'500 + std::int64_t{c} * 250 + d;
}

// Four bytes as a word: join_word (data/word_bytes.h, where the records' values read them).

// One byte: the low eight bits of value.
void put_byte(std::string& out, int value);
void put_section_end(std::string& out);

// base250_number. A value outside 0..63,999 cannot be encoded; it is clamped
// into that range so the file keeps its layout (callers keep values in range).
void put_number(std::string& out, int value);

// base250_long. A value outside 0..3,999,999,999 is clamped likewise.
void put_long(std::string& out, std::int64_t value);

// Word bytes: four bytes, most significant first, two's complement for a
// negative value, so every 32-bit value reads back unchanged.
void put_word(std::string& out, std::int32_t value);

// Bytes as they are: a fixed field, a record's raw value words.
void put_raw_bytes(std::string& out, const void* bytes, std::size_t n);

// Bounded text of bound `bound`: the characters and a zero byte, or exactly
// `bound` bytes with no zero when the text has `bound` characters or more (a
// longer text is cut). A zero inside the text ends it there: anything after it
// would be read back as the next field.
void put_text(std::string& out, std::string_view text, int bound);

// The program-wide scratch holding the four bytes of one 32-bit value, most
// significant first (its first entry also carries an info-page number to that window).
extern std::int32_t word_bytes[4];

// Fills word_bytes with the four bytes of value, most significant first; each
// entry is 0..255, a negative value as its two's complement bytes.
void split_word_bytes(std::int32_t value);
