// Line-of-sight checks shared among threads against the same checks one after the other,
// on random boards: every result, and everything the program's check state holds after
// them (the path entry by entry, leftovers of earlier traces included, the trace, the
// results, the two cells); then the area check on the map, whose marks on the view and
// whose remembered marks must come out pixel for pixel the same.
#include "players/los_many_checks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "data/symbol_data.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "players/los_check.h"
#include "players/los_map_checks.h"
#include "players/los_path.h"
#include "players/players_services.h"
#include "tests/players/los_fixture.h"
#include "tests/support/board_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

struct seeded_dice {
  std::mt19937 engine;
  explicit seeded_dice(std::uint32_t seed) : engine(seed) {}
  int below(int n) { return static_cast<int>(engine() % static_cast<std::uint32_t>(n)); }
};

// Line-of-sight values, elevations and terrains at random on the board in memory, and
// settings that stop some checks early (past the range, blocked by the range alone),
// so that a run of checks mixes what each leaves.
void randomise_line_of_sight(seeded_dice& d, int terrains) {
  for (int t = 1; t < terrains; ++t) {
    set_terrain_values(t, d.below(8) * 10, d.below(4), d.below(11) * 10, d.below(11) * 10);
    los_terrain_array[static_cast<std::size_t>(t)].ground_level = d.below(4);
  }
  for (hex_struct& h : hex_array) {
    h.elevation = d.below(4) == 0 ? d.below(6) : 0;
    h.terrain = d.below(3) == 0 ? d.below(terrains) : 0;
    h.second_terrain = d.below(4) == 0 ? d.below(terrains) : 0;
  }
  los_smoothing = static_cast<std::uint8_t>(d.below(3) != 0);
  los_points_to_block = d.below(5) == 0 ? 0 : 50 + 50 * d.below(4);  // 0: taken as 1
  los_max_range = d.below(2) == 0 ? 4 + d.below(20) : -1;
  los_degrade_for_range = static_cast<std::uint8_t>(d.below(2));
  los_cliff_elevation = 1 + d.below(3);
  use_terrain_elevations = static_cast<std::uint8_t>(d.below(4) == 0);
}

void add_random_extras(seeded_dice& d, int terrains) {
  const int extras = d.below(hex_count / 2);
  for (int i = 0; i < extras; ++i) add_extra_terrains({{d.below(hex_count), d.below(terrains)}});
}

// A spotter anywhere, on an edge or in a corner.
std::int32_t random_spotter(seeded_dice& d) {
  const int c = map_columns - 1, r = map_rows - 1;
  switch (d.below(4)) {
    case 0: return cell_at(d.below(2) * c, d.below(2) * r);
    case 1: return cell_at(d.below(2) * c, d.below(map_rows));
    case 2: return cell_at(d.below(map_columns), d.below(2) * r);
    default: return cell_at(d.below(map_columns), d.below(map_rows));
  }
}

// Everything the program's check state holds, word by word with its name.
struct state_words {
  std::vector<std::string> names;
  std::vector<std::uint32_t> words;
  void add(std::string name, std::uint32_t word) {
    names.push_back(std::move(name));
    words.push_back(word);
  }
};

state_words program_state() {
  state_words s;
  for (std::size_t k = 0; k < los_path.size(); ++k) {
    const los_path_entry& e = los_path[k];
    const std::string at = "path[" + std::to_string(k) + "].";
    s.add(at + "hex", static_cast<std::uint32_t>(e.hex));
    s.add(at + "ground", std::bit_cast<std::uint32_t>(e.ground));
    s.add(at + "sight", std::bit_cast<std::uint32_t>(e.sight));
    s.add(at + "block_points", static_cast<std::uint32_t>(e.block_points));
    s.add(at + "distance", static_cast<std::uint32_t>(e.distance));
  }
  s.add("trace.spotter_height", static_cast<std::uint32_t>(los_trace.spotter_height));
  s.add("trace.target_height", static_cast<std::uint32_t>(los_trace.target_height));
  s.add("trace.distance", static_cast<std::uint32_t>(los_trace.distance));
  s.add("trace.first_entry", static_cast<std::uint32_t>(los_trace.first_entry));
  s.add("trace.last_entry", static_cast<std::uint32_t>(los_trace.last_entry));
  s.add("percent_blocked", static_cast<std::uint32_t>(los_percent_blocked));
  s.add("ends_swapped", static_cast<std::uint32_t>(los_ends_swapped));
  s.add("past_max_range", static_cast<std::uint32_t>(los_past_max_range));
  s.add("silhouetted", static_cast<std::uint32_t>(los_silhouetted));
  s.add("hex_centre_x", static_cast<std::uint32_t>(hex_centre_x));
  s.add("hex_centre_y", static_cast<std::uint32_t>(hex_centre_y));
  s.add("los_spotter_hex", static_cast<std::uint32_t>(los_spotter_hex));
  s.add("los_target_hex", static_cast<std::uint32_t>(los_target_hex));
  s.add("los_points_to_block", static_cast<std::uint32_t>(los_points_to_block));
  return s;
}

// The words that differ, named, with the first few shown.
std::string differences(const state_words& a, const state_words& b) {
  std::ostringstream out;
  int shown = 0, differing = 0;
  for (std::size_t i = 0; i < a.words.size(); ++i) {
    if (a.words[i] == b.words[i]) continue;
    ++differing;
    if (shown++ < 8) out << a.names[i] << ": " << a.words[i] << " one after the other, " << b.words[i] << " shared; ";
  }
  if (differing > 0) out << differing << " words differ";
  return out.str();
}

struct saved_program_state {
  los_work work = program_los_work;
  std::int32_t spotter = los_spotter_hex, target = los_target_hex, points = los_points_to_block;
  void put_back() const {
    program_los_work = work;
    los_spotter_hex = spotter;
    los_target_hex = target;
    los_points_to_block = points;
  }
};

class LosManyChecksTest : public ::testing::Test {
 protected:
  void TearDown() override {
    program_los_work = los_work{};
    reset_line_of_sight_data();
  }
};

TEST_F(LosManyChecksTest, SharedChecksGiveWhatChecksOneAfterTheOtherGive) {
  const std::uint8_t grids[] = {grid_hex_columns, grid_hex_rows, grid_squares};
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    seeded_dice d(seed);
    const int terrains = 6;
    make_los_board({.columns = 8 + d.below(40), .rows = 6 + d.below(30), .grid = grids[seed % 3],
                    .compressed = d.below(2) == 0, .terrains = terrains});
    randomise_line_of_sight(d, terrains);
    add_random_extras(d, terrains);
    const std::int32_t spotter = random_spotter(d);
    // Every cell in order as an area check takes them, the spotter's own included, with
    // cells off the board here and there.
    std::vector<std::int32_t> targets;
    for (std::int32_t cell = 0; cell < hex_count; ++cell) {
      if (d.below(50) == 0) targets.push_back(d.below(2) == 0 ? -1 : hex_count + d.below(9));
      targets.push_back(cell);
    }
    // Then, with a maximum range, runs of cells past it, whose checks stop before they
    // trace or sum anything: what the state holds comes from the checks before them.
    if (los_max_range > 0) {
      const int from_column = spotter % map_columns, from_row = spotter / map_columns;
      std::vector<std::int32_t> far;
      for (std::int32_t cell = 0; cell < hex_count; ++cell) {
        const int dc = cell % map_columns - from_column, dr = cell / map_columns - from_row;
        if (dc * dc + dr * dr > (los_max_range + 2) * (los_max_range + 2)) far.push_back(cell);
      }
      targets.push_back(-1);
      for (std::size_t i = 0; i < 200 && !far.empty(); ++i)
        targets.push_back(far[static_cast<std::size_t>(d.below(static_cast<int>(far.size())))]);
    }
    const std::int32_t spotter_height = d.below(4), target_height = d.below(3);
    // What earlier checks left, for the new ones to leave in part.
    check_los(random_spotter(d), random_spotter(d), 2, 1, false, true);
    const saved_program_state before;

    const std::vector<std::int32_t> one_after_another = check_los_from(spotter, targets, spotter_height, target_height, 1);
    const state_words serial_state = program_state();
    int seen = 0;
    for (std::int32_t r : one_after_another) seen += r >= 0;
    EXPECT_GT(seen, 0) << "some cells are seen";
    EXPECT_LT(seen, static_cast<int>(targets.size())) << "some are not";

    for (int threads : {2, 3, 8}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      before.put_back();
      EXPECT_EQ(check_los_from(spotter, targets, spotter_height, target_height, threads), one_after_another);
      const state_words shared_state = program_state();
      EXPECT_EQ(differences(serial_state, shared_state), "");
    }
  }
}

TEST_F(LosManyChecksTest, OneThreadIsTheProgramsOwnChecksOneAfterTheOther) {
  seeded_dice d(99);
  make_los_board({.columns = 30, .rows = 20, .grid = grid_hex_columns, .terrains = 6});
  randomise_line_of_sight(d, 6);
  add_random_extras(d, 6);
  const std::int32_t spotter = cell_at(3, 17);
  std::vector<std::int32_t> targets;
  for (std::int32_t cell = 0; cell < hex_count; cell += 3) targets.push_back(cell);
  const saved_program_state before;
  std::vector<std::int32_t> expected;
  for (std::int32_t target : targets) expected.push_back(check_los(spotter, target, 1, 2, false, false));
  const state_words by_hand = program_state();
  before.put_back();
  EXPECT_EQ(check_los_from(spotter, targets, 1, 2, 1), expected);
  EXPECT_EQ(differences(by_hand, program_state()), "");
  before.put_back();
  EXPECT_EQ(check_los_from(spotter, targets, 1, 2, 0), expected) << los_check_threads() << " threads";
  EXPECT_EQ(differences(by_hand, program_state()), "");
}

TEST_F(LosManyChecksTest, NoTargetsChangeNothing) {
  make_los_board({.columns = 5, .rows = 5});
  los_points_to_block = 0;
  check_los(cell_at(0, 0), cell_at(4, 3), 1, 1, false, false);
  const state_words before = program_state();
  EXPECT_TRUE(check_los_from(cell_at(1, 1), {}, 1, 1, 4).empty());
  EXPECT_EQ(differences(before, program_state()), "");
}

// ---- the area check on the map ---------------------------------------------------------

class AreaCheckThreadsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    load_board_for_fixture_set({36, 28, 6, grid_hex_columns}, {.terrain_count = 6});
    los_terrain_array.assign(6, los_terrain_struct{0, 0, 0, 30, 60, {0, 0, 0}});
    open_test_view(window, canvas, 420, 300);
    zoom_level = 0;
    view_origin_hex = 0;
  }
  void TearDown() override {
    los_area_threads = 0;
    reset_board_state();  // the view's canvas is this fixture's
    program_los_work = los_work{};
    reset_line_of_sight_data();
    UiTest::TearDown();
  }

  struct outcome {
    WBitmap shown, repainted;
    state_words state;
  };
  // The view drawn afresh, then the area check around the spotter on that many threads:
  // the window after it, the window repainted (the remembered marks drawn again) and the
  // check state.
  outcome area_check(std::int32_t spotter, int threads) {
    draw_board_view();
    present_saved_view();
    los_area_threads = threads;
    los_spotter_hex = spotter;
    los_target_hex = -1;
    area_los_check();
    outcome o;
    o.shown = window;
    present_saved_view();
    o.repainted = window;
    o.state = program_state();
    return o;
  }

  WBitmap window;
  WCanvas canvas;
};

TEST_F(AreaCheckThreadsTest, TheMarksOnTheViewAreTheSameOnEveryCore) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    seeded_dice d(seed * 7);
    randomise_line_of_sight(d, 6);
    add_random_extras(d, 6);
    los_area_direction = 1 + d.below(5);
    los_area_radius = 4 + d.below(30);
    // In the view's rows (the check leaves out cells far below the view), on its left or
    // top edge or anywhere.
    const int column = d.below(3) == 0 ? 0 : d.below(map_columns), row = d.below(3) == 0 ? 0 : d.below(16);
    const std::int32_t spotter = cell_at(column, row);
    ASSERT_FALSE(area_los_cells(spotter).empty());
    check_los(random_spotter(d), random_spotter(d), 2, 1, false, true);
    const saved_program_state before;
    const outcome serial = area_check(spotter, 1);
    EXPECT_EQ(los_spotter_hex, -1);
    EXPECT_EQ(los_target_hex, -1);
    for (int threads : {3, 8}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      before.put_back();
      const outcome shared = area_check(spotter, threads);
      EXPECT_TRUE(region_equals(shared.shown, {0, 0, window.width(), window.height()}, serial.shown, {0, 0}));
      EXPECT_TRUE(region_equals(shared.repainted, {0, 0, window.width(), window.height()}, serial.repainted, {0, 0}));
      EXPECT_EQ(differences(serial.state, shared.state), "");
    }
    // The check marked cells: the window differs from the view without them.
    draw_board_view();
    present_saved_view();
    EXPECT_FALSE(region_equals(window, {0, 0, window.width(), window.height()}, serial.shown, {0, 0}));
    if (seed == 1) save_png(serial.shown, test_output_folder() / "area-check-threads.png");
  }
}

}  // namespace
