#pragma once
// The base-map list (.SML) beside a board file, with the board's name: the overlay
// bitmaps drawn over the board, each a name and its top-left corner per zoom level.
// Its three bitmaps are files named after the name (see base_map_bitmap_path).
//
// Layout: a count (first byte * 200 + second byte), then per overlay the name (up to
// and including a zero byte, at most 199 bytes) and six base-250 longs: x and y of zoom
// level 0, then of 1, then of 2.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/board_data.h"
#include "platform/wfilepath.h"

inline constexpr int max_base_map_name = 199;
inline constexpr int max_base_maps = 255 * 200 + 199;  // what the two count bytes can hold

enum class base_map_list_read {
  missing,     // no list beside the board: nothing to do
  unreadable,  // reported
  empty,       // a count of 0; reported
  damaged,     // cut short; reported
  read,
};

// The list that belongs to a board file: its path with the extension ".SML".
WFilePath base_map_list_path(const WFilePath& board_file);

// The bitmap file of an overlay at zoom level 0 to 2: its name less its extension (a
// name without one is kept whole), "-L", the zoom level number 1 to 3, ".BMP".
WFilePath base_map_bitmap_path(const char (&name)[200], int zoom);

// The bytes of a list of the overlays before the first record with an empty name (at
// most max_base_maps). A placement is stored as a whole number of pixels, 0 or more.
std::string base_map_list_bytes(const std::vector<base_maps_struct>& list);

// Reads a list's bytes; the result ends with a record whose name is empty. Bitmaps
// stay empty.
base_map_list_read decode_base_map_list(std::string_view bytes, std::vector<base_maps_struct>& list);

// Reads the list beside map_file_path into base_map_array, reporting an unreadable,
// empty or damaged list; base_map_array changes only when the list was read.
base_map_list_read read_base_map_list();

// Writes base_map_array beside map_file_path; false when the save failed.
bool write_base_map_list();
