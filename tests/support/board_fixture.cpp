/*
 * Builds the test board in the global board data. make_test_board resets the board and fills one
 * record per cell from its column and row by fixed formulas. It then sets each list, each closed
 * by its end record, derives the cell flags from the lists and, for a board of at least 10 by 7,
 * checks the result with check_test_board. The small helpers each build one zero-initialised list
 * record. load_board_for_fixture_set loads the palette and symbol set first, because the cell
 * sizes come from the set's square symbols.
 */
#include "tests/support/board_fixture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "tests/support/symbol_fixture.h"

namespace {

constexpr std::int32_t no_terrain = 63000;  // any value past the terrain symbols draws nothing

placename_struct place(std::int32_t cell, std::int32_t symbol, const char* name, std::uint8_t color, std::uint8_t font) {
  // Value-initialised, so every field not set here stays zero; the three font sizes and text
  // positions are the same for every place name.
  placename_struct p{};
  p.cell = cell;
  p.symbol = symbol;
  set_text(p.name, name);
  p.text_color = color;
  p.font_size[0] = 6;
  p.font_size[1] = 8;
  p.font_size[2] = 12;
  p.text_position[0] = 1;
  p.text_position[1] = 2;
  p.text_position[2] = 3;
  p.font = font;
  return p;
}

hexline_type_struct line_type(std::uint8_t color, std::uint8_t w0, std::uint8_t w1, std::uint8_t w2, const char* name,
                              std::uint8_t style) {
  hexline_type_struct t{};
  t.color = color;
  t.width[0] = w0;
  t.width[1] = w1;
  t.width[2] = w2;
  set_text(t.name, name);
  t.style = style;
  return t;
}

base_maps_struct overlay(const char* name, float x0, float y0, float x1, float y1, float x2, float y2) {
  base_maps_struct b{};
  set_text(b.name, name);
  b.x[0] = x0;
  b.y[0] = y0;
  b.x[1] = x1;
  b.y[1] = y1;
  b.x[2] = x2;
  b.y[2] = y2;
  return b;
}

}  // namespace

namespace {

// The board as the header promises it, checked each time it is made: a fixture that
// broke would otherwise pass or fail the tests built on it for the wrong reason.
void check_test_board(int cells) {
  // Throws std::logic_error naming the first promise that fails, so the check stops there.
  const auto require = [](bool holds, const char* what) {
    if (!holds) throw std::logic_error(std::string("the test board is not as promised: ") + what);
  };
  require(hex_array.size() == static_cast<std::size_t>(cells), "a record for every cell");
  // Counts the extra terrains of each cell, skipping the end record; a cell off the board throws
  // before it is used as an index.
  std::vector<int> extras(hex_array.size(), 0);
  for (const extra_terrain_struct& e : extra_terrain_array)
    if (e.cell != cell_list_end) {
      require(e.cell >= 0 && static_cast<std::size_t>(e.cell) < extras.size(), "every extra terrain on a cell");
      ++extras[static_cast<std::size_t>(e.cell)];
    }
  for (std::size_t cell = 0; cell < hex_array.size(); ++cell)
    require(hex_array[cell].flags / hex_extra_terrain_step == extras[cell], "the cell flags count the extra terrains");
  require(hexsides_in_order() && hexlines_in_order(), "the hexsides and hexlines in cell order");
  require(hexside_count == static_cast<std::int32_t>(hexside_array.size()), "the hexside count");
  require(placename_array.back().cell == cell_list_end && hexline_type_array.back().style == 0 &&
              map_section_array.back().flags == 0 && base_map_array.back().name[0] == 0,
          "each list ended by its end record");
  for (const hexside_struct& side : hexside_array)
    require(side.line_type < hexline_type_array.size() - 1, "a line type for every hexside");
  for (const hexline_struct& line : hexline_array)
    require(line.line_type < hexline_type_array.size() - 1, "a line type for every hexline");
}

}  // namespace

map_section_struct test_section(std::int32_t first_column, std::int32_t first_row, std::int32_t last_column,
                                std::int32_t last_row, const char* name, std::uint8_t flags, std::int32_t column_base,
                                std::uint16_t row_base, std::uint8_t column_width, std::uint8_t row_width) {
  map_section_struct s{};
  s.first_column = first_column;
  s.first_row = first_row;
  s.last_column = last_column;
  s.last_row = last_row;
  set_text(s.name, name);
  s.flags = flags;
  s.column_base = column_base;
  s.row_base = row_base;
  s.column_width = column_width;
  s.row_width = row_width;
  return s;
}

void make_test_board(const test_board_options& options) {
  // Reset first, so nothing from a previous board survives in lists this function does not set.
  reset_board_data();
  const int cols = options.columns, rows = options.rows, terrains = options.terrain_symbol_count;
  // Row-major cell index: column 5, row 4 on 12 columns gives 4 * 12 + 5 = 53.
  const auto cell = [cols](int c, int r) { return r * cols + c; };
  map_columns = cols;
  map_rows = rows;
  hex_count = cols * rows;
  grid_type = options.grid_type;

  hex_array.resize(static_cast<std::size_t>(hex_count));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      hex_struct& hex = hex_array[static_cast<std::size_t>(cell(c, r))];
      // With 6 terrains, column 3, row 1 gets terrain (3 + 2) % 6 = 5 and elevation (9 + 1) % 7 *
      // 10 = 30.
      hex.terrain = (c + 2 * r) % terrains;
      hex.second_terrain = c == r ? terrains - 1 : no_terrain;  // a diagonal of woods
      hex.elevation = (3 * c + r) % 7 * 10;
      hex.flags = 0;
    }
  hex_piece_counts.assign(static_cast<std::size_t>(hex_count), 0);

  // The bottom-right cell, 119 on 12 by 10.
  const int last = hex_count - 1;
  placename_array = {
      place(cell(1, 1), 1, "Northwood", 4, 9 | placename_bold),
      place(cell(5, 4), no_terrain, "Stonebridge", 0, 8),
      place(last, no_terrain, "Far Corner Of The Map 250", 15, 3 | placename_italic),  // 25: no zero end
      place(cell_list_end, 0, "", 0, 0),
  };

  hexline_type_array = {
      line_type(12, 1, 2, 4, "River", 1),
      line_type(6, 1, 1, 2, "Road", 2),
      line_type(9, 1, 2, 3, "Border", 5),
      line_type(0, 0, 0, 0, "", 0),
  };

  // A river along the sides of the third row, two features on one cell.
  hexside_array = {
      {cell(0, 2), 0, 0x01}, {cell(1, 2), 0, 0x03}, {cell(2, 2), 0, 0x01},
      {cell(2, 2), 2, 0x10}, {cell(3, 2), 0, 0x01}, {cell_list_end, 0, 0},
  };
  // A road down the fifth column.
  hexline_array = {
      {cell(4, 0), 1, {0x02, 0x00}}, {cell(4, 1), 1, {0x02, 0x40}}, {cell(4, 2), 1, {0x02, 0x40}},
      {cell(4, 3), 1, {0x00, 0x40}}, {cell_list_end, 0, {0, 0}},
  };
  // Both counts include the end record.
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());

  // Taking the symbols modulo the terrain count keeps them in range; with 2 terrains they are 1
  // and 0.
  extra_terrain_array = {
      {cell(6, 6), 1 % terrains}, {cell(6, 6), 2 % terrains}, {cell(9, 3), 0}, {cell_list_end, 0},
  };

  // 12 columns give West columns 0 to 5 and East columns 6 to 11, both over every row; 70000 %
  // 65536 is 4464, which fits the 16-bit row base.
  const int half = cols / 2;
  map_section_array = {
      test_section(0, 0, half - 1, rows - 1, "West", 0x3D, 1, 1),
      test_section(half, 0, cols - 1, rows - 1, "East Sheet", 0x3F, 300, 70000 % 65536),  // a 10-character name
      test_section(0, 0, 0, 0, "", 0, 0, 0),
  };
  board_has_sections = 1;

  // Runs after every list is set and after the flags were zeroed above; the check's flag test can
  // only hold if this step sets them from the extra terrains.
  mark_cells_from_lists();

  base_map_array.clear();
  base_map_array.push_back(overlay("SHEETA.BMP", 0, 0, 0, 0, 0, 0));
  base_map_array.push_back(overlay("overlays/SHEETB.BMP", 120, 40, 240, 80, 480, 160));
  base_map_array.push_back(overlay("", 0, 0, 0, 0, 0, 0));

  grid_symbol = terrains - 1;
  grid_display = 1;
  board_background_color = 22;
  const std::int32_t layers[layer_count] = {1, 0, 2, 3, 5, 4, 6, 7};
  std::copy(std::begin(layers), std::end(layers), layer_order);
  compressed_cell_trim = 0;
  board_head_byte = 7;
  board_option_byte = 1;
  const char spare_a[10] = {'S', 'P', 'A', 'R', 'E', 0, 1, 2, 3, 4};
  const char spare_b[10] = {9, 8, 7, 6, 5, 4, 3, 2, 1, static_cast<char>(254)};
  std::memcpy(board_spare_a, spare_a, sizeof board_spare_a);
  std::memcpy(board_spare_b, spare_b, sizeof board_spare_b);
  board_spare_flag = 3;
  view_origin_hex = cell(2, 1);
  zoom_level = 1;
  use_elevations = 1;
  fast_draw = 1;
  // A narrower board, which some tests make on purpose, keeps lists laid out for the
  // promised size, and only a board of that size is checked.
  if (cols >= 10 && rows >= 7) check_test_board(cols * rows);
}

void load_board_for_fixture_set(const test_board_options& board, const symbol_fixture_options& symbols) {
  // The symbol set must be loaded before the cell sizes are read from its square symbols at zoom
  // levels 0, 1 and 2.
  set_standard_palette();
  loaded_symbol_set = make_fixture_symbol_set(symbols);
  make_test_board(board);
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, false);
}

// Calls neither reset_board_data nor the check, so only the size, grid, cells and piece counts
// change.
void make_blank_board(int columns, int rows, std::uint8_t grid, const hex_struct& cell) {
  map_columns = columns;
  map_rows = rows;
  hex_count = columns * rows;
  grid_type = grid;
  hex_array.assign(static_cast<std::size_t>(hex_count), cell);
  hex_piece_counts.assign(static_cast<std::size_t>(hex_count), 0);
}
