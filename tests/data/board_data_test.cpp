/*
 * Checks the board-data globals: how cell sizes follow the grid type and trim, how hexside and
 * hexline lists are sorted and checked for order, how hexline angle bits are moved, what freeing
 * and resetting clear, and how cell and piece-count queries respect both the board size and the
 * array lengths. The tests share global state, so each one first sets the globals its checks read.
 */
#include "data/board_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/game_data.h"
#include "tests/support/board_fixture.h"

namespace {

class BoardDataTest : public ::testing::Test {
 protected:
  // Sets only the dimensions and hex_count, for example 4 by 3 gives cells 0 to 11. The arrays
  // stay as they are, so a test can make them shorter than the board.
  static void board_of(int columns, int rows) {
    map_columns = columns;
    map_rows = rows;
    hex_count = columns * rows;
  }
};

TEST_F(BoardDataTest, CellSizesFollowTheGridAndTheTrim) {
  struct Case {
    std::uint8_t grid;
    bool compressed;
    std::uint8_t trim;
    std::int32_t width, height;  // from a square symbol of 40
  };
  // For a compressed column grid the width works out as 40 * 4 / 5 - trim, so 31 with a trim of 1
  // and 32 with none. Without compression, or on squares, the size stays 40.
  const Case cases[] = {
      {grid_hex_columns, true, 1, 31, 38}, {grid_hex_columns, true, 0, 32, 39},
      {grid_hex_rows, true, 1, 38, 31},    {grid_hex_rows, true, 0, 40, 31},
      {grid_squares, true, 1, 40, 40},     {grid_squares, true, 0, 40, 40},
      {grid_hex_columns, false, 1, 40, 40}, {grid_hex_rows, false, 0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "grid " << int(c.grid) << " compressed " << c.compressed << " trim "
                                    << int(c.trim));
    grid_type = c.grid;
    compressed_cell_trim = c.trim;
    set_cell_sizes({40, 40, 40}, c.compressed);
    EXPECT_EQ(hex_width_by_zoom[0], c.width);
    EXPECT_EQ(hex_height_by_zoom[0], c.height);
  }
  // Each zoom level from its own size; the division truncates.
  grid_type = grid_hex_columns;
  compressed_cell_trim = 1;
  set_cell_sizes({16, 33, 64}, true);
  EXPECT_EQ(hex_width_by_zoom[0], 11);   // 64 / 5 - 1
  EXPECT_EQ(hex_width_by_zoom[1], 25);   // 132 / 5 - 1
  EXPECT_EQ(hex_width_by_zoom[2], 50);   // 256 / 5 - 1
  EXPECT_EQ(hex_height_by_zoom[0], 14);
  EXPECT_EQ(hex_height_by_zoom[1], 31);
  EXPECT_EQ(hex_height_by_zoom[2], 62);
}

// The line type is the record's input index, so equal cells keep their input order: the two
// records on cell 3 give 301 then 302. Free, negative and off-board cells (12 and 40000 on a
// 12-cell board) are dropped, and so is anything after the first end record.
TEST_F(BoardDataTest, SortingIsStableByCellAndDropsWhatIsNotOnTheBoard) {
  board_of(4, 3);  // cells 0 to 11
  struct Case {
    const char* name;
    std::vector<std::int32_t> cells;   // the line type tells records apart
    std::vector<std::int32_t> sorted;  // cell * 100 + line type
  };
  const Case cases[] = {
      {"out of order", {7, 3, 3, 10, cell_list_end}, {301, 302, 700, 1003}},
      {"already in order", {1, 2, 2, 5, cell_list_end}, {100, 201, 202, 503}},
      {"free and off-board records", {5, cell_list_free, 12, 2, 40000, 5, cell_list_end}, {203, 500, 505}},
      {"records behind the end record", {4, 1, cell_list_end, 0, 0}, {101, 400}},
      {"no end record", {9, 8}, {801, 900}},
      {"empty", {cell_list_end}, {}},
      {"a negative cell", {-1, 6, cell_list_end}, {601}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hexside_array.clear();
    hexline_array.clear();
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      hexside_array.push_back({c.cells[i], static_cast<std::uint8_t>(i), 0});
      hexline_array.push_back({c.cells[i], static_cast<std::uint8_t>(i), {0, 0}});
    }
    sort_hexsides();
    sort_hexlines();
    std::vector<std::int32_t> sides, lines;
    for (const hexside_struct& s : hexside_array) sides.push_back(s.cell * 100 + s.line_type);
    for (const hexline_struct& l : hexline_array) lines.push_back(l.cell * 100 + l.line_type);
    std::vector<std::int32_t> expected = c.sorted;
    // Sorting always writes one end record with line type 0, even when the input had none or had
    // it at a later index.
    expected.push_back(cell_list_end * 100);
    EXPECT_EQ(sides, expected);
    EXPECT_EQ(lines, expected);
    // The counts include that end record.
    EXPECT_EQ(hexside_count, static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(hexline_count, static_cast<std::int32_t>(expected.size()));
    EXPECT_TRUE(hexsides_in_order());
    EXPECT_TRUE(hexlines_in_order());
  }
}

// Cells are compared as unsigned values, so -1 sorts above every real cell. A free record placed
// among cells therefore breaks the order. An empty list counts as in order.
TEST_F(BoardDataTest, OrderIsCheckedUpToTheEndRecordComparingUnsigned) {
  struct Case {
    std::vector<std::int32_t> cells;
    bool in_order;
  };
  const Case cases[] = {
      {{1, 1, 4, cell_list_end}, true},
      {{4, 1, cell_list_end}, false},
      {{1, 4, cell_list_end, 0}, true},        // what lies behind the end is not looked at
      {{1, cell_list_free, 4, cell_list_end}, false},
      {{1, -1, cell_list_end}, true},          // -1 counts as a very large cell
      {{-1, 1, cell_list_end}, false},
      {{}, true},
  };
  for (const Case& c : cases) {
    hexside_array.clear();
    for (std::int32_t cell : c.cells) hexside_array.push_back({cell, 0, 0});
    EXPECT_EQ(hexsides_in_order(), c.in_order) << testing::PrintToString(c.cells);
  }
}

// In the first byte 0x08 moves to 0x04 and 0x20 to 0x40. In the second byte 0x04 moves to 0x02 and
// 0x10 to 0x20. Other bits stay, for example 0x2B becomes 0x47. Off-angle is true only when one of
// these bits is set.
TEST_F(BoardDataTest, HexlineAnglesMoveToTheConnectingBits) {
  struct Case {
    std::uint8_t first, second;
    bool off_angle;
    std::uint8_t first_after, second_after;
  };
  const Case cases[] = {
      {0x08, 0x00, true, 0x04, 0x00}, {0x20, 0x00, true, 0x40, 0x00}, {0x00, 0x04, true, 0x00, 0x02},
      {0x00, 0x10, true, 0x00, 0x20}, {0x2B, 0x15, true, 0x47, 0x23}, {0x44, 0x22, false, 0x44, 0x22},
      {0x00, 0x00, false, 0x00, 0x00}, {0x97, 0xCB, false, 0x97, 0xCB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << int(c.first) << " " << int(c.second));
    // The end record carries movable bits (0x08, 0x10), yet the 0x44/0x22 case still reports no
    // off-angle, so the end record is neither checked nor changed.
    hexline_array = {{3, 0, {c.first, c.second}}, {cell_list_end, 0, {0x08, 0x10}}};
    EXPECT_EQ(hexlines_off_angle(), c.off_angle);
    straighten_hexline_angles();
    EXPECT_EQ(hexline_array[0].directions[0], c.first_after);
    EXPECT_EQ(hexline_array[0].directions[1], c.second_after);
    EXPECT_EQ(hexline_array[1].directions[0], 0x08);  // the end record is left alone
  }
}

// Freeing zeroes the dimensions and counts and empties the per-board lists, but the fixture's
// three base maps survive. Only reset_board_data clears them and restores the defaults.
TEST_F(BoardDataTest, FreeingReleasesEveryBoardListButTheBaseMapList) {
  make_test_board();
  ASSERT_FALSE(hex_array.empty());
  ASSERT_FALSE(base_map_array.empty());
  free_board_data();
  EXPECT_EQ(map_columns, 0);
  EXPECT_EQ(map_rows, 0);
  EXPECT_EQ(hex_count, 0);
  EXPECT_TRUE(hex_array.empty());
  EXPECT_TRUE(hex_piece_counts.empty());
  EXPECT_TRUE(placename_array.empty());
  EXPECT_TRUE(hexside_array.empty());
  EXPECT_TRUE(hexline_array.empty());
  EXPECT_TRUE(hexline_type_array.empty());
  EXPECT_TRUE(extra_terrain_array.empty());
  EXPECT_TRUE(map_section_array.empty());
  EXPECT_EQ(hexside_count, 0);
  EXPECT_EQ(hexline_count, 0);
  EXPECT_EQ(base_map_array.size(), 3u);

  reset_board_data();
  EXPECT_TRUE(base_map_array.empty());
  EXPECT_EQ(grid_symbol, no_grid_symbol);
  EXPECT_EQ(board_background_color, 13);
  EXPECT_EQ(layer_order[7], 7);
  EXPECT_EQ(compressed_cell_trim, 1);
  EXPECT_EQ(board_option_byte, 1);
}

// A count only goes down for cells 0 to hex_count - 1 and never drops below zero. Cell 1 is
// lowered three times and goes from 2 to 0, while -1, 6 and 63000 are ignored.
TEST_F(BoardDataTest, PieceCountsOnlyLowerOnTheBoard) {
  board_of(3, 2);
  hex_piece_counts = {0, 2, 255, 1, 0, 0};
  for (int cell : {1, 1, 1, 2, -1, 6, 63000, 3}) lower_hex_piece_count(cell);
  EXPECT_EQ(hex_piece_counts, (std::vector<std::int32_t>{0, 0, 254, 0, 0, 0}));
}

// Cell 5 is on the board but lies past the count array's length, so raising it does nothing.
TEST_F(BoardDataTest, PieceCountsOnlyRiseOnCountedCells) {
  board_of(3, 2);
  hex_piece_counts = {0, 2, 0, 0, 0};  // shorter than the board: cell 5 has no count
  for (int cell : {0, 1, 1, -1, 5, 6, 63000, 4}) raise_hex_piece_count(cell);
  EXPECT_EQ(hex_piece_counts, (std::vector<std::int32_t>{1, 4, 0, 0, 1}));
}

// on_board looks only at hex_count. The other two queries also need the cell to be inside their
// array, so cell 4 has a piece count but no hex record.
TEST_F(BoardDataTest, ACellIsOnTheBoardAndInTheArraysThatHoldIt) {
  board_of(3, 2);          // cells 0 to 5
  hex_array.assign(4, {});  // the arrays may be shorter than the board says
  hex_piece_counts.assign(5, 0);
  struct Case {
    std::int32_t cell;
    bool board, hex_record, piece_count;
  };
  const Case cases[] = {
      {-1, false, false, false}, {0, true, true, true},      {3, true, true, true},
      {4, true, false, true},    {5, true, false, false},    {6, false, false, false},
      {cell_list_end, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.cell);
    EXPECT_EQ(on_board(c.cell), c.board);
    EXPECT_EQ(has_hex_record(c.cell), c.hex_record);
    EXPECT_EQ(has_piece_count(c.cell), c.piece_count);
  }
  // A board of a given size, as a converted file's own board, not the current one.
  EXPECT_TRUE(on_board(9, 10));
  EXPECT_FALSE(on_board(10, 10));
  EXPECT_FALSE(on_board(-1, 10));
  EXPECT_FALSE(on_board(0, 0));
}

}  // namespace
