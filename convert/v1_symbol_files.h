#pragma once
// A symbol set of version 1: a set file (".SET", three half sizes and the set's name), a
// terrain symbol file (".TER") and a unit symbol file (".SYM") whose pictures are raw
// bytes of version-1 colour numbers, converted into a current set with its nine strips
// (terrain, masks and units per zoom level) in palette indexes.
//
// Terrain file: per symbol '{', the name up to ':', then the three square pictures
// (size0 x size0, a byte not used, size1 x size1, a byte not used, size2 x size2, rows
// from the top); the symbols are as many as its ':' bytes. Unit file: per symbol '{', the
// name up to ':', then per zoom level a width byte, a height byte and the rows, the
// second level after '[' and the third after '('.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "convert/v1_files.h"
#include "data/symbol_data.h"

// One strip in palette indexes, rows from the top; its width a multiple of 4.
struct v1_strip {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  friend bool operator==(const v1_strip&, const v1_strip&) = default;
};

struct v1_symbol_read {
  bool ok = false;               // false: stopped at the error that ends `notices`
  symbol_set_state set;          // terrain, units and (one per terrain symbol) mask records, sizes
  std::array<v1_strip, 3> terrain, masks, units;
  int mark = 253;                // 252 when a symbol number does not fit a byte
  std::vector<v1_notice> notices;  // symbol file errors (file_error), memory errors, "[ not found" boxes
};

// The most pixels the nine strips of a set may have together: a larger set is refused.
inline constexpr std::size_t v1_strip_limit = std::size_t{64} << 20;

// The name a conversion proposes: after the set file's three size bytes, its digits,
// letters, '@' and ( ) + - = [ ] ^ _ ` { | }, up to a zero byte, at most 47.
WString v1_set_proposed_name(std::string_view set_file);

// Converts the three files' bytes.
v1_symbol_read convert_v1_symbol_files(std::string_view set_file, std::string_view terrain_file,
                                       std::string_view unit_file);

// The bytes of an 8-bit .BMP of the strip in the standard palette: the 1078-byte head
// and palette, then the rows from the bottom up, each padded to a multiple of 4.
std::string v1_bitmap_bytes(const v1_strip& strip);
