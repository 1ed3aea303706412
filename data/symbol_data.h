#pragma once
// The loaded symbol set: the pictures of terrain, of pieces (unit symbols) and the masks
// through which symbols are drawn transparently. Each symbol is a rectangle in a strip
// bitmap, one strip per kind and zoom level; the set also carries the whole-board base
// bitmaps of the three zoom levels.
//
// Everything lives in one symbol_set_state, so that a load builds a whole new set aside
// and replaces the loaded one in a single move once every part of it was read: a failed
// load leaves the set that was there. The rest of the program uses the loaded set under
// its own names (terrain_symbol_array, symbol_set_info, unit_symbol_count ...), which are
// references into loaded_symbol_set.
//
// Trust: rectangles and mask numbers are kept exactly as the file gave them. A mask
// number may name no mask symbol and a rectangle may be empty, inverted or lie outside
// its strip. Code that draws by them must check first: mask_symbol_of() gives the mask
// symbol only when the number names one, strip_rect() clips a rectangle to its strip.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/wbitmap.h"
#include "platform/wevents.h"

inline constexpr int symbol_name_bound = 25;  // a 25-character name has no zero end
inline constexpr int symbol_zoom_levels = 3;
// The longest side a symbol or card picture is drawn at: a rectangle larger is damage.
inline constexpr std::int64_t max_symbol_side = 32767;

// One terrain, unit or mask symbol: its name, its rectangle in the strip of each zoom
// level (edges inclusive), and the 1-based number of the mask symbol drawn under it.
struct symbol_struct {
  char name[symbol_name_bound];
  std::int32_t top[symbol_zoom_levels];
  std::int32_t bottom[symbol_zoom_levels];
  std::int32_t right[symbol_zoom_levels];
  std::int32_t left[symbol_zoom_levels];
  std::int32_t mask;  // 0 none
  friend bool operator==(const symbol_struct&, const symbol_struct&) = default;
};

// The entries of symbol_set_info. Widths and heights are of the strips, per zoom level.
inline constexpr int info_terrain_width = 0;   // 0-2
inline constexpr int info_terrain_height = 3;  // 3-5
inline constexpr int info_terrain_count = 6;
inline constexpr int info_unit_width = 7;      // 7-9
inline constexpr int info_unit_height = 10;    // 10-12
inline constexpr int info_unit_count = 13;
inline constexpr int info_mask_width = 14;     // 14-16
inline constexpr int info_mask_height = 17;    // 17-19
inline constexpr int info_mask_count = 20;
inline constexpr int info_symbol_size = 21;    // 21-23: the square symbol size, computed
inline constexpr int symbol_set_info_size = 24;

// symbol_set_kind
inline constexpr std::int32_t symbol_set_converted = 1;  // converted from version-1 files in this load
inline constexpr std::int32_t symbol_set_current = 2;

struct symbol_set_state {
  std::vector<symbol_struct> terrain, units, masks;  // exactly as many as their counts
  std::array<std::int32_t, symbol_set_info_size> info{};
  // Per zoom level the largest right - left and bottom - top over the unit symbols.
  std::array<std::int32_t, symbol_zoom_levels> max_unit_width{}, max_unit_height{};
  std::uint8_t compressed_hexes = 0;   // cells are true hexagons drawn closer together
  std::uint8_t terrain_mask_mode = 0;  // 1: version-1 rules for terrain masks, grid and hexsides
  std::array<WBitmap, symbol_zoom_levels> terrain_bitmaps, unit_bitmaps, mask_bitmaps;  // masks monochrome
  std::array<WBitmap, symbol_zoom_levels> base_bitmaps;  // whole-board pictures; empty when none
};

extern symbol_set_state loaded_symbol_set;
extern std::int32_t symbol_set_kind;  // symbol_set_converted or symbol_set_current; 0 before any load

// The loaded set under its program-wide names.
constinit inline std::vector<symbol_struct>& terrain_symbol_array = loaded_symbol_set.terrain;
constinit inline std::vector<symbol_struct>& unit_symbol_array = loaded_symbol_set.units;
constinit inline std::vector<symbol_struct>& mask_symbol_array = loaded_symbol_set.masks;
constinit inline std::array<std::int32_t, symbol_set_info_size>& symbol_set_info = loaded_symbol_set.info;
constinit inline std::int32_t& terrain_symbol_count = loaded_symbol_set.info[info_terrain_count];
constinit inline std::int32_t& unit_symbol_count = loaded_symbol_set.info[info_unit_count];
constinit inline std::int32_t& mask_symbol_count = loaded_symbol_set.info[info_mask_count];
constinit inline std::array<std::int32_t, symbol_zoom_levels>& max_unit_symbol_width = loaded_symbol_set.max_unit_width;
constinit inline std::array<std::int32_t, symbol_zoom_levels>& max_unit_symbol_height = loaded_symbol_set.max_unit_height;
constinit inline std::uint8_t& compressed_hexes = loaded_symbol_set.compressed_hexes;
constinit inline std::uint8_t& terrain_mask_mode = loaded_symbol_set.terrain_mask_mode;
constinit inline std::array<WBitmap, symbol_zoom_levels>& terrain_symbol_bitmaps = loaded_symbol_set.terrain_bitmaps;
constinit inline std::array<WBitmap, symbol_zoom_levels>& unit_symbol_bitmaps = loaded_symbol_set.unit_bitmaps;
constinit inline std::array<WBitmap, symbol_zoom_levels>& mask_symbol_bitmaps = loaded_symbol_set.mask_bitmaps;
constinit inline std::array<WBitmap, symbol_zoom_levels>& base_bitmaps = loaded_symbol_set.base_bitmaps;

// Makes a zoom level's three strips for a set drawn in squares of one size, each kind's
// symbols side by side in one row, and records their sizes and the square size in the
// set's info. The terrain and unit strips start black, so that symbols ORed through
// their masks leave what lies outside them.
void create_square_strips(symbol_set_state& set, int zoom, int square_size);

// The square symbol size of a zoom level (0 for a zoom level outside 0..2): the base of
// the cell size and of all symbol drawing.
std::int32_t square_symbol_size(int zoom);

// The mask symbol drawn under a symbol of the loaded set, or null when its mask number is
// 0 or names no mask symbol.
const symbol_struct* mask_symbol_of(const symbol_struct& symbol);

// A symbol's rectangle at a zoom level as a WRect clipped to the strip bitmap, or nothing
// when the zoom level is not 0..2 or no pixel of the rectangle lies on the strip.
std::optional<WRect> strip_rect(const symbol_struct& symbol, int zoom, const WBitmap& strip);

// The version of the game file last read: games before version 202 number their unit
// symbols in the set's file order and are renumbered by its .SDX when they open.
extern std::int32_t game_version;
