#include "board/hex_geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/symbol_data.h"
#include "tests/support/board_fixture.h"

namespace {

class HexGeometryTest : public ::testing::Test {
 protected:
  void SetUp() override { zoom_level = 1; }

  // A board of plain cells; every zoom level has the same cell step and symbol size.
  static void board(int columns, int rows, std::uint8_t grid, int w = 32, int h = 28) {
    map_columns = columns;
    map_rows = rows;
    hex_count = columns * rows;
    hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{});
    grid_type = grid;
    for (int z = 0; z < 3; ++z) {
      hex_width_by_zoom[z] = w;
      hex_height_by_zoom[z] = h;
      symbol_set_info[info_symbol_size + z] = w;
    }
  }
  static std::int32_t cell(int column, int row) { return row * map_columns + column; }
};

void use_sections(std::vector<map_section_struct> sections) {
  sections.push_back(map_section_struct{});  // the end record: flags 0
  map_section_array = std::move(sections);
  board_has_sections = 1;
}

// ---- view positions -------------------------------------------------------------------

TEST_F(HexGeometryTest, ACellsViewPointFollowsItsGridsShift) {
  struct Case {
    std::uint8_t grid;
    int column, row;
    int x, y;
  };
  // Cells 32 by 28, the view's origin at column 2, row 1.
  const Case cases[] = {
      {grid_hex_columns, 2, 1, 0, 0},     {grid_hex_columns, 3, 1, 32, 14},  {grid_hex_columns, 5, 4, 96, 98},
      {grid_hex_columns, 0, 0, -64, -28}, {grid_hex_columns, 1, 0, -32, -14}, {grid_hex_rows, 2, 1, 16, 0},
      {grid_hex_rows, 2, 2, 0, 28},       {grid_hex_rows, 4, 3, 80, 56},     {grid_hex_rows, 1, 0, -32, -28},
      {grid_squares, 4, 3, 64, 56},       {grid_squares, 3, 1, 32, 0},
  };
  for (const Case& c : cases) {
    board(10, 8, c.grid);
    view_origin_hex = cell(2, 1);
    int x = -99, y = -99;
    EXPECT_EQ(hex_to_view_point(cell(c.column, c.row), x, y), 1);
    EXPECT_EQ(x, c.x) << "grid " << int(c.grid) << " cell " << c.column << "," << c.row;
    EXPECT_EQ(y, c.y) << "grid " << int(c.grid) << " cell " << c.column << "," << c.row;
    hex_draw_pos[2] = hex_draw_pos[3] = -99;
    hex_screen_position(cell(c.column, c.row));
    EXPECT_EQ(hex_draw_pos[2], c.x);
    EXPECT_EQ(hex_draw_pos[3], c.y);
  }
}

// The cells of a rectangle are placed as hex_to_view_point places each of them, on every
// grid, for rectangles inside the board, running past its right edge onto the next line
// or wider than a line, starting before the board, and cut at a cell limit.
TEST_F(HexGeometryTest, TheCellsOfARectangleArePlacedAsEachCellIs) {
  struct Case {
    std::int32_t start;
    int rows, columns;
    std::int64_t limit;
  };
  const Case cases[] = {{cell(2, 1), 4, 5, 80}, {cell(7, 2), 3, 6, 80}, {cell(0, 0), 2, 23, 80},
                        {-12, 4, 5, 80},        {cell(3, 5), 6, 4, 60}, {cell(9, 7), 1, 1, 80}};
  for (const std::uint8_t grid : {grid_hex_columns, grid_hex_rows, grid_squares})
    for (const Case& c : cases) {
      board(10, 8, grid);
      view_origin_hex = cell(3, 2);
      std::vector<placed_cell> placed;
      place_cells(c.start, c.rows, c.columns, c.limit, placed);
      std::vector<placed_cell> expected;
      for (int r = 0; r < c.rows; ++r)
        for (int k = 0; k < c.columns; ++k) {
          const std::int64_t hex = std::int64_t{c.start} + std::int64_t{r} * map_columns + k;
          if (hex < 0 || hex >= c.limit) continue;
          placed_cell one{static_cast<std::int32_t>(hex), 0, 0};
          hex_to_view_point(one.hex, one.x, one.y);
          expected.push_back(one);
        }
      ASSERT_EQ(placed.size(), expected.size()) << int(grid) << " from " << c.start;
      for (std::size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i].hex, expected[i].hex) << int(grid) << " from " << c.start << " #" << i;
        EXPECT_EQ(placed[i].x, expected[i].x) << int(grid) << " from " << c.start << " #" << i;
        EXPECT_EQ(placed[i].y, expected[i].y) << int(grid) << " from " << c.start << " #" << i;
      }
    }
}

TEST_F(HexGeometryTest, TheCellUnderAPointHonoursTheHalfCellBoundary) {
  struct Case {
    std::uint8_t grid;
    int origin_column, origin_row;
    int x, y;
    std::int32_t expected;  // a cell as column * 100 + row, or a code
  };
  constexpr std::int32_t none = no_hex;
  // Cells 32 by 28: half a cell is 16 across and 14 down.
  const Case cases[] = {
      {grid_hex_columns, 2, 1, 0, 0, 201},
      {grid_hex_columns, 2, 1, 31, 27, 201},
      {grid_hex_columns, 2, 1, 32, 14, 300},   // y = h/2 in a shifted column: the row above
      {grid_hex_columns, 2, 1, 32, 15, 301},   // one pixel lower: the origin row
      {grid_hex_columns, 2, 1, 32, 41, 301},
      {grid_hex_columns, 2, 1, 32, 42, 302},
      {grid_hex_columns, 2, 1, 32, -40, 300},  // the whole upper half-cell and above: the row above
      {grid_hex_columns, 0, 0, 32, 14, none},  // above the board's first row
      {grid_hex_columns, 0, 0, 32, 0, none},
      {grid_hex_columns, 0, 0, -40, 0, none},  // left of the board
      {grid_hex_columns, 0, 0, 320, 0, none},  // right of the last column
      {grid_hex_columns, 0, 0, 0, 8 * 28, none},
      {grid_hex_rows, 2, 1, 16, 0, 101},       // x = w/2 in a shifted row: the column before
      {grid_hex_rows, 2, 1, 17, 0, 201},
      {grid_hex_rows, 2, 1, 47, 27, 201},
      {grid_hex_rows, 2, 1, 48, 27, 301},
      {grid_hex_rows, 2, 1, 0, 28, 202},       // an even row has no shift
      {grid_hex_rows, 0, 1, 16, 0, none},      // left of the board's first column
      {grid_squares, 2, 1, 59, 61, 303},
      {grid_squares, 2, 1, 60, 0, 401},
  };
  for (const Case& c : cases) {
    board(10, 8, c.grid, 32, 28);
    if (c.grid == grid_squares) board(10, 8, c.grid, 30, 30);
    view_origin_hex = cell(c.origin_column, c.origin_row);
    const std::int32_t expected = c.expected == none ? none : cell(c.expected / 100, c.expected % 100);
    EXPECT_EQ(hex_at_view_point(c.x, c.y), expected)
        << "grid " << int(c.grid) << " origin " << c.origin_column << "," << c.origin_row << " point " << c.x << ","
        << c.y;
  }
}

TEST_F(HexGeometryTest, WithoutABoardNoPointHasACell) {
  EXPECT_EQ(hex_at_view_point(5, 5), no_board);
  board(10, 8, grid_hex_columns);
  hex_array.clear();
  EXPECT_EQ(hex_at_view_point(5, 5), no_board);
}

TEST_F(HexGeometryTest, TheCentreOfEveryCellInTheViewMapsBackToTheCell) {
  for (std::uint8_t grid : {grid_hex_columns, grid_hex_rows, grid_squares}) {
    board(12, 10, grid, 30, grid == grid_squares ? 30 : 26);
    for (std::int32_t origin : {cell(0, 0), cell(3, 2), cell(2, 3)}) {
      view_origin_hex = origin;
      const int origin_column = origin % map_columns, origin_row = origin / map_columns;
      for (int r = origin_row; r < map_rows; ++r)
        for (int c = origin_column; c < map_columns; ++c) {
          int x = 0, y = 0;
          hex_to_view_point(cell(c, r), x, y);
          EXPECT_EQ(hex_at_view_point(x + 15, y + 13), cell(c, r)) << "grid " << int(grid) << " cell " << c << "," << r;
        }
    }
  }
}

TEST_F(HexGeometryTest, PointsFarPastTheViewsRightOrBottomEdgeAreOutside) {
  board(10, 8, grid_hex_columns, 32, 28);
  view_width = 400;
  view_height = 300;
  struct Case {
    int x, y, outside;
  };
  const Case cases[] = {{468, 0, 0}, {469, 0, 1}, {0, 360, 0}, {0, 361, 1}, {-1000, -1000, 0}};
  for (const Case& c : cases) EXPECT_EQ(point_outside_view(c.x, c.y), c.outside) << c.x << "," << c.y;
}

// ---- outlines -------------------------------------------------------------------------

TEST_F(HexGeometryTest, OutlinesFollowTheGridAndTheSymbolSize) {
  struct Case {
    std::uint8_t grid;
    std::uint8_t compressed;
    int size;
    std::array<WPoint, 12> points;
  };
  const Case cases[] = {
      {grid_squares, 1, 16, {{{12, 0}, {16, 0}, {16, 4}, {16, 12}, {16, 16}, {12, 16}, {4, 16}, {0, 16}, {0, 12}, {0, 4}, {0, 0}, {4, 0}}}},
      {grid_hex_columns, 0, 16, {{{12, 0}, {16, 0}, {16, 4}, {16, 12}, {16, 16}, {12, 16}, {4, 16}, {0, 16}, {0, 12}, {0, 4}, {0, 0}, {4, 0}}}},
      {grid_hex_columns, 1, 16, {{{13, 2}, {14, 4}, {15, 6}, {15, 10}, {14, 12}, {13, 14}, {2, 14}, {1, 12}, {0, 10}, {0, 6}, {1, 4}, {2, 2}}}},
      {grid_hex_columns, 1, 48, {{{40, 6}, {43, 12}, {45, 18}, {45, 30}, {43, 36}, {40, 42}, {7, 42}, {4, 36}, {2, 30}, {2, 18}, {4, 12}, {7, 6}}}},
      {grid_hex_rows, 1, 16, {{{10, 0}, {12, 1}, {13, 2}, {13, 13}, {12, 14}, {10, 15}, {5, 15}, {4, 14}, {2, 13}, {2, 2}, {4, 1}, {5, 0}}}},
      {grid_hex_rows, 1, 32, {{{20, 1}, {24, 3}, {27, 4}, {27, 27}, {24, 28}, {20, 30}, {11, 30}, {8, 28}, {4, 27}, {4, 4}, {8, 3}, {11, 1}}}},
  };
  for (const Case& c : cases) {
    board(4, 4, c.grid, c.size, c.size);
    compressed_hexes = c.compressed;
    EXPECT_FALSE(hex_outline_current());
    compute_hex_outline();
    EXPECT_TRUE(hex_outline_current());
    for (int z = 0; z < 3; ++z) {
      EXPECT_EQ(cell_outline[z].built, 1);
      for (int k = 0; k < 12; ++k)
        EXPECT_EQ(cell_outline[z].points[k], c.points[k])
            << "grid " << int(c.grid) << " size " << c.size << " point " << k + 1;
    }
    cell_outline = {};
  }
}

TEST_F(HexGeometryTest, AnOutlineOfAnotherSetOrGridIsNotCurrent) {
  board(4, 4, grid_hex_columns, 16, 16);
  compute_hex_outline();
  ASSERT_TRUE(hex_outline_current());
  symbol_set_info[info_symbol_size + 2] = 64;
  EXPECT_FALSE(hex_outline_current());
  compute_hex_outline();
  EXPECT_EQ(cell_outline[2].points[1], (WPoint{64, 0}));
  grid_type = grid_hex_rows;
  EXPECT_FALSE(hex_outline_current());
}

// ---- neighbours -----------------------------------------------------------------------

TEST_F(HexGeometryTest, NeighboursByKeypadDirection) {
  struct Case {
    std::uint8_t grid;
    int column, row, direction;
    std::int32_t expected;  // column * 100 + row, or an off-board code
  };
  const Case cases[] = {
      // Odd-columns grid: an odd column and an even one.
      {grid_hex_columns, 3, 2, 1, 203}, {grid_hex_columns, 3, 2, 2, 303}, {grid_hex_columns, 3, 2, 3, 403},
      {grid_hex_columns, 3, 2, 4, 302}, {grid_hex_columns, 3, 2, 6, 302}, {grid_hex_columns, 3, 2, 7, 202},
      {grid_hex_columns, 3, 2, 8, 301}, {grid_hex_columns, 3, 2, 9, 402}, {grid_hex_columns, 4, 2, 1, 302},
      {grid_hex_columns, 4, 2, 2, 403}, {grid_hex_columns, 4, 2, 3, 502}, {grid_hex_columns, 4, 2, 7, 301},
      {grid_hex_columns, 4, 2, 8, 401}, {grid_hex_columns, 4, 2, 9, 501},
      // Odd-rows grid: an odd row and an even one.
      {grid_hex_rows, 3, 3, 1, 304}, {grid_hex_rows, 3, 3, 2, 303}, {grid_hex_rows, 3, 3, 3, 404},
      {grid_hex_rows, 3, 3, 4, 203}, {grid_hex_rows, 3, 3, 6, 403}, {grid_hex_rows, 3, 3, 7, 302},
      {grid_hex_rows, 3, 3, 8, 303}, {grid_hex_rows, 3, 3, 9, 402}, {grid_hex_rows, 3, 2, 1, 203},
      {grid_hex_rows, 3, 2, 3, 303}, {grid_hex_rows, 3, 2, 7, 201}, {grid_hex_rows, 3, 2, 9, 301},
      // Squares, and the off-board codes at every edge: the column is tested first.
      {grid_squares, 4, 4, 1, 305}, {grid_squares, 4, 4, 9, 503}, {grid_squares, 0, 0, 4, off_board_side},
      {grid_squares, 0, 0, 7, off_board_side}, {grid_squares, 9, 0, 6, off_board_side},
      {grid_squares, 9, 7, 3, off_board_side}, {grid_squares, 0, 0, 8, off_board_top},
      {grid_squares, 1, 0, 9, off_board_top}, {grid_squares, 4, 7, 2, off_board_bottom},
      {grid_hex_columns, 3, 7, 1, off_board_bottom}, {grid_hex_columns, 4, 0, 9, off_board_top},
      {grid_hex_rows, 9, 3, 6, off_board_side}, {grid_hex_rows, 0, 2, 1, off_board_side},
      // The cell itself.
      {grid_squares, 4, 4, 5, 404}, {grid_squares, 4, 4, 0, 404}, {grid_hex_columns, 0, 0, 5, 0},
  };
  for (const Case& c : cases) {
    board(10, 8, c.grid);
    const std::int32_t expected = c.expected >= 63000 ? c.expected : cell(c.expected / 100, c.expected % 100);
    EXPECT_EQ(hex_neighbour(cell(c.column, c.row), c.direction), expected)
        << "grid " << int(c.grid) << " cell " << c.column << "," << c.row << " direction " << c.direction;
  }
}

TEST_F(HexGeometryTest, DirectionsOutsideTheKeypadGiveTheArgumentUntested) {
  board(10, 8, grid_hex_columns);
  EXPECT_EQ(hex_neighbour(cell(3, 3), 12), cell(3, 3));
  EXPECT_EQ(hex_neighbour(no_hex, 12), no_hex);
  EXPECT_EQ(hex_neighbour(-5, -1), -5);
  // Within the keypad an off-board cell is tested like any other.
  EXPECT_EQ(hex_neighbour(no_hex, 5), off_board_bottom);
  EXPECT_EQ(hex_neighbour(-1, 5), off_board_bottom);
}

TEST_F(HexGeometryTest, GoingToANeighbourAndBackReturnsToTheCell) {
  struct Grid {
    std::uint8_t grid;
    std::vector<int> directions;  // those that cross a side
  };
  const Grid grids[] = {{grid_hex_columns, {1, 2, 3, 7, 8, 9}},
                        {grid_hex_rows, {1, 3, 4, 6, 7, 9}},
                        {grid_squares, {1, 2, 3, 4, 6, 7, 8, 9}}};
  for (const Grid& g : grids) {
    board(9, 7, g.grid);
    int crossings = 0;
    for (std::int32_t hex = 0; hex < hex_count; ++hex)
      for (int direction : g.directions) {
        const std::int32_t next = hex_neighbour(hex, direction);
        if (next >= no_hex) continue;
        ASSERT_LT(next, hex_count);
        EXPECT_NE(next, hex);
        EXPECT_EQ(hex_neighbour(next, 10 - direction), hex)
            << "grid " << int(g.grid) << " cell " << hex << " direction " << direction;
        ++crossings;
      }
    EXPECT_GT(crossings, hex_count * 4);
  }
}

// ---- hexsides toward a neighbour ------------------------------------------------------

TEST_F(HexGeometryTest, HexsideKindsAreFoundOnTheCellThatOwnsTheSide) {
  board(10, 8, grid_hex_columns);
  hexline_type_array.assign(4, hexline_type_struct{});
  for (int k = 0; k < 3; ++k) hexline_type_array[k].style = 1;
  const std::int32_t a = cell(4, 4), above = cell(4, 3), lower_left = cell(3, 4);
  hexside_array = {
      {a, 0, side_lower_left | side_top}, {a, 2, side_top}, {a, 1, side_upper_left}, {cell_list_end, 0, 0}};
  struct Case {
    std::int32_t hex, neighbour;
    int direction;
    std::vector<std::int32_t> kinds;
  };
  const Case cases[] = {
      {a, above, 8, {0, 2}},          // the cell's own top side
      {above, a, 2, {0, 2}},          // the same side from above: owned by the neighbour
      {a, lower_left, 1, {0}},        // its own lower-left side
      {a, cell(3, 3), 7, {1}},        // its own upper-left side
      {cell(3, 3), a, 3, {1}},        // the same from the upper-left cell
      {lower_left, a, 9, {0}},        // the lower-left side from the cell it faces
      {a, cell(5, 3), 9, {}},         // the neighbour owns no feature there
      {a, off_board_top, 9, {}},      // an off-board code owns nothing
      {a, a, 5, {}},
  };
  for (const Case& c : cases) {
    hex_draw_pos.fill(77);
    EXPECT_EQ(hexside_kinds_toward(c.hex, c.neighbour, c.direction), static_cast<int>(c.kinds.size()))
        << "cell " << c.hex << " direction " << c.direction;
    for (std::size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(hex_draw_pos[2 + i], c.kinds[i]);
    EXPECT_EQ(hex_draw_pos[2 + c.kinds.size()], -1);
  }
}

TEST_F(HexGeometryTest, HexsideKindsOnTheOtherGrids) {
  hexline_type_array.assign(2, hexline_type_struct{});
  hexline_type_array[0].style = 1;
  board(10, 8, grid_hex_rows);
  hexside_array = {{cell(4, 4), 0, side_row_left | side_row_upper_left}, {cell_list_end, 0, 0}};
  EXPECT_EQ(hexside_kinds_toward(cell(3, 4), cell(4, 4), 6), 1);
  EXPECT_EQ(hexside_kinds_toward(cell(4, 4), cell(3, 4), 4), 1);
  EXPECT_EQ(hexside_kinds_toward(cell(4, 4), cell(3, 3), 7), 1);
  EXPECT_EQ(hexside_kinds_toward(cell(4, 4), cell(3, 5), 1), 0);

  board(10, 8, grid_squares);
  hexside_array = {{cell(4, 4), 0, side_square_left}, {cell(4, 5), 0, side_square_top}, {cell_list_end, 0, 0}};
  EXPECT_EQ(hexside_kinds_toward(cell(3, 4), cell(4, 4), 6), 1);
  EXPECT_EQ(hexside_kinds_toward(cell(4, 4), cell(4, 5), 2), 1);
  EXPECT_EQ(hexside_kinds_toward(cell(4, 4), cell(4, 3), 8), 0);
  EXPECT_EQ(hexside_kinds_toward(cell(9, 4), hex_neighbour(cell(9, 4), 6), 6), 0);
}

TEST_F(HexGeometryTest, HexsideKindsStopAtFiftyAndNeedBothLists) {
  board(10, 8, grid_squares);
  hexside_array.assign(60, hexside_struct{cell(2, 2), 3, side_square_top});
  hexside_array.push_back({cell_list_end, 0, 0});
  hex_draw_pos.fill(77);
  EXPECT_EQ(hexside_kinds_toward(cell(2, 2), cell(2, 1), 8), 0);  // no line types
  EXPECT_EQ(hex_draw_pos[2], -1);
  hexline_type_array.assign(5, hexline_type_struct{});
  EXPECT_EQ(hexside_kinds_toward(cell(2, 2), cell(2, 1), 8), max_hexside_kinds);
  EXPECT_EQ(hex_draw_pos[2 + max_hexside_kinds - 1], 3);
  EXPECT_EQ(hex_draw_pos[2 + max_hexside_kinds], -1);
}

// ---- labels ---------------------------------------------------------------------------

TEST_F(HexGeometryTest, ColumnLettersCountInBijectiveBase26) {
  struct Case {
    std::int32_t number;
    const char* letters;
  };
  const Case cases[] = {{-1, ""}, {-7, ""}, {0, "A"}, {1, "B"}, {25, "Z"}, {26, "AA"}, {51, "AZ"},
                        {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const Case& c : cases) EXPECT_EQ(column_letters(c.number), c.letters) << c.number;
}

TEST_F(HexGeometryTest, LabelsWithoutSectionsOrOutsideThemAreIndexOrOffBoard) {
  board(10, 8, grid_squares);
  EXPECT_EQ(location_label(57), "57");
  use_sections({test_section(0, 0, 4, 7, "West", 0x3E, 1, 1, 2, 2)});
  EXPECT_EQ(location_label(cell(5, 0)), "Off-Board");
  EXPECT_EQ(location_label(cell(4, 0)), "West 0501");
}

TEST_F(HexGeometryTest, LabelPartsByBaseDirectionKindAndWidth) {
  struct Case {
    std::uint8_t flags;
    std::int32_t column_base;
    std::uint16_t row_base;
    std::uint8_t column_width, row_width;
    int column, row;  // on the board; the section starts at column 1, row 1
    const char* label;
  };
  constexpr std::uint8_t up = section_columns_up | section_rows_up;
  const Case cases[] = {
      // Decimal columns up from 1 (width 2), letter rows up from 0 (width 1), row first.
      {up | section_column_decimal, 1, 0, 2, 1, 5, 1, "Map A05"},
      {up | section_column_decimal | section_column_first, 1, 0, 2, 1, 5, 1, "Map 05A"},
      // Letters past Z, and a width that keeps the last characters.
      {up | section_column_decimal, 1, 25, 2, 1, 1, 1, "Map Z01"},
      {up | section_column_decimal, 1, 25, 2, 2, 1, 2, "Map AA01"},
      {up | section_column_decimal, 1, 50, 2, 2, 1, 2, "Map AZ01"},
      {up | section_column_decimal, 1, 26, 2, 1, 1, 1, "Map A01"},
      {up | section_column_decimal | section_row_decimal, 120, 0, 2, 2, 4, 1, "Map 0023"},
      // Counting down, and letters padded with blanks.
      {section_column_decimal | section_row_decimal, 10, 10, 2, 2, 4, 3, "Map 0807"},
      {up | section_row_decimal | section_column_first, 0, 1, 3, 2, 3, 2, "Map   C02"},
  };
  for (const Case& c : cases) {
    board(10, 8, grid_squares);
    use_sections({test_section(1, 1, 8, 6, "Map", c.flags, c.column_base, c.row_base, c.column_width, c.row_width)});
    EXPECT_EQ(location_label(cell(c.column, c.row)), c.label) << "flags " << int(c.flags);
  }
}

TEST_F(HexGeometryTest, ShiftedColumnsAndRowsBelongToTheSectionByItsParityVariant) {
  struct Case {
    std::uint8_t grid;
    std::uint8_t variant;
    int c1, r1;
    int column, row;
    const char* label;  // column first, decimal, up from 0
  };
  const Case cases[] = {
      // Odd-columns grid, variant set, the section starting on an odd column: its even
      // columns start a row lower.
      {grid_hex_columns, section_parity_variant, 1, 1, 2, 2, "S 0100"},
      {grid_hex_columns, section_parity_variant, 1, 1, 2, 1, "Off-Board"},
      {grid_hex_columns, section_parity_variant, 1, 1, 3, 1, "S 0200"},
      {grid_hex_columns, section_parity_variant, 1, 1, 2, 5, "S 0103"},
      // Variant clear, the section starting on an even column: its odd columns start a row higher.
      {grid_hex_columns, 0, 2, 1, 3, 0, "S 0100"},
      {grid_hex_columns, 0, 2, 1, 3, 4, "Off-Board"},
      {grid_hex_columns, 0, 2, 1, 4, 1, "S 0200"},
      // Odd-rows grid, variant set, starting on an even row: odd rows start a column to the left.
      {grid_hex_rows, section_parity_variant, 1, 0, 0, 1, "S 0001"},
      {grid_hex_rows, section_parity_variant, 1, 0, 4, 1, "Off-Board"},
      // Variant clear, starting on an odd row: even rows start a column to the right.
      {grid_hex_rows, 0, 1, 1, 2, 2, "S 0001"},
      {grid_hex_rows, 0, 1, 1, 1, 2, "Off-Board"},
      {grid_hex_rows, 0, 1, 1, 1, 1, "S 0000"},
  };
  for (const Case& c : cases) {
    board(10, 8, c.grid);
    const std::uint8_t flags = section_column_first | section_column_decimal | section_row_decimal |
                               section_columns_up | section_rows_up | c.variant;
    // Four columns by four rows.
    use_sections({test_section(c.c1, c.r1, c.c1 + 3, c.r1 + 3, "S", flags, 0, 0, 2, 2)});
    EXPECT_EQ(location_label(cell(c.column, c.row)), c.label)
        << "grid " << int(c.grid) << " variant " << int(c.variant) << " cell " << c.column << "," << c.row;
  }
}

TEST_F(HexGeometryTest, TheFirstSectionThatTakesACellNamesIt) {
  board(10, 8, grid_squares);
  const std::uint8_t flags = section_column_first | section_column_decimal | section_row_decimal | section_columns_up |
                             section_rows_up;
  use_sections({test_section(0, 0, 5, 7, "A", flags, 0, 0, 1, 1), test_section(3, 0, 9, 7, "B", flags, 0, 0, 1, 1)});
  EXPECT_EQ(location_label(cell(4, 2)), "A 42");
  EXPECT_EQ(location_label(cell(6, 2)), "B 32");
  // A name of all ten bytes has no zero end.
  map_section_array[1] = test_section(3, 0, 9, 7, "Tenletters", flags, 0, 0, 1, 1);
  EXPECT_EQ(location_label(cell(6, 2)), "Tenletters 32");
}

TEST_F(HexGeometryTest, ASectionLabelLeadsBackToItsCell) {
  constexpr std::uint8_t decimal = section_column_decimal | section_row_decimal;
  struct Section {
    std::uint8_t flags;
    std::int32_t column_base;
    std::uint16_t row_base;
  };
  const Section sections[] = {
      {decimal | section_column_first | section_columns_up | section_rows_up, 1, 1},
      {decimal | section_columns_up | section_rows_up, 10, 7},
      {decimal | section_column_first, 20, 30},  // both counting down
  };
  for (const Section& s : sections) {
    board(12, 10, grid_squares);
    use_sections({test_section(2, 1, 9, 8, "Sheet", s.flags, s.column_base, s.row_base, 2, 2)});
    int checked = 0;
    for (int r = 1; r <= 8; ++r)
      for (int c = 2; c <= 9; ++c) {
        const WString label = location_label(cell(c, r));
        ASSERT_TRUE(label.starts_with("Sheet ")) << label;
        EXPECT_EQ(hex_of_section_label(0, label.substr(6)), cell(c, r)) << label;
        ++checked;
      }
    EXPECT_EQ(checked, 64);
  }
}

TEST_F(HexGeometryTest, SectionLabelsThatNameNoCell) {
  board(12, 10, grid_squares);
  const std::uint8_t flags =
      section_column_first | section_column_decimal | section_row_decimal | section_columns_up | section_rows_up;
  use_sections({test_section(2, 1, 9, 8, "Sheet", flags, 1, 1, 2, 2)});
  struct Case {
    int section;
    const char* text;
    std::int32_t expected;
  };
  const Case cases[] = {
      {0, "0101", 1 * 12 + 2}, {0, "0808", 8 * 12 + 9},
      {0, "0909", no_hex},   // past the last column and row
      {0, "0001", 1 * 12 + 1},  // only the last column bounds the result
      {0, "-201", no_hex},   // a negative column
      {0, "101", no_hex},    // the wrong length
      {0, "01011", no_hex},
      {0, "0x01", no_hex},   // not a number
      {1, "0101", no_hex},   // the end record is no section
      {-1, "0101", no_hex},
  };
  for (const Case& c : cases) EXPECT_EQ(hex_of_section_label(c.section, c.text), c.expected) << c.text;
}

TEST_F(HexGeometryTest, LetterPartsAreCountedFromTheirStartLetters) {
  board(30, 30, grid_squares);
  struct Case {
    std::uint16_t row_base;
    std::uint8_t row_width;
    const char* text;  // column "01", then the row letters
    std::int32_t row;  // -1: no cell
  };
  const Case cases[] = {
      {0, 1, "01A", 0},   {0, 1, "01C", 2},    {0, 1, "01Z", 25},
      {60, 2, "01AA", 0}, {60, 2, "01BA", 26}, {60, 2, "01A", -1},  // the counter has two letters
      {0, 1, "01a", -1},  // never met: the counter runs out past Z
      {0, 2, "01 A", -1}, // nor with a blank
  };
  for (const Case& c : cases) {
    use_sections({test_section(0, 0, 29, 29, "L", section_column_first | section_column_decimal | section_columns_up |
                                                 section_rows_up, 1, c.row_base, 2, c.row_width)});
    const std::int32_t expected = c.row < 0 ? no_hex : cell(0, c.row);
    EXPECT_EQ(hex_of_section_label(0, c.text), expected) << c.text;
  }
}

TEST_F(HexGeometryTest, ASectionReachingPastTheBoardNamesNoCellThere) {
  board(6, 6, grid_squares);
  const std::uint8_t flags =
      section_column_first | section_column_decimal | section_row_decimal | section_columns_up | section_rows_up;
  use_sections({test_section(0, 0, 20, 20, "Big", flags, 0, 0, 2, 2)});
  EXPECT_EQ(hex_of_section_label(0, "0505"), cell(5, 5));
  EXPECT_EQ(hex_of_section_label(0, "0600"), no_hex);
  EXPECT_EQ(hex_of_section_label(0, "0006"), no_hex);
}

}  // namespace
