/*
 * Holds the loaded symbol set and helpers that read it without trusting the file's numbers.
 * square_symbol_size reads the square size of a zoom level from the info entries. mask_symbol_of
 * turns a 1-based mask number into a mask entry only when it is in range. strip_rect clips a
 * symbol's inclusive edges to its strip. create_square_strips builds one zoom level's strips and
 * info entries for any set passed in, not only the loaded one.
 */
#include "data/symbol_data.h"

#include <algorithm>

symbol_set_state loaded_symbol_set;
std::int32_t symbol_set_kind = 0;

std::int32_t square_symbol_size(int zoom) {
  if (zoom < 0 || zoom >= symbol_zoom_levels) return 0;
  return symbol_set_info[info_symbol_size + zoom];
}

const symbol_struct* mask_symbol_of(const symbol_struct& symbol) {
  // The comparison is made in signed 64 bits; with 3 masks, numbers 1 to 3 give entries 0 to 2,
  // and 4 or 0 gives null.
  if (symbol.mask < 1 || symbol.mask > static_cast<std::int64_t>(mask_symbol_array.size())) return nullptr;
  return &mask_symbol_array[symbol.mask - 1];
}

std::optional<WRect> strip_rect(const symbol_struct& symbol, int zoom, const WBitmap& strip) {
  if (zoom < 0 || zoom >= symbol_zoom_levels) return std::nullopt;
  // Edges are inclusive; 64-bit so that no edge the file gave can overflow.
  const std::int64_t left = std::max<std::int64_t>(symbol.left[zoom], 0);
  const std::int64_t top = std::max<std::int64_t>(symbol.top[zoom], 0);
  // Example: left 10 and right 40 on a strip 32 wide clip right to 31, giving a width of 22.
  const std::int64_t right = std::min<std::int64_t>(symbol.right[zoom], std::int64_t{strip.width()} - 1);
  const std::int64_t bottom = std::min<std::int64_t>(symbol.bottom[zoom], std::int64_t{strip.height()} - 1);
  if (right < left || bottom < top) return std::nullopt;
  return WRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
               static_cast<int>(bottom - top + 1)};
}

std::int32_t game_version = 0;

void create_square_strips(symbol_set_state& set, int zoom, int s) {
  if (zoom < 0 || zoom >= symbol_zoom_levels) return;
  const int terrain = static_cast<int>(set.terrain.size()), units = static_cast<int>(set.units.size()),
            masks = static_cast<int>(set.masks.size());
  const WColor black(0, 0, 0);
  set.info[info_symbol_size + zoom] = s;
  // Each strip is one row of squares, so 4 terrain symbols at size 20 make an 80 by 20 strip.
  set.terrain_bitmaps[zoom].create(terrain * s, s);
  set.terrain_bitmaps[zoom].fill(black);
  set.unit_bitmaps[zoom].create(units * s, s);
  set.unit_bitmaps[zoom].fill(black);
  set.mask_bitmaps[zoom].create(masks * s, s);
  set.info[info_terrain_width + zoom] = terrain * s;
  set.info[info_terrain_height + zoom] = s;
  set.info[info_unit_width + zoom] = units * s;
  set.info[info_unit_height + zoom] = s;
  set.info[info_mask_width + zoom] = masks * s;
  set.info[info_mask_height + zoom] = s;
}
