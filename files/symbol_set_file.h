#pragma once
// The symbol set file (".SET") and the symbol index file (".SDX") as bytes.
//
// The .SET, no section ends; numbers are base-250 numbers, words four bytes high first:
//   byte  mask encoding: 253 mask numbers are one byte, 252 they are a number;
//         anything else is a version-1 set
//   byte  grid kind (kept by the converter; the reader skips it)
//   byte  compressed_hexes, byte terrain_mask_mode
//   number terrain count, then per zoom level 0-2 strip width and height (words);
//   the same for the unit symbols and for the mask symbols
//   per terrain, unit, mask symbol: name (zero-ended, at most 25 bytes), mask number
//   (byte or number), per zoom level left, top, right, bottom (words)
//
// The .SDX is text, one number per line: first a line per terrain symbol (skipped), then
// per unit position i the 1-based number of the unit symbol that belongs at i. Lines are
// read in pieces of at most 19 characters, so a longer line counts as several.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/symbol_data.h"
#include "platform/wstring.h"

inline constexpr int mask_numbers_in_bytes = 253;   // first byte of a set with one-byte mask numbers
inline constexpr int mask_numbers_in_numbers = 252; // first byte of a set with two-byte mask numbers
inline constexpr int max_symbol_count = 63'999;     // a count is a base-250 number
// The largest square symbol size a set may have: cell sizes follow it, and a board of
// 200 cells a side must still be addressable in pixels.
inline constexpr int max_square_symbol_size = 4096;

enum class symbol_read_status { ok, version_1, damaged };
struct symbol_read_result {
  symbol_read_status status = symbol_read_status::ok;
  WString damage;  // what was damaged, for the error box
};

// Decodes a .SET held in memory into `set` (arrays, info 0-20, flags, largest unit
// sizes). Checks every count and field against the bytes left; on failure `set` is
// unchanged.
symbol_read_result parse_symbol_set_file(std::string_view bytes, symbol_set_state& set);

// The bytes of a .SET for the set, or nothing when it cannot be encoded.
std::optional<std::string> encode_symbol_set_file(const symbol_set_state& set, int mask_encoding, int grid_kind);
// The most bytes a .SET can have: nothing past it is ever read.
std::size_t largest_symbol_set_file();

// The .SDX order of the unit symbols: order[i] is the 0-based old index of the symbol
// that belongs at position i. A number that names no unit symbol (a missing line reads
// as 0) stops the reading: `order` is then empty and the bad number and position say why.
struct sdx_unit_order {
  std::vector<int> order;
  bool ok = true;
  std::int32_t bad_number = 0;  // the 1-based number as read
  int bad_position = 0;
};
sdx_unit_order read_sdx_unit_order(std::string_view text, int terrain_count, int unit_count);

// The renumbering of old games: new_number[old] for each old 0-based unit symbol number,
// -1 when no line names it. A later line naming the same number wins.
std::vector<int> read_sdx_renumbering(std::string_view text, int terrain_count, int unit_count);

// The numbers of `count` lines after `skipped` lines, read with a line buffer of `buffer`
// characters (a line longer than buffer - 1 counts as several); a missing line reads as 0.
std::vector<std::int32_t> read_sdx_numbers(std::string_view text, int skipped, int count, std::size_t buffer);

// The most bytes a .SDX of the given counts can need (19 a line): nothing past it is read.
std::size_t sdx_read_limit(int terrain_count, int unit_count);
