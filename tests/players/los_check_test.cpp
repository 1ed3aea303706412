/*
 * Tests check_los, the sight test between two board cells, and the ground smoothing it depends on.
 * Each check builds a board with make_los_board and adds terrain or elevation. It then calls
 * check_los and reads the globals that call sets: los_percent_blocked, los_past_max_range,
 * los_silhouetted, los_ends_swapped, the end cells and los_trace. The smoothing tests lay a ground
 * profile into los_path from entry 10, with the bounds set in los_trace. They then call
 * smooth_ground, shape_ground_turn or interpolate_ground and compare the grounds within 1e-5.
 */
#include "players/los_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <vector>

#include "players/los_path.h"
#include "tests/players/los_fixture.h"

namespace {

// expected is check_los's return. The rows show it equals the percent blocked, or -1 when the line
// is fully blocked or past the range. For example, 120 points gives -1 with 100 %.
struct check_case {
  const char* name;
  los_board board;
  std::function<void()> setup;  // terrain, ground and settings beyond the bare board
  int spotter_column, spotter_row, target_column, target_row;
  int spotter_height, target_height;
  bool show;
  int expected;          // what check_los returns
  int percent;           // los_percent_blocked
  int past_max_range;    // los_past_max_range
};

// Terrain 1: 60 block points, one level tall.
void woods() { set_terrain_values(1, 60, 1); }

// Counts calls to the display hook, so each case can check that showing happened exactly when show
// was true.
int shown_count = 0;
void count_shown() { ++shown_count; }

TEST(LosCheck, EdgeCases) {
  const los_board squares{.columns = 10, .rows = 5};
  const los_board hexes{.columns = 10, .rows = 5, .grid = grid_hex_columns};
  // Worked rows: woods in the spotter's cell count 30 % of 60, which is 18. Two woods cells add up
  // to 120 points, capped at 100 %, and the call returns -1. On squares, range 3 allows 2,2 to 5,2
  // but not 5,3. Degrading for range costs one point at exactly the range.
  const check_case cases[] = {
      {"flat board, default settings", squares, [] {}, 1, 2, 8, 2, 0, 0, false, 0, 0, 0},
      {"one cell of 60 points between", squares, [] { woods(); set_primary(4, 2, 1); }, 2, 2, 6, 2, 0, 0, false, 60, 60, 0},
      {"two such cells: 120 points, 100 %", squares, [] { woods(); set_primary(4, 2, 1); set_primary(5, 2, 1); },
       2, 2, 6, 2, 0, 0, false, -1, 100, 0},
      {"in the spotter's cell: 30 % of 60", squares, [] { woods(); set_primary(2, 2, 1); }, 2, 2, 6, 2, 0, 0, false,
       18, 18, 0},
      {"in the target's cell: nothing", squares, [] { woods(); set_primary(6, 2, 1); }, 2, 2, 6, 2, 0, 0, false, 0, 0, 0},
      {"in the target's cell, spotter to its right: 60 % of 60", squares, [] { woods(); set_primary(2, 2, 1); },
       6, 2, 2, 2, 0, 0, false, 36, 36, 0},
      {"terrain below the sight line adds nothing", squares, [] { woods(); set_primary(4, 2, 1); }, 2, 2, 6, 2, 3, 3,
       false, 0, 0, 0},
      {"a hill two levels high", squares, [] { set_elevation(4, 2, 2); }, 2, 2, 6, 2, 0, 0, false, -1, 100, 0},
      {"a hill two levels high, no smoothing", squares, [] { set_elevation(4, 2, 2); los_smoothing = 0; }, 2, 2, 6, 2,
       0, 0, false, -1, 100, 0},
      {"seen over the hill from above", squares, [] { set_elevation(4, 2, 2); }, 2, 2, 6, 2, 3, 3, false, 0, 0, 0},
      {"points to block 0 is taken as 1", squares, [] { los_points_to_block = 0; }, 1, 2, 8, 2, 0, 0, false, 0, 0, 0},
      {"range 3: three cells in a row", squares, [] { los_max_range = 3; los_degrade_for_range = 0; }, 2, 2, 5, 2, 0,
       0, false, 0, 0, 0},
      {"range 3: one step further diagonally", squares, [] { los_max_range = 3; los_degrade_for_range = 0; }, 2, 2, 5,
       3, 0, 0, false, -1, 0, 1},
      {"range 3: past it but shown", squares, [] { los_max_range = 3; los_degrade_for_range = 0; }, 2, 2, 5, 3, 0, 0,
       true, 0, 0, 1},
      {"range 3 degraded: one point at exactly the range", squares, [] { los_max_range = 3; }, 2, 2, 5, 2, 0, 0, false,
       1, 1, 0},
      {"range 1 on hexes: the cell below", hexes, [] { los_max_range = 1; }, 3, 1, 3, 2, 0, 0, false, 1, 1, 0},
      {"range 1 on hexes: a side neighbour", hexes, [] { los_max_range = 1; }, 3, 1, 4, 1, 0, 0, false, -1, 0, 1},
      {"range 1 on hexes: the other side", hexes, [] { los_max_range = 1; }, 3, 1, 2, 2, 0, 0, false, -1, 0, 1},
      {"spotter and target in one cell", squares, [] { woods(); set_primary(4, 2, 1); }, 4, 2, 4, 2, 0, 0, false, 0,
       0, 0},
      {"one cell on bare ground", squares, [] {}, 4, 2, 4, 2, 0, 0, false, 0, 0, 0},
  };
  // The hook is installed for every case and removed at the end, so later tests do not call
  // count_shown.
  set_los_display(count_shown);
  for (const check_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_los_board(c.board);
    c.setup();
    shown_count = 0;
    const int result = check_los(cell_at(c.spotter_column, c.spotter_row), cell_at(c.target_column, c.target_row),
                                 c.spotter_height, c.target_height, c.show, false);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(los_past_max_range, c.past_max_range);
    // A -1 caused by range alone skips the percent check. Only rows blocked by terrain or height
    // must match los_percent_blocked.
    if (c.expected != -1 || c.past_max_range == 0) {
      EXPECT_EQ(los_percent_blocked, c.percent);
    }
    EXPECT_EQ(shown_count, c.show ? 1 : 0);
    // los_points_to_block never ends below 1, including the row that set it to 0.
    EXPECT_GE(los_points_to_block, 1);
  }
  set_los_display(nullptr);
}

TEST(LosCheck, EndsAreTakenLeftToRight) {
  make_los_board({.columns = 10, .rows = 5});
  // The ends are passed right to left, so they are swapped. The left cell becomes the spotter, and
  // the heights 4 and 1 trade places with the ends.
  check_los(cell_at(7, 1), cell_at(2, 3), 4, 1, false, false);
  EXPECT_EQ(los_ends_swapped, 1);
  EXPECT_EQ(los_spotter_hex, cell_at(2, 3));
  EXPECT_EQ(los_target_hex, cell_at(7, 1));
  EXPECT_EQ(los_trace.spotter_height, 1);
  EXPECT_EQ(los_trace.target_height, 4);
  EXPECT_EQ(los_trace.distance, 538);  // sqrt(500^2 + 200^2)
  // The same ends passed left to right leave los_ends_swapped at 0.
  check_los(cell_at(2, 3), cell_at(7, 1), 4, 1, false, false);
  EXPECT_EQ(los_ends_swapped, 0);
  EXPECT_EQ(los_spotter_hex, cell_at(2, 3));
}

TEST(LosCheck, CellsOffTheBoardAreBlockedWithoutATrace) {
  make_los_board({.columns = 10, .rows = 5});
  // This marker at path entry 10 must survive, showing that off-board ends return before any trace
  // is written.
  los_path[10].hex = 1234;
  // The board has 50 cells, so -1, 50, 60000 and -7 all lie off it, whether at the spotter end or
  // the target end.
  for (auto [s, t] : {std::pair{-1, 3}, std::pair{3, 50}, std::pair{60000, 3}, std::pair{3, -7}}) {
    EXPECT_EQ(check_los(s, t, 0, 0, true, true), -1);
    EXPECT_EQ(los_percent_blocked, 100);
  }
  EXPECT_EQ(los_path[10].hex, 1234);
}

TEST(LosCheck, LinesThatLeaveTheBoardBeforeTheTargetAreBlocked) {
  struct missed_case {
    const char* name;
    std::uint8_t grid;
    int spotter_column, spotter_row, target_column, target_row;
  };
  // Along the top row of grid 1 the samples pass just above the first odd column; down
  // the first column of grid 2 they pass just left of the first odd row.
  const missed_case cases[] = {
      {"grid 1, top row", grid_hex_columns, 0, 0, 2, 0},
      {"grid 1, top row, from the right", grid_hex_columns, 4, 0, 0, 0},
      {"grid 2, first column", grid_hex_rows, 0, 0, 0, 2},
      {"grid 2, first column, upwards", grid_hex_rows, 0, 4, 0, 0},
  };
  for (const missed_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_los_board({.columns = 6, .rows = 6, .grid = c.grid});
    EXPECT_EQ(check_los(cell_at(c.spotter_column, c.spotter_row), cell_at(c.target_column, c.target_row), 0, 0, false,
                        true),
              -1);
    EXPECT_EQ(los_percent_blocked, 100);
    EXPECT_EQ(los_silhouetted, 0);
  }
}

// A target counts as silhouetted when nothing stands behind it along the line: no higher cell and
// no woods. The board's edge counts as silhouetted. A hill behind the target only counts within
// the trace's reach, as the 12-column row shows.
TEST(LosCheck, Silhouette) {
  struct silhouette_case {
    const char* name;
    std::function<void()> setup;
    int spotter_column, target_column;
    int expected;
    int columns = 8;
  };
  const silhouette_case cases[] = {
      {"target at the board's edge", [] {}, 2, 7, 1},
      {"a cell at level 1 right behind the target", [] { set_elevation(6, 2, 1); }, 2, 5, 0},
      {"a hill five cells behind is past the trace", [] { set_elevation(6, 2, 1); }, 0, 1, 1, 12},
      {"flat ground behind the target", [] {}, 2, 4, 1},
      {"woods behind the target", [] { woods(); set_primary(6, 2, 1); }, 2, 5, 0},
      {"target left of the spotter, at the edge", [] {}, 5, 0, 1},
      {"target left of the spotter, a hill behind it", [] { set_elevation(1, 2, 1); }, 5, 2, 0},
  };
  for (const silhouette_case& c : cases) {
    SCOPED_TRACE(c.name);
    make_los_board({.columns = c.columns, .rows = 5});
    c.setup();
    check_los(cell_at(c.spotter_column, 2), cell_at(c.target_column, 2), 0, 0, false, true);
    EXPECT_EQ(los_silhouetted, c.expected);
  }
  // Without show or the silhouette request the test is not made.
  make_los_board({.columns = 8, .rows = 5});
  check_los(cell_at(2, 2), cell_at(7, 2), 0, 0, false, false);
  EXPECT_EQ(los_silhouetted, 0);
}

// ---- smoothing --------------------------------------------------------------------------

// A path of cells 0, 1, 2 ... from entry 10 with the given grounds.
void lay_path(const std::vector<float>& grounds) {
  // Entries before 10 are marked -1. Entries after the laid grounds get los_no_cell, so smoothing
  // reads only the laid profile.
  make_los_board({.columns = 40, .rows = 1});
  for (int k = 0; k < los_path_size; ++k) los_path[static_cast<std::size_t>(k)].hex = k < 10 ? -1 : los_no_cell;
  for (std::size_t i = 0; i < grounds.size(); ++i) {
    los_path[10 + i].hex = static_cast<std::int32_t>(i);
    los_path[10 + i].ground = grounds[i];
  }
  // first_entry and last_entry bound the stretch the smoothing works on.
  los_trace.first_entry = 10;
  los_trace.last_entry = 10 + static_cast<int>(grounds.size()) - 1;
}

std::vector<float> grounds(std::size_t count) {
  std::vector<float> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(los_path[10 + i].ground);
  return out;
}

// Compares two float vectors one element at a time within 1e-5. A size mismatch fails at once.
MATCHER_P(FloatsNear, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i)
    if (std::abs(arg[i] - expected[i]) > 1e-5f) return false;
  return true;
}

TEST(LosSmoothing, Cases) {
  struct smoothing_case {
    const char* name;
    std::vector<float> before;
    std::vector<float> after;
  };
  // A rise of 1 over three entries slopes as 0, 1/3, 2/3, 1. A cliff of 2 has its top lowered by
  // 0.3 to 1.7, and a fall of 2 has its foot raised to 0.3. A one-entry valley of depth 1 rises to
  // 0.6.
  const smoothing_case cases[] = {
      {"a rise of 2 is a cliff: its top is lowered", {0, 0, 0, 2, 2, 2}, {0, 0, 0, 1.7f, 2, 2}},
      {"a rise of 1 is a slope", {0, 0, 0, 1, 1, 1}, {0, 1 / 3.0f, 2 / 3.0f, 1, 1, 1}},
      {"a fall of 2 is a cliff: its foot is raised", {2, 2, 2, 0, 0, 0}, {2, 2, 2, 0.3f, 0, 0}},
      {"a valley one entry wide is raised by 0.6 of its depth", {1, 1, 0, 1, 1}, {1, 1, 0.6f, 1, 1}},
      {"a valley three entries wide gets a crown", {1, 1, 1, 0, 0, 0, 1, 1}, {1, 1, 1, 0, -0.2f, 0, 1, 1}},
      {"a rise after several runs is sloped from the last change", {0, 0, 1, 1, 1, 2, 2},
       {0, 0.5f, 1, 4 / 3.0f, 5 / 3.0f, 2, 2}},
  };
  los_cliff_elevation = 2;
  for (const smoothing_case& c : cases) {
    SCOPED_TRACE(c.name);
    lay_path(c.before);
    los_cliff_elevation = 2;
    smooth_ground();
    EXPECT_THAT(grounds(c.after.size()), FloatsNear(c.after));
  }
}

TEST(LosSmoothing, CrownsOfAFlatTop) {
  struct crown_case {
    int count;
    std::vector<float> top;
  };
  // A five-entry top rises 0.2 a step to 5.4 in the middle. A seven-entry top rises 0.15 a step to
  // 5.45. With four entries the two middle entries share 5.2.
  const crown_case cases[] = {
      {3, {5, 5.2f, 5}},
      {4, {5, 5.2f, 5.2f, 5}},
      {5, {5, 5.2f, 5.4f, 5.2f, 5}},
      {7, {5, 5.15f, 5.3f, 5.45f, 5.3f, 5.15f, 5}},
  };
  for (const crown_case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<float> g = {4};
    for (int i = 0; i < c.count; ++i) g.push_back(5);
    g.push_back(4);
    lay_path(g);
    // Shapes from entry 10, the first ground 4, to the closing 4 at entry 10 + count + 1, going
    // forward.
    shape_ground_turn(10, 10 + c.count + 1, +1);
    std::vector<float> crown = grounds(g.size());
    // Drops the two end entries, which are at 4, so only the flat top is compared.
    crown = std::vector<float>(crown.begin() + 1, crown.end() - 1);
    EXPECT_THAT(crown, FloatsNear(c.top));
  }
}

TEST(LosSmoothing, InterpolationSkipsEntriesOffTheBoard) {
  lay_path({0, 0, 0, 0, 3});
  // Entry 10 is marked off the board, so the interpolation starts from entry 11.
  los_path[10].hex = -1;
  interpolate_ground(10, 14, +1);
  // From entry 11 (level 0) to entry 14 (level 3): a level a step.
  EXPECT_THAT(grounds(5), FloatsNear(std::vector<float>{0, 0, 1, 2, 3}));
}

}  // namespace
