#pragma once
// Symbol sets on disk: the symbol set file (".SET"), its nine strip bitmaps beside it
// (the set's name + "-T", "-U" or "-M" + the zoom digit 1, 2 or 3 + ".BMP"), the
// whole-board base bitmaps ("-Z1" to "-Z3") and the symbol index file (".SDX").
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
#include "platform/wfilepath.h"
#include "platform/wstring.h"

class prog_bar;

inline constexpr int mask_numbers_in_bytes = 253;   // first byte of a set with one-byte mask numbers
inline constexpr int mask_numbers_in_numbers = 252; // first byte of a set with two-byte mask numbers
inline constexpr int max_symbol_count = 63'999;     // a count is a base-250 number
// The largest square symbol size a set may have: cell sizes follow it, and a board of
// 200 cells a side must still be addressable in pixels.
inline constexpr int max_square_symbol_size = 4096;

// The progress window while a set loads (null otherwise); each reader adds its steps.
extern prog_bar* symbol_progress;

// Loads the board's symbol set: symbol_set_path holds the set's name with ".SET". Looks
// beside the program, else asks with the symbol-set picker. On success the board and game
// data are freed, the unit symbols ordered by the .SDX and the base bitmaps loaded. On
// failure symbol_set_path and the loaded set are as they were.
bool load_symbol_set();

// The steps of a load, on the loaded set (each replaces only what it read).
bool read_symbol_set_file();     // symbol_set_path into the arrays and symbol_set_info
bool load_unit_symbol_strips();  // true, loading nothing, for a set without unit symbols
bool load_terrain_symbol_strips();  // false, with its box, for a set without terrain symbols
bool load_mask_symbol_strips();
void load_base_bitmaps();        // "-Z1".."-Z3"; a missing one leaves its zoom level empty

// Renumbers the unit symbol references of a game older than version 202 (class display
// and hidden symbols, players' default stack symbols, stack definitions) by the .SDX
// beside the loaded set. A reference whose number stands on no line keeps its value.
void apply_symbol_index_file();

// Writes the loaded set (arrays, strip sizes of symbol_set_info, flags) as a .SET file
// through a safe save. False, writing nothing, when a count, name or mask number does
// not fit the chosen encoding or the save failed.
bool write_symbol_set_file(const WFilePath& path, int mask_encoding = mask_numbers_in_bytes, int grid_kind = 1);

// ---- the same on a set held aside ----------------------------------------------------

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
bool write_symbol_set_file(const WFilePath& path, const symbol_set_state& set, int mask_encoding, int grid_kind);

bool read_symbol_set_file(const WFilePath& path, symbol_set_state& set);
bool load_unit_symbol_strips(const WFilePath& set_path, symbol_set_state& set);
bool load_terrain_symbol_strips(const WFilePath& set_path, symbol_set_state& set);
bool load_mask_symbol_strips(const WFilePath& set_path, symbol_set_state& set);
void load_base_bitmaps(const WFilePath& set_path, symbol_set_state& set);

// A file beside the set named after it: the set's name + suffix + extension, found in
// any case ("-U1", ".BMP" gives the unit strip of zoom level 0).
WFilePath symbol_file_beside(const WFilePath& set_path, const WString& suffix, const WString& extension);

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

// Reorders the set's unit symbols by the .SDX text, with the boxes of a bad number (the
// order is then left as it was).
void reorder_unit_symbols(std::string_view sdx_text, symbol_set_state& set);

// The renumbering of old games: new_number[old] for each old 0-based unit symbol number,
// -1 when no line names it. A later line naming the same number wins.
std::vector<int> read_sdx_renumbering(std::string_view text, int terrain_count, int unit_count);

// The most bytes a .SDX of the given counts can need (19 a line): nothing past it is read.
std::size_t sdx_read_limit(int terrain_count, int unit_count);
