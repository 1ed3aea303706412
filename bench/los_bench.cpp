// Line of sight on a 200 by 200 board with elevations, terrain values and 30,000 extra
// terrains: one check between far corners, and the checks of an area of radius 100 from
// the centre (every cell of the board), each beside bare traces of the same lines. The
// ratio shows what the computation costs over walking the line itself; a check that
// scanned the whole extra-terrain list for each cell would show it here. Then the area
// check as the map window runs it on the largest game, marks drawn, on every core beside
// the same check on one core.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "bench/largest_view.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "data/symbol_data.h"
#include "players/los_check.h"
#include "players/los_many_checks.h"
#include "players/los_map_checks.h"
#include "players/los_path.h"
#include "players/players_services.h"

namespace {

constexpr int side = 200;
constexpr int terrains = 20;
constexpr int extra_terrains = 30'000;

// Line-of-sight values at random for the terrains: block points, no ground level, a
// height of up to 2, the shares of spotter and target.
void give_terrains_values(std::mt19937& dice, int count) {
  los_terrain_array.clear();
  for (int t = 0; t < count; ++t)
    los_terrain_array.push_back({static_cast<std::int32_t>(dice() % 40), 0, static_cast<std::int32_t>(dice() % 3), 30,
                                 60, {0, 0, 0}});
}

// Points to block high enough that most lines are followed to their end; smoothing on.
void follow_lines_to_their_end() {
  los_points_to_block = 5000;
  los_max_range = -1;
  los_degrade_for_range = 0;
  los_smoothing = 1;
  los_cliff_elevation = 2;
}

void make_board() {
  static bool made = false;
  if (made) return;
  made = true;
  std::mt19937 dice(7);
  map_columns = map_rows = side;
  hex_count = side * side;
  grid_type = grid_hex_columns;
  loaded_symbol_set.info[info_terrain_count] = terrains;
  give_terrains_values(dice, terrains);
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{0, 0, 0, 0});
  for (hex_struct& h : hex_array) {
    h.elevation = static_cast<std::int32_t>(dice() % 4);
    h.terrain = static_cast<std::int32_t>(dice() % terrains);
    h.second_terrain = dice() % 3 == 0 ? static_cast<std::int32_t>(dice() % terrains) : 0;
  }
  extra_terrain_array.clear();
  for (int i = 0; i < extra_terrains; ++i)
    extra_terrain_array.push_back({static_cast<std::int32_t>(dice() % hex_count), static_cast<std::int32_t>(dice() % terrains)});
  extra_terrain_array.push_back({cell_list_end, 0});
  for (hex_struct& h : hex_array) h.flags = 0;
  mark_cells_from_lists();
  follow_lines_to_their_end();
}

constexpr std::int32_t corner_a = 0, corner_b = side * side - 1;
constexpr std::int32_t centre = (side / 2) * side + side / 2;

void bare_trace(std::int32_t from, std::int32_t to) {
  const los_line line = line_between(from, to);
  los_spotter_hex = line.from;
  los_target_hex = line.to;
  benchmark::DoNotOptimize(trace_los_path(line.slope, line.intercept, line.direction));
}

void CheckBetweenFarCorners(benchmark::State& state) {
  make_board();
  for (auto _ : state) benchmark::DoNotOptimize(check_los(corner_a, corner_b, 1, 0, false, true));
}

void BareTraceBetweenFarCorners(benchmark::State& state) {
  make_board();
  for (auto _ : state) bare_trace(corner_a, corner_b);
}

void ChecksOfAnAreaOfRadius100(benchmark::State& state) {
  make_board();
  for (auto _ : state) {
    int seen = 0;
    for (std::int32_t cell = 0; cell < hex_count; ++cell) seen += check_los(centre, cell, 1, 0, false, false) >= 0;
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations() * hex_count);
}

void BareTracesOfAnAreaOfRadius100(benchmark::State& state) {
  make_board();
  for (auto _ : state)
    for (std::int32_t cell = 0; cell < hex_count; ++cell) bare_trace(centre, cell);
  state.SetItemsProcessed(state.iterations() * hex_count);
}

// The area check as the map window runs it: the largest game in a 1920 by 1080 view at
// zoom 0, the view at the board's top left corner and the spotter in the cell at its
// centre, radius 100 all around, so that the area is the cells the view shows (and the
// two the command takes past its right and bottom edges); each cell's mark drawn on the
// view. The terrains get line-of-sight values and the cells elevations, with smoothing.
struct AreaCheckView {
  largest_view_window view;
  std::int32_t spotter = -1;
  std::size_t cells = 0;

  AreaCheckView() {
    load_largest_game();
    std::mt19937 dice(11);
    give_terrains_values(dice, terrain_symbol_count);
    for (hex_struct& h : hex_array) h.elevation = static_cast<std::int32_t>(dice() % 4);
    follow_lines_to_their_end();
    los_spotter_height = 1;
    los_target_height = 0;
    los_area_direction = 5;
    los_area_radius = 100;
    view.show_every_layer();
    zoom_level = 0;
    view_origin_hex = 0;
    draw_board_view();
    spotter = hex_at_view_point(largest_view_w / 2, largest_view_h / 2);
    cells = area_los_cells(spotter).size();
  }

  // One area check from the command's own entry point, the marks of the one before gone
  // as a new drawing of the view takes them.
  void check() {
    forget_area_los_marks();
    los_spotter_hex = spotter;
    area_los_check();
  }
};

AreaCheckView& area_check_view() {
  static AreaCheckView view;
  return view;
}

// The area check with its cells' checks shared among the machine's cores (threads
// counts them), beside the same check with the checks one after the other on one core:
// its baseline.
void AreaCheckOfTheView(benchmark::State& state) {
  AreaCheckView& v = area_check_view();
  los_area_threads = static_cast<int>(state.range(0));
  for (auto _ : state) v.check();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(v.cells));
  state.counters["cells"] = static_cast<double>(v.cells);
  state.counters["threads"] = los_area_threads == 0 ? los_check_threads() : los_area_threads;
  los_area_threads = 0;
}

}  // namespace

BENCHMARK(AreaCheckOfTheView)->ArgName("one_core")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AreaCheckOfTheView)->ArgName("every_core")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckBetweenFarCorners)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareTraceBetweenFarCorners)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChecksOfAnAreaOfRadius100)->Unit(benchmark::kMillisecond);
BENCHMARK(BareTracesOfAnAreaOfRadius100)->Unit(benchmark::kMillisecond);
