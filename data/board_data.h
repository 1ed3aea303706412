#pragma once
// The board: a rectangle of cells (hexes in one of two orientations, or squares) with
// terrain, place names, features along cell sides (hexsides), line features through
// cells (hexlines), extra terrains and named map sections. One set of program-wide
// values and arrays; the board file (files/board_file.h) reads and writes them.
//
// A cell index is row * map_columns + column. Every list ends with an end record
// (cell 63000, or a style or flags byte of 0); scans walk to it.
//
// The view values the board file also keeps live with their owners: zoom_level and
// view_origin_hex in data/board_view_state.h, grid_display, use_elevations and fast_draw
// in data/preferences.h.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/wbitmap.h"
#include "platform/wfilepath.h"

inline constexpr std::int32_t cell_list_end = 63000;   // cell of a list's end record
inline constexpr std::int32_t cell_list_free = 63001;  // cell of a free record in a list
inline constexpr std::int32_t no_grid_symbol = 63000;
// Cell numbers from 63000 up are list markers, so a board stays well below them.
inline constexpr int max_hex_count = 60000;
inline constexpr int max_hexline_types = 250;           // line types in use, the end record aside
inline constexpr std::int32_t default_board_background = 13;  // game_palette index
inline constexpr int layer_count = 8;

// grid_type values.
inline constexpr std::uint8_t grid_hex_columns = 1;  // hexes, odd columns offset half a cell down
inline constexpr std::uint8_t grid_hex_rows = 2;     // hexes, odd rows offset half a cell right
inline constexpr std::uint8_t grid_squares = 3;

// hex_struct flags; bits 3 to 7 (flags / 8) count the cell's extra terrains.
inline constexpr std::uint8_t hex_has_hexlines = 1;
inline constexpr std::uint8_t hex_has_placename = 2;
inline constexpr std::uint8_t hex_has_hexsides = 4;
inline constexpr int hex_extra_terrain_step = 8;

// placename_struct font bits above the face number (1 to 9).
inline constexpr std::uint8_t placename_bold = 0x10;
inline constexpr std::uint8_t placename_italic = 0x20;
inline constexpr std::uint8_t placename_underline = 0x40;

struct hex_struct {
  std::int32_t terrain;         // primary terrain symbol
  std::int32_t second_terrain;  // drawn over the primary one through its mask
  std::int32_t elevation;
  std::uint8_t flags;
  friend bool operator==(const hex_struct&, const hex_struct&) = default;
};

struct placename_struct {
  std::int32_t cell;               // 63000 ends the list
  std::int32_t symbol;             // terrain symbol drawn in the cell as an overlay
  char name[25];                   // a 25-character name has no zero end
  std::uint8_t text_color;         // game_palette index
  std::uint8_t font_size[3];       // per zoom level; drawn only above 5
  std::uint8_t text_position[3];   // per zoom level, the position code in the cell
  std::uint8_t font;               // face number and the bold, italic, underline bits
  friend bool operator==(const placename_struct&, const placename_struct&) = default;
};

struct hexside_struct {
  std::int32_t cell;        // 63000 ends, 63001 free
  std::uint8_t line_type;   // index into hexline_type_array
  std::uint8_t sides;       // one bit per cell side carrying the feature
  friend bool operator==(const hexside_struct&, const hexside_struct&) = default;
};

struct hexline_struct {
  std::int32_t cell;             // 63000 ends, 63001 free
  std::uint8_t line_type;        // index into hexline_type_array
  std::uint8_t directions[2];    // one bit per direction a segment runs from the centre
  friend bool operator==(const hexline_struct&, const hexline_struct&) = default;
};

struct hexline_type_struct {
  std::uint8_t color;       // game_palette index
  std::uint8_t width[3];    // line width per zoom level
  char name[25];            // a 25-character name has no zero end
  std::uint8_t style;       // 1 solid, 2 to 5 patterned; 0 ends the array
  friend bool operator==(const hexline_type_struct&, const hexline_type_struct&) = default;
};

struct extra_terrain_struct {
  std::int32_t cell;      // 63000 ends
  std::int32_t terrain;   // terrain symbol
  friend bool operator==(const extra_terrain_struct&, const extra_terrain_struct&) = default;
};

struct map_section_struct {
  std::int32_t first_column, first_row, last_column, last_row;  // inclusive
  char name[10];            // exactly ten bytes, no zero end needed
  std::uint8_t flags;       // 0 ends the array
  std::int32_t column_base;
  std::uint16_t row_base;
  std::uint8_t column_width, row_width;
  friend bool operator==(const map_section_struct&, const map_section_struct&) = default;
};

// One overlay bitmap of the base-map list (files/base_map_list.h). The list ends with
// a record whose name is empty.
struct base_maps_struct {
  char name[200];           // zero-ended, at most 199 characters
  float x[3];               // board pixel position of the top-left corner, per zoom level
  float y[3];
  WBitmap bitmaps[3];       // per zoom level; empty until loaded
};

extern std::int32_t map_columns;
extern std::int32_t map_rows;
extern std::int32_t hex_count;  // map_columns * map_rows; a cell index below it is on the board
extern std::uint8_t grid_type;  // grid_hex_columns, grid_hex_rows or grid_squares
extern std::int32_t hex_width_by_zoom[3];   // cell step in pixels per zoom level (set_cell_sizes)
extern std::int32_t hex_height_by_zoom[3];
extern std::vector<hex_struct> hex_array;                      // hex_count cells
// The number of board pieces on each cell (pieces outside pools whose location is the cell).
// Made again from the pieces when a game loads and never saved, so it is held wide enough
// for every piece of a game on one cell: a crowded cell is counted exactly.
extern std::vector<std::int32_t> hex_piece_counts;

// Whether a board is loaded: its size known and its cells in hex_array. The map's clicks,
// menus and scrolling ask nothing of the board before.
inline bool board_is_loaded() { return map_columns > 0 && map_rows > 0 && hex_count > 0 && !hex_array.empty(); }

// A cell index on a board of `cells` cells; without the count, on the current board.
inline bool on_board(std::int32_t cell, std::int32_t cells) { return cell >= 0 && cell < cells; }
inline bool on_board(std::int32_t cell) { return on_board(cell, hex_count); }
// A cell of the board once its cells are loaded: the menus ask so, and ask nothing of a
// board whose hex_array is still empty.
inline bool on_loaded_board(std::int32_t cell) { return on_board(cell) && !hex_array.empty(); }
// A cell on the board that hex_array holds too (the array is not trusted to be as long as
// hex_count says).
inline bool has_hex_record(std::int32_t cell) {
  return on_board(cell) && static_cast<std::size_t>(cell) < hex_array.size();
}
// A cell on the board that hex_piece_counts holds a count for.
inline bool has_piece_count(std::int32_t cell) {
  return on_board(cell) && static_cast<std::size_t>(cell) < hex_piece_counts.size();
}

extern std::vector<placename_struct> placename_array;          // ended by cell 63000
extern std::vector<hexside_struct> hexside_array;              // ended by cell 63000, sorted by cell
extern std::vector<hexline_struct> hexline_array;              // ended by cell 63000, sorted by cell
// Records of those two lists, end record included; drawing picks its search by them.
extern std::int32_t hexside_count, hexline_count;
extern std::vector<hexline_type_struct> hexline_type_array;    // ended by style 0
extern std::vector<extra_terrain_struct> extra_terrain_array;  // ended by cell 63000
extern std::vector<map_section_struct> map_section_array;      // ended by flags 0
extern std::vector<base_maps_struct> base_map_array;           // ended by an empty name
extern std::int32_t grid_symbol;            // terrain symbol drawn over every cell; 63000 none
extern std::int32_t board_background_color; // game_palette index
extern std::int32_t layer_order[layer_count];  // order of the drawing layers
extern std::uint8_t compressed_cell_trim;   // chooses the trim of compressed cell sizes
extern std::uint8_t board_has_sections;     // the first map section is a real one
extern std::int32_t map_version;            // 1 converted, 2 read, 213 written
// Bytes of the board file with no meaning here, kept and written back unchanged.
extern std::uint8_t board_head_byte;
extern std::uint8_t board_option_byte;
extern char board_spare_a[10], board_spare_b[10];
extern std::uint8_t board_spare_flag;
extern WFilePath loaded_symbol_set_path;    // symbol_set_path right after the board's set loaded

// Puts every board value back to its start value and releases the arrays (the
// base-map list too).
// Sets each cell's flags for the place names, hexsides, hexlines and extra terrains the
// lists hold on it (cells off the board are passed over).
void mark_cells_from_lists();

// Releases the cells and every board list (not the base-map list) and zeroes the sizes.
void release_board_lists();
void reset_board_data();

// Raises a cell's piece count by one, unless the cell is off the board.
void raise_hex_piece_count(int cell);
// Lowers a cell's piece count by one, unless the cell is off the board or the count is 0.
void lower_hex_piece_count(int cell);

// Whether a hexside or hexline list is in ascending cell order up to its end record.
bool hexsides_in_order();
bool hexlines_in_order();

// Reorder the list by cell, keeping the order of each cell's records, and end it with
// an end record. Records whose cell is not on the board (free ones included) are
// dropped; hexside_count / hexline_count follow the new length.
void sort_hexsides();
void sort_hexlines();

// The cell step per zoom level from the symbol set's square symbol sizes; compressed
// hexes are trimmed by grid_type and compressed_cell_trim.
void set_cell_sizes(const std::int32_t (&square_size)[3], bool compressed_hexes);

// Hexlines drawn at the angles of a version-1 board: a first direction byte with bit
// 0x08 or 0x20, or a second with bit 0x04 or 0x10.
bool hexlines_off_angle();
// Moves those bits to the standard connecting angles in every hexline record.
void straighten_hexline_angles();
