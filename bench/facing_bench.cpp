// The facing marks' share of the board drawing: a full redraw of a 1920 by 1080 view on
// the largest board (200 by 200 cells, 32,000 pieces) with a facing set on every class
// and a facing on every piece, beside the same redraw without facing in the same run.
// The classes' sets take the four mark styles in turn. Aim: within 1.5 times.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench/largest_view.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/ground_cache.h"
#include "data/board_data.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "pieces/facing.h"

namespace {

largest_game_view& facing_view() {
  static largest_game_view v;
  return v;
}

// Every class its set (the four styles in turn) and every piece a facing of the grid's
// cells, sides and vertices alike; or no facing at all.
void give_facing(bool on) {
  facing_set_array.clear();
  if (on) {
    for (int style = 1; style <= 4; ++style) {
      facing_set_struct s{};
      std::snprintf(s.name, sizeof s.name, "Style %d", style);
      s.direction = facing_both;
      s.display_style = static_cast<std::uint8_t>(style);
      s.fill_color = 17;
      s.outline_color = 16;
      s.mark_size[0] = 4;
      s.mark_size[1] = 8;
      s.mark_size[2] = 12;
      facing_set_array.push_back(s);
    }
  }
  facing_set_array.push_back(facing_set_struct{});
  const auto classes = static_cast<std::size_t>(class_records());
  for (std::size_t c = 0; c < classes; ++c)
    class_array[c].facing_set = on ? static_cast<std::uint8_t>(c % 4 + 1) : 0;
  const int first = grid_type == grid_hex_rows ? 30 : grid_type == grid_squares ? 1 : 10;
  const int codes[] = {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15};  // sides, then vertices
  for (int p = 0; p < piece_count && static_cast<std::size_t>(p) < piece_array.size(); ++p) {
    const int k = codes[p % 12];
    const int code = grid_type == grid_squares ? 1 + p % 8 : first + k;
    piece_array[static_cast<std::size_t>(p)].facing = on ? static_cast<std::uint8_t>(code) : 0;
  }
}

void redraw(benchmark::State& state, bool facing) {
  largest_game_view& v = facing_view();
  give_facing(facing);
  zoom_level = static_cast<std::uint8_t>(state.range(0));
  view_origin_hex = v.origin;
  clear_ground_cache();
  draw_board_view();  // the ground under the view, drawn once as every redraw after it keeps it
  for (auto _ : state) draw_board_view();
  give_facing(false);
}

void FullRedrawWithoutFacing(benchmark::State& state) { redraw(state, false); }
void FullRedrawWithFacing(benchmark::State& state) { redraw(state, true); }

}  // namespace

BENCHMARK(FullRedrawWithoutFacing)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedrawWithFacing)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
