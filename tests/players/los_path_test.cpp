/*
 * Tests the cell geometry and the line trace the check is built on. hex_centre returns a cell's
 * centre y and leaves x and y in hex_centre_x and hex_centre_y, and hex_at_point maps a point back
 * to its cell or los_no_cell off the board. trace_los_path reads the two end cells from
 * los_spotter_hex and los_target_hex, then walks the line y = slope * x + intercept, filling
 * los_path with the start at entry 10, up to ten cells behind it before that, and cells beyond the
 * target until the board ends, with the first and last entries in los_trace. ground_elevation and
 * terrain_top_elevation give each traced cell's heights from the cell or its terrains.
 */
#include "players/los_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/symbol_data.h"
#include "players/los_check.h"
#include "tests/players/los_fixture.h"

namespace {

// One cell's expected centre in board units for a grid and compression.
struct centre_case {
  const char* name;
  std::uint8_t grid;
  bool compressed;
  int column, row;
  std::int32_t x, y;
};

TEST(LosGeometry, CellCentresOfEveryGrid) {
  // Cells are 100 units, or 80 when compressed: column 3 of compressed grid 1 is at 3 * 80 + 50 =
  // 290, and its row 2 centre 250 sits 50 lower, at 300, being an odd column.
  const centre_case cases[] = {
      {"origin of grid 1", grid_hex_columns, false, 0, 0, 50, 50},
      {"odd column of grid 1 is half a cell lower", grid_hex_columns, false, 1, 0, 150, 100},
      {"grid 1 compressed is 80 wide", grid_hex_columns, true, 3, 2, 290, 300},
      {"odd row of grid 2 is half a cell right", grid_hex_rows, false, 0, 1, 100, 150},
      {"grid 2 compressed is 80 high", grid_hex_rows, true, 2, 3, 300, 290},
      {"squares", grid_squares, false, 4, 7, 450, 750},
  };
  for (const centre_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_los_board({.columns = 8, .rows = 8, .grid = c.grid, .compressed = c.compressed});
    const std::int32_t cell = cell_at(c.column, c.row);
    EXPECT_EQ(hex_centre(cell), c.y);
    EXPECT_EQ(hex_centre_x, c.x);
    EXPECT_EQ(hex_centre_y, c.y);
    // The centre lies in its own cell.
    EXPECT_EQ(hex_at_point(c.x, c.y), cell);
  }
}

TEST(LosGeometry, PointsOffTheBoardGiveNoCell) {
  struct point_case {
    const char* name;
    std::uint8_t grid;
    std::int32_t x, y, expected;
  };
  // Cells are numbered row by row over 4 columns, so cell 1 is column 1 of row 0 and cell 4 is
  // column 0 of row 1; grid_type changes per case without rebuilding the board.
  make_los_board({.columns = 4, .rows = 3, .grid = grid_hex_columns});
  const point_case cases[] = {
      {"above the odd column's top", grid_hex_columns, 150, 40, los_no_cell},
      {"just inside it", grid_hex_columns, 150, 60, 1},
      {"left of the board", grid_hex_columns, -1, 50, los_no_cell},
      {"above the board", grid_hex_columns, 50, -1, los_no_cell},
      {"right of the last column", grid_hex_columns, 400, 50, los_no_cell},
      {"below the last row", grid_hex_columns, 50, 300, los_no_cell},
      {"left of an odd row of grid 2", grid_hex_rows, 40, 150, los_no_cell},
      {"an odd row of grid 2", grid_hex_rows, 60, 150, 4},
  };
  for (const point_case& c : cases) {
    SCOPED_TRACE(c.name);
    grid_type = c.grid;
    EXPECT_EQ(hex_at_point(c.x, c.y), c.expected);
  }
}

// The cells of entries from..to of the last trace.
std::vector<std::int32_t> cells(int from, int to) {
  std::vector<std::int32_t> out;
  for (int k = from; k <= to; ++k) out.push_back(los_path[static_cast<std::size_t>(k)].hex);
  return out;
}

// Traces from one cell to another as a check lays the line.
int trace(std::int32_t from, std::int32_t to, float slope, float intercept, int direction) {
  los_spotter_hex = from;
  los_target_hex = to;
  return trace_los_path(slope, intercept, direction);
}

TEST(LosTrace, AlongARowOfSquares) {
  make_los_board({.columns = 10, .rows = 5});
  // (2, 2) to (6, 2): y = 250.
  const int n = trace(cell_at(2, 2), cell_at(6, 2), 0.001f, 250.0f - 0.001f * 650.0f, 2);
  EXPECT_EQ(cells(11, 14), (std::vector<std::int32_t>{cell_at(3, 2), cell_at(4, 2), cell_at(5, 2), cell_at(6, 2)}));
  // Distances are in hundredths of a cell: the k-th cell after the start at entry 10 lies (k - 10)
  // * 100 away.
  for (int k = 11; k <= 14; ++k) EXPECT_EQ(los_path[static_cast<std::size_t>(k)].distance, (k - 10) * 100);
  // Past the end cell while the board lasts: three more.
  EXPECT_EQ(cells(15, 17), (std::vector<std::int32_t>{cell_at(7, 2), cell_at(8, 2), cell_at(9, 2)}));
  EXPECT_EQ(los_trace.last_entry, 17);
  // The walk returns 18, the count of entries up to and including 17, and marks entry 18 with
  // los_no_cell.
  EXPECT_EQ(n, 18);
  EXPECT_EQ(los_path[18].hex, los_no_cell);
  // Behind the start.
  EXPECT_EQ(cells(8, 10), (std::vector<std::int32_t>{cell_at(0, 2), cell_at(1, 2), cell_at(2, 2)}));
  EXPECT_EQ(los_trace.first_entry, 8);
  // Entries before the first are -1 in cell and distance; entry 199 holds los_no_cell.
  EXPECT_EQ(cells(0, 7), std::vector<std::int32_t>(8, -1));
  EXPECT_EQ(los_path[7].distance, -1);
  EXPECT_EQ(los_path[199].hex, los_no_cell);
}

TEST(LosTrace, CompressedColumnsAreWalkedInFortyUnitSteps) {
  make_los_board({.columns = 9, .rows = 5, .grid = grid_hex_columns, .compressed = true});
  // Along row 2 from column 0 to column 8, every column is met once (a 50-unit step would
  // pass over none here either, but stepping 40 lands twice in each 80-wide column).
  hex_centre(cell_at(8, 2));
  const float intercept = static_cast<float>(hex_centre_y) - 0.001f * static_cast<float>(hex_centre_x);
  trace(cell_at(0, 2), cell_at(8, 2), 0.001f, intercept, 2);
  std::vector<int> columns;
  // With 9 columns numbered row by row, a cell modulo 9 is its column.
  for (int k = 10; k <= los_trace.last_entry; ++k) columns.push_back(los_path[static_cast<std::size_t>(k)].hex % 9);
  EXPECT_EQ(columns, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // The first column: nothing behind the start.
  EXPECT_EQ(los_trace.first_entry, 10);
  EXPECT_EQ(cells(0, 9), std::vector<std::int32_t>(10, -1));
  // The end at the board's edge: the walk stops after it.
  EXPECT_EQ(los_path[static_cast<std::size_t>(los_trace.last_entry)].hex, cell_at(8, 2));
}

TEST(LosTrace, ALineWithoutHorizontalExtentStaysInItsColumn) {
  make_los_board({.columns = 6, .rows = 8});
  // (3, 1) down to (3, 5): slope 1000 through x = 350.
  trace(cell_at(3, 1), cell_at(3, 5), 1000.0f, 550.0f - 1000.0f * 350.0f, 3);
  // Row 0 is the one cell behind the start at entry 9; the walk goes on past row 5 to row 7, the
  // board's last.
  EXPECT_EQ(cells(9, 16), (std::vector<std::int32_t>{cell_at(3, 0), cell_at(3, 1), cell_at(3, 2), cell_at(3, 3),
                                                      cell_at(3, 4), cell_at(3, 5), cell_at(3, 6), cell_at(3, 7)}));
  EXPECT_EQ(los_trace.first_entry, 9);
  EXPECT_EQ(los_trace.last_entry, 16);
  // Upwards (direction 1), the same cells the other way round.
  trace(cell_at(3, 5), cell_at(3, 1), -1000.0f, 150.0f + 1000.0f * 350.0f, 1);
  EXPECT_EQ(cells(10, 15), (std::vector<std::int32_t>{cell_at(3, 5), cell_at(3, 4), cell_at(3, 3), cell_at(3, 2),
                                                       cell_at(3, 1), cell_at(3, 0)}));
  EXPECT_EQ(cells(8, 9), (std::vector<std::int32_t>{cell_at(3, 7), cell_at(3, 6)}));
}

TEST(LosTrace, TheSameCellAtBothEndsRunsToTheEdge) {
  make_los_board({.columns = 10, .rows = 3});
  trace(cell_at(2, 1), cell_at(2, 1), 0.001f, 150.0f - 0.001f * 250.0f, 2);
  // The start at entry 10 is column 2, and the seven columns after it fill entries 11 to 17.
  EXPECT_EQ(los_trace.last_entry, 17);  // columns 3 to 9
  EXPECT_EQ(los_path[17].hex, cell_at(9, 1));
}

TEST(LosTrace, AtMostTenCellsBehindAndEntry199NeverWritten) {
  make_los_board({.columns = 250, .rows = 1});
  // The start at column 20 would have twenty cells behind it; only ten, columns 10 to 19, are
  // kept, filling entries 0 to 9.
  trace(cell_at(20, 0), cell_at(240, 0), 0.001f, 50.0f - 0.001f * 2450.0f, 2);
  EXPECT_EQ(los_trace.first_entry, 0);
  EXPECT_EQ(los_path[0].hex, cell_at(10, 0));
  // Going forward the walk stops at entry 198, column 208, well before column 240, so entry 199
  // keeps los_no_cell.
  EXPECT_EQ(los_trace.last_entry, 198);
  EXPECT_EQ(los_path[199].hex, los_no_cell);
}

TEST(LosTrace, GroundComesFromTheTerrainWhileTerrainElevationsAreInUse) {
  make_los_board({.columns = 5, .rows = 1});
  set_elevation(1, 0, 3);
  set_primary(2, 0, 1);
  los_terrain_array[1].ground_level = 7;
  // A terrain without values (index past the set) keeps the cell's own elevation.
  set_primary(3, 0, 9);
  set_elevation(3, 0, 4);
  const std::vector<int> own = {ground_elevation(cell_at(1, 0)), ground_elevation(cell_at(2, 0)),
                                ground_elevation(cell_at(3, 0))};
  // Without terrain elevations each cell gives its own elevation: 3, 0 and 4.
  EXPECT_EQ(own, (std::vector<int>{3, 0, 4}));
  use_terrain_elevations = 1;
  const std::vector<int> terrain = {ground_elevation(cell_at(1, 0)), ground_elevation(cell_at(2, 0)),
                                    ground_elevation(cell_at(3, 0))};
  // With them, cell 1 gives 0 though its own is 3, cell 2 gets terrain 1's ground level 7, and
  // cell 3's terrain 9, past the set, keeps the cell's own 4.
  EXPECT_EQ(terrain, (std::vector<int>{0, 7, 4}));
  trace(cell_at(0, 0), cell_at(4, 0), 0.001f, 50.0f - 0.001f * 450.0f, 2);
  // Entry 12 is column 2, two after the start at column 0, so its traced ground is terrain 1's 7.
  EXPECT_FLOAT_EQ(los_path[12].ground, 7.0f);
}

TEST(LosTrace, TerrainTopIsGroundPlusTheTallestTerrain) {
  make_los_board({.columns = 4, .rows = 4, .terrains = 5});
  set_terrain_values(1, 0, 2);
  set_terrain_values(2, 0, 5);
  set_terrain_values(3, 0, 3);
  set_primary(1, 1, 1);
  set_secondary(1, 1, 2);
  set_elevation(1, 1, 4);
  add_extra_terrains({{cell_at(1, 1), 3}, {cell_at(2, 2), 2}});
  // The cell's elevation 4 plus the tallest of terrains 1, 2 and 3 (heights 2, 5, 3) gives 9.
  EXPECT_EQ(terrain_top_elevation(cell_at(1, 1)), 9);
  set_secondary(1, 1, 0);
  // With the secondary cleared the tallest is the extra terrain's 3 over primary's 2, giving 4 + 3
  // = 7.
  EXPECT_EQ(terrain_top_elevation(cell_at(1, 1)), 7);  // the extra terrain, 3
  // A terrain outside the set counts as height 0.
  add_extra_terrains({{cell_at(0, 0), 77}});
  EXPECT_EQ(terrain_top_elevation(cell_at(0, 0)), 0);
}

TEST(LosTrace, TheExtraTerrainIndexFollowsTheList) {
  make_los_board({.columns = 4, .rows = 4, .terrains = 5});
  set_terrain_values(1, 0, 2);
  set_terrain_values(3, 0, 6);
  add_extra_terrains({{cell_at(1, 1), 1}, {cell_at(2, 1), 3}, {cell_at(1, 1), 3}});
  // Cell (1, 1) lists terrains 1 and 3 and cell (2, 1) terrain 3; at elevation 0 the tallest,
  // height 6, is the top.
  EXPECT_EQ(terrain_top_elevation(cell_at(1, 1)), 6);
  EXPECT_EQ(terrain_top_elevation(cell_at(2, 1)), 6);
  // An entry changed in place moves to its new cell.
  extra_terrain_array[1].cell = cell_at(3, 1);
  hex_array[static_cast<std::size_t>(cell_at(2, 1))].flags -= hex_extra_terrain_step;
  hex_array[static_cast<std::size_t>(cell_at(3, 1))].flags += hex_extra_terrain_step;
  EXPECT_EQ(terrain_top_elevation(cell_at(2, 1)), 0);
  EXPECT_EQ(terrain_top_elevation(cell_at(3, 1)), 6);
  // A list made anew.
  extra_terrain_array = {{cell_at(0, 0), 1}, {cell_list_end, 0}};
  // Cell (1, 1) keeps its flag count, but the new list names no terrain for it, so its top falls
  // to 0.
  hex_array[static_cast<std::size_t>(cell_at(0, 0))].flags += hex_extra_terrain_step;
  EXPECT_EQ(terrain_top_elevation(cell_at(0, 0)), 2);
  EXPECT_EQ(terrain_top_elevation(cell_at(1, 1)), 0);
}

}  // namespace
