#pragma once
// The arithmetic that ties cell indexes to view positions and to each other: where a
// cell is drawn and which cell lies under a point, for the three grid kinds; the
// outline points of a cell; the neighbour in a keypad direction; the hexside features
// on the side two cells share; and the text label of a cell and its inverse.
//
// A cell index is row * map_columns + column, column and row taken from it in unsigned
// arithmetic. Pure computations on the board, the symbol set and the view state: none
// of them draws.

#include <array>
#include <cstdint>
#include <vector>

#include "data/board_view_state.h"
#include "platform/wevents.h"
#include "platform/wstring.h"

inline constexpr std::int32_t no_hex = 63000;    // no cell: the point or the label names none
inline constexpr std::int32_t no_board = -1;     // no board is loaded
// Off-board codes of hex_neighbour; every code from 63000 up means off the board.
inline constexpr std::int32_t off_board_bottom = 63002;  // past the last row
inline constexpr std::int32_t off_board_side = 63006;    // left of column 0 or past the last column
inline constexpr std::int32_t off_board_top = 63008;     // above row 0

// Keypad directions: 1 lower left, 2 down, 3 lower right, 4 left, 5 the cell itself,
// 6 right, 7 upper left, 8 up, 9 upper right.

// Side bits of a hexside record, each side stored once on the cell that owns it.
inline constexpr std::uint8_t side_lower_left = 0x01;  // odd-columns grid
inline constexpr std::uint8_t side_upper_left = 0x02;
inline constexpr std::uint8_t side_top = 0x04;
inline constexpr std::uint8_t side_row_lower_left = 0x08;  // odd-rows grid
inline constexpr std::uint8_t side_row_left = 0x10;
inline constexpr std::uint8_t side_row_upper_left = 0x20;
inline constexpr std::uint8_t side_square_left = 0x40;  // squares
inline constexpr std::uint8_t side_square_top = 0x80;

// The spoke a hexline record draws from a cell towards its neighbour in a keypad
// direction on the odd-columns grid: which of its two direction bytes, and the bit.
struct hexline_spoke {
  int byte;
  std::uint8_t bit;
};
hexline_spoke hexline_spoke_toward(int direction);

// Map section flag bits.
inline constexpr std::uint8_t section_column_first = 0x02;
inline constexpr std::uint8_t section_column_decimal = 0x04;
inline constexpr std::uint8_t section_row_decimal = 0x08;
inline constexpr std::uint8_t section_columns_up = 0x10;
inline constexpr std::uint8_t section_rows_up = 0x20;
inline constexpr std::uint8_t section_parity_variant = 0x40;

// Scratch values shared by the drawing code: entries 2 and 3 receive the x and y of the
// cell being drawn, and from entry 2 on hexside_kinds_toward leaves its list (at most
// 50 kinds and the -1 that ends them).
inline constexpr int max_hexside_kinds = 50;
extern std::array<std::int32_t, 2 + max_hexside_kinds + 1> hex_draw_pos;

// The outline of a cell per zoom level, cell_outline, is with the view's values
// (data/board_view_state.h): loading a symbol set marks it to be made anew.

// Top-left corner of a cell in the view, relative to view_origin_hex; always 1.
int hex_to_view_point(std::int32_t hex, int& x, int& y);
// A cell with the top-left corner hex_to_view_point gives it.
struct placed_cell {
  std::int32_t hex;
  int x, y;
};
// The cells of `rows` rows of `columns` from `start` that lie from 0 to below
// `cell_limit`, row by row, appended to `out`: the view's origin is looked up once.
void place_cells(std::int32_t start, int rows, int columns, std::int64_t cell_limit, std::vector<placed_cell>& out);
// The same, stored into hex_draw_pos[2] and [3]; always 1.
int hex_screen_position(std::int32_t hex);
// The cell under a view point: no_hex when it lies on no cell, no_board without a board.
// Cells count as rectangles; in a shifted column (row) the half cell above (left of) the
// shift belongs to the row (column) before, its boundary included.
std::int32_t hex_at_view_point(int x, int y);
// 1 when the point lies more than two cells and 4 pixels past the right or bottom edge
// of the view.
int point_outside_view(int x, int y);

// Builds cell_outline for the three zoom levels; whether an outline is current.
void compute_hex_outline();
bool hex_outline_current();

// The neighbour in a keypad direction, or an off-board code. A direction outside 0..9
// gives the cell back untested; 0 and 5 test the cell itself.
std::int32_t hex_neighbour(std::int32_t hex, int direction);

// The hexline kinds of the hexside features on the side a cell shares with its
// neighbour in a direction, looked up on the cell that owns that side; the kinds go to
// hex_draw_pos from entry 2, ended by -1. Returns their count.
int hexside_kinds_toward(std::int32_t hex, std::int32_t neighbour, int direction);

// The label of a cell: section name, a blank, then the column and row parts; the cell
// index in decimal on a board without sections; "Off-Board" outside every section.
WString location_label(std::int32_t hex);
// The letters of number + 1 in bijective base 26: 0 A, 25 Z, 26 AA; empty below 0.
WString column_letters(std::int32_t number);
// The cell a label names in a section, the text holding only the column and row parts;
// no_hex when it names none on the board.
std::int32_t hex_of_section_label(int section, const WString& text);
// The map sections before the end record.
int map_section_count();

