// Board resizing: every edge added to and trimmed, with what names a cell following its
// cell, checked against a plain model of the move; the size checks; and the form, with its
// backups, on a game on disk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "board/board_state.h"
#include "convert/adjust_map_size_form.h"
#include "convert/board_resize.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace {

// The board and game before a change, and where a cell of it goes.
struct before_change {
  // Every field copies the board globals when the object is built, so a before_change made before
  // resize_board keeps the old board.
  std::int32_t columns = map_columns, rows = map_rows;
  std::vector<hex_struct> hexes = hex_array;
  std::vector<placename_struct> placenames = placename_array;
  std::vector<hexside_struct> hexsides = hexside_array;
  std::vector<hexline_struct> hexlines = hexline_array;
  std::vector<extra_terrain_struct> extras = extra_terrain_array;
  std::vector<piece_struct> pieces = piece_array;
  std::int32_t view = view_origin_hex;
  std::vector<player_struct> players = player_array;

  // The cell's index after the change, -1 when it was trimmed: trims at each edge drop
  // rows and columns there, and the top and left amounts shift what stays.
  int moved(int cell, const board_edges& e) const {
    // For example, on a 12-column board with top -2, cell 30 is row 2, column 6 and lands at
    // (2-2)*12+6 = 6, while cell 13 (row 1) is trimmed; with top +2 instead, cell 30 lands at
    // 4*12+6 = 54.
    const int r = cell / columns, c = cell % columns;
    const auto trimmed = [](int amount) { return amount < 0 ? -amount : 0; };
    if (r < trimmed(e.top) || r >= rows - trimmed(e.bottom) || c < trimmed(e.left) || c >= columns - trimmed(e.right))
      return -1;
    // The new width is columns plus left plus right, with trims counted as negative; a negative
    // top or left shifts the kept cells up or left by the amount trimmed.
    return (r + e.top) * (columns + e.left + e.right) + c + e.left;
  }
};

// Builds the list expected after the change: the old entries up to the cell_list_end sentinel, in
// order, without trimmed cells and with each cell renumbered by moved; the new list must be that
// list followed by a single sentinel.
template <class Record>
void expect_list_moved(const std::vector<Record>& old, const std::vector<Record>& now, const before_change& b,
                       const board_edges& e, const char* list) {
  SCOPED_TRACE(list);
  std::vector<Record> expected;
  for (const Record& r : old) {
    if (r.cell == cell_list_end) break;
    const int to = b.moved(r.cell, e);
    if (to < 0) continue;
    expected.push_back(r);
    expected.back().cell = to;
  }
  // Asserted rather than expected, since the comparison below takes now.end() - 1.
  ASSERT_FALSE(now.empty());
  EXPECT_EQ(now.back().cell, cell_list_end);
  EXPECT_EQ(std::vector<Record>(now.begin(), now.end() - 1), expected);
}

class BoardResize : public ::testing::TestWithParam<board_edges> {
 protected:
  // The piece counts are rebuilt so they agree with the pieces before the resize, and the
  // line-of-sight cells are set so the test can show the resize clears them to -1.
  void SetUp() override {
    make_test_board();
    make_test_game();
    rebuild_hex_piece_counts();
    los_spotter_hex = 5;
    los_target_hex = 7;
  }
};

}  // namespace

TEST_P(BoardResize, EverythingThatNamesACellFollowsIt) {
  const board_edges e = GetParam();
  // Taken before resize_board, so it keeps the old board.
  const before_change b;
  resize_board(e);

  ASSERT_EQ(map_columns, b.columns + e.left + e.right);
  ASSERT_EQ(map_rows, b.rows + e.top + e.bottom);
  ASSERT_EQ(hex_count, map_columns * map_rows);
  ASSERT_EQ(hex_array.size(), static_cast<std::size_t>(hex_count));

  // Marks each new cell that received an old cell; every other cell must hold the plain values of
  // a new cell.
  std::vector<bool> survivor(hex_array.size(), false);
  for (int cell = 0; cell < b.columns * b.rows; ++cell) {
    const int to = b.moved(cell, e);
    if (to < 0) continue;
    survivor[static_cast<std::size_t>(to)] = true;
    EXPECT_EQ(hex_array[static_cast<std::size_t>(to)], b.hexes[static_cast<std::size_t>(cell)]) << "cell " << cell;
  }
  for (std::size_t cell = 0; cell < hex_array.size(); ++cell) {
    if (survivor[cell]) continue;
    const hex_struct& fresh = hex_array[cell];
    EXPECT_EQ(fresh.terrain, 0);
    EXPECT_EQ(fresh.second_terrain, no_grid_symbol);
    EXPECT_EQ(fresh.flags, 0);
  }

  expect_list_moved(b.placenames, placename_array, b, e, "place names");
  expect_list_moved(b.hexsides, hexside_array, b, e, "hexsides");
  expect_list_moved(b.hexlines, hexline_array, b, e, "hexlines");
  expect_list_moved(b.extras, extra_terrain_array, b, e, "extra terrains");
  // Each count includes the sentinel, because it equals the size of the array.
  EXPECT_EQ(hexside_count, static_cast<std::int32_t>(hexside_array.size()));
  EXPECT_EQ(hexline_count, static_cast<std::int32_t>(hexline_array.size()));

  // No piece is removed: a piece on a trimmed cell stays in the array with location_free.
  ASSERT_EQ(piece_array.size(), b.pieces.size());
  for (std::size_t p = 0; p < b.pieces.size(); ++p) {
    const piece_struct& was = b.pieces[p];
    // Only pieces outside pools whose location is a cell of the old board move; a piece in a pool
    // keeps its pool index as its location.
    const bool on_board = !(was.flags & flag_in_pool) && was.location < b.columns * b.rows;
    std::int32_t expected = was.location;
    if (on_board) expected = b.moved(was.location, e) < 0 ? location_free : b.moved(was.location, e);
    EXPECT_EQ(piece_array[p].location, expected) << "piece " << p;
  }
  // The per-cell piece counts must match a fresh recount of the board pieces with a location below
  // hex_count.
  std::vector<std::int32_t> fresh_counts(hex_piece_counts.size(), 0);
  for (int p = 0; p < piece_count; ++p)
    if (!(piece_array[p].flags & flag_in_pool) && piece_array[p].location < hex_count) ++fresh_counts[piece_array[p].location];
  EXPECT_EQ(hex_piece_counts, fresh_counts);

  // A view cell that was trimmed (moved gives -1) falls back to cell 0.
  EXPECT_EQ(view_origin_hex, std::max(b.moved(b.view, e), 0));
  // Players are checked up to the first one whose name is empty.
  for (std::size_t i = 0; i < b.players.size() && b.players[i].name[0]; ++i)
    EXPECT_EQ(player_array[i].last_view_hex, std::max(b.moved(b.players[i].last_view_hex, e), 0));
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
}

// Each edge added to and trimmed alone, opposite edges together, a move down by adding at
// the top what the bottom loses, and all four at once.
INSTANTIATE_TEST_SUITE_P(Edges, BoardResize,
                         ::testing::Values(board_edges{2, 0, 0, 0}, board_edges{-2, 0, 0, 0}, board_edges{0, 4, 0, 0},
                                           board_edges{0, -2, 0, 0}, board_edges{0, 0, 6, 0}, board_edges{0, 0, -4, 0},
                                           board_edges{0, 0, 0, 2}, board_edges{0, 0, 0, -6}, board_edges{4, 0, -4, 0},
                                           board_edges{-2, 2, -2, 2}, board_edges{2, -4, 2, -2}, board_edges{0, 0, 0, 0}));

TEST(BoardResizeCells, NewCellsTakeTheTopLeftElevationWhichStaysWhereItWas) {
  make_test_board();
  // The top-left cell gets 30 and the cell at row 2, column 2 gets 70, so the test can tell where
  // each value ends up.
  hex_array[0].elevation = 30;
  hex_array[static_cast<std::size_t>(2 * map_columns + 2)].elevation = 70;
  // Both new rows take the top-left elevation, 30, across every column.
  add_rows_at_top(2);
  for (int c = 0; c < map_columns; ++c) EXPECT_EQ(hex_array[static_cast<std::size_t>(c)].elevation, 30);
  trim_rows_at_top(4);  // the first board's row 2 is now the top row
  // After the 4-row trim the old row 2 is on top, and trimming 2 columns brings the old cell at
  // row 2, column 2 to index 0.
  trim_columns_at_left(2);
  // The cell that comes to the top left keeps its own elevation: the trimmed one's is not written back.
  EXPECT_EQ(hex_array[0].elevation, 70);
}

TEST(BoardResizeCells, MapSectionsFollowTheEdgesAndAreNeverRemoved) {
  make_test_board({.columns = 32, .rows = 12});
  // The default-built third entry, with flags 0, ends the section list.
  map_section_struct a{}, b{}, end{};
  a.first_column = 2, a.first_row = 2, a.last_column = 30, a.last_row = 10, a.flags = 1;
  b.first_column = 25, b.first_row = 0, b.last_column = 30, b.last_row = 3, b.flags = 1;
  map_section_array = {a, b, end};

  // Rows 2 to 10 of a become 0 to 6; b's rows 0 to 3 would be -4 to -1 and are clamped to row 0
  // rather than dropped.
  trim_rows_at_top(4);
  EXPECT_EQ(map_section_array[0].first_row, 0);
  EXPECT_EQ(map_section_array[0].last_row, 6);
  EXPECT_EQ(map_section_array[1].first_row, 0);
  EXPECT_EQ(map_section_array[1].last_row, 0);

  trim_columns_at_right(12);  // down to 20 columns
  EXPECT_EQ(map_section_array[0].last_column, 19);
  EXPECT_EQ(map_section_array[1].first_column, 18);
  EXPECT_EQ(map_section_array[1].last_column, 19);

  // Adding at the left and top shifts every section by 2: a starts at column 4, b's first column
  // goes from 18 to 20, and b's last row goes from 0 to 2.
  add_columns_at_left(2);
  add_rows_at_top(2);
  EXPECT_EQ(map_section_array[0].first_column, 4);
  EXPECT_EQ(map_section_array[0].first_row, 2);
  EXPECT_EQ(map_section_array[1].first_column, 20);
  EXPECT_EQ(map_section_array[1].last_row, 2);
  EXPECT_EQ(map_section_array.size(), 3u);
  EXPECT_EQ(map_section_array[2].flags, 0);
}

TEST(BoardResizeChecks, SizesAcceptedAndRefused) {
  struct row {
    int columns, rows;
    board_edges edges;
    board_size_check expected;
  };
  // Worked cases: 198 columns plus 2 by 300 rows is 60,000 cells and fits, while plus 4 is 60,600
  // and is refused. Top -10 with bottom -10 leaves 0 rows, which is too_low, but a single trim of
  // every row or column at one edge is trimmed_away.
  const row table[] = {
      {5, 5, {2, 2, 2, 2}, board_size_check::fits},
      {5, 5, {0, -2, 0, 0}, board_size_check::too_narrow},
      {5, 5, {-2, 0, 0, 0}, board_size_check::too_low},
      {198, 300, {0, 0, 0, 2}, board_size_check::fits},           // 60,000 cells
      {198, 300, {0, 0, 0, 4}, board_size_check::too_many_cells},  // 60,600
      {12, 20, {-50, 0, 50, 0}, board_size_check::trimmed_away},   // the top trim alone takes more than the board
      {12, 20, {-10, 0, -10, 0}, board_size_check::too_low},
      {12, 20, {0, -12, 0, 50}, board_size_check::trimmed_away},   // the left trim takes every column
      {12, 20, {-10, -6, 10, -6}, board_size_check::too_narrow},
      {12, 20, {-18, 0, 4, 0}, board_size_check::fits},
  };
  // Each row is traced by its size and its edges in top, left, bottom, right order.
  for (const row& r : table) {
    SCOPED_TRACE(testing::Message() << r.columns << "x" << r.rows << " " << r.edges.top << "," << r.edges.left << ","
                                    << r.edges.bottom << "," << r.edges.right);
    EXPECT_EQ(check_board_size(r.edges, r.columns, r.rows), r.expected);
  }
}
