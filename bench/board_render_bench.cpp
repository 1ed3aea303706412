// The board drawing on the largest board (200 by 200 cells, 32,000 pieces) in a view of
// 1920 by 1080: a full redraw at each zoom level and the redraw of one cell, beside a
// plain copy of an image of the view's size in the same run, so the ratio shows what the
// drawing costs over the copy every paint makes anyway. The ground under the pieces is
// kept between redraws: FullRedraw is a redraw of a view whose ground is kept, the first
// redraw after a change draws it all, and a scroll draws the tiles it comes to.
#include <benchmark/benchmark.h>

#include "bench/largest_view.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/ground_cache.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "data/preferences.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

namespace {

largest_game_view& largest_board_view() {
  static largest_game_view view;
  return view;
}

void FullRedraw(benchmark::State& state) {
  largest_game_view& v = largest_board_view();
  zoom_level = static_cast<std::uint8_t>(state.range(0));
  view_origin_hex = v.origin;
  for (auto _ : state) draw_board_view();
  int pieces = 0;
  for (std::int32_t n : hex_piece_counts) pieces += n;
  state.counters["cells"] = static_cast<double>((largest_view_w / hex_width_by_zoom[zoom_level] + 1) *
                                                (largest_view_h / hex_height_by_zoom[zoom_level] + 1));
  state.counters["board_pieces"] = pieces;
}

// The first redraw after the zoom level, the board or the symbol set changed: every
// ground tile under the view is drawn before the pieces.
void FullRedrawFirstAfterAChange(benchmark::State& state) {
  largest_game_view& v = largest_board_view();
  zoom_level = static_cast<std::uint8_t>(state.range(0));
  view_origin_hex = v.origin;
  for (auto _ : state) {
    clear_ground_cache();
    draw_board_view();
  }
}

// A scroll: the view moves a cell to the right and down at each redraw, across a
// hundred cells and back, drawing the tiles it comes to.
void FullRedrawScrolling(benchmark::State& state) {
  largest_game_view& v = largest_board_view();
  zoom_level = static_cast<std::uint8_t>(state.range(0));
  clear_ground_cache();
  int step = 0;
  for (auto _ : state) {
    const int k = step < 100 ? step : 200 - step;
    step = (step + 1) % 200;
    view_origin_hex = v.origin + k * map_columns / 2 + k;
    draw_board_view();
  }
  view_origin_hex = v.origin;
}

void FullRedrawFastDraw(benchmark::State& state) {
  largest_game_view& v = largest_board_view();
  zoom_level = 0;
  view_origin_hex = v.origin;
  fast_draw = 1;
  for (auto _ : state) draw_board_view();
  fast_draw = 0;
}

void RedrawOneCell(benchmark::State& state) {
  largest_game_view& v = largest_board_view();
  zoom_level = static_cast<std::uint8_t>(state.range(0));
  view_origin_hex = v.origin;
  draw_board_view();
  const std::int32_t hex = v.origin + 5 * map_columns + 6;
  for (auto _ : state) {
    hex_redraw_suppressed = 0;
    redraw_hex(hex);
  }
}

}  // namespace

BENCHMARK(FullRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedrawFirstAfterAChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedrawScrolling)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRedrawFastDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawOneCell)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
