#pragma once
// A small complete board for tests and the fixture maker: about 12 by 10 cells on two
// map sections, with terrain, a second terrain, elevations, hexsides, hexlines with
// their line types, place names, extra terrains, a grid symbol and a base-map list of
// two overlays. Every list is in cell order and ends with its end record; the cell
// flags agree with the lists.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/board_data.h"
#include "tests/support/test_records.h"

// A map section from its first cell to its last (both kept), its name, label flags and
// numbering, each column and row label that many characters wide.
map_section_struct test_section(std::int32_t first_column, std::int32_t first_row, std::int32_t last_column,
                                std::int32_t last_row, const char* name, std::uint8_t flags, std::int32_t column_base,
                                std::uint16_t row_base, std::uint8_t column_width = 2, std::uint8_t row_width = 2);

struct test_board_options {
  int columns = 12;
  int rows = 10;                  // at least 10 by 7
  int terrain_symbol_count = 6;   // terrain symbols 0 to count - 1 are used; at least 2
  std::uint8_t grid_type = grid_hex_columns;
};

// Replaces the board in memory (and the view values the board file keeps) with the
// test board, and checks that it is as promised above (std::logic_error when not).
void make_test_board(const test_board_options& options = {});

// A board of columns by rows cells of the grid, every cell a copy of `cell`, no piece on
// any; the board's other lists are left as they are.
void make_blank_board(int columns, int rows, std::uint8_t grid, const hex_struct& cell = {});

struct symbol_fixture_options;
// The fixture symbol set loaded (with the standard palette) and the test board made, its
// cells sized for the set's square symbols at each zoom level.
void load_board_for_fixture_set(const test_board_options& board, const symbol_fixture_options& symbols);
