// Moving the view on the largest board (200 by 200 cells, 32,000 pieces) in a view of
// 1920 by 1080: a scroll by one cell in each direction at each zoom level, and a zoom in
// and a zoom out, beside the plain copy of an image of the view's size (PlainCopyOfTheView) and a full redraw
// of the view (its ground kept) in the same run. A scroll shifts the composed image and
// draws the strip it uncovers; the zoom redraws the whole view, over its level's kept
// ground when the level was drawn before, else drawing it anew.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/largest_view.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/ground_cache.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

namespace {

// The largest game in a view; each benchmark puts the view state it needs back first.
struct LargestGameView {
  largest_view_window view;

  LargestGameView() { load_largest_game(); }

  // Every layer and the pieces drawn, the view on its window at an origin.
  void show(int zoom, int column, int row) {
    view.show_every_layer();
    zoom_level = static_cast<std::uint8_t>(zoom);
    view_origin_hex = row * map_columns + column;
    draw_board_view();
  }
};

LargestGameView& largest_game_view() {
  static LargestGameView view;
  return view;
}

enum direction { right, left, up, down };
constexpr int first_cell = 20, sweep_cells = 60;

// One scroll by one cell per iteration. The view sweeps across sixty cells and is put
// back (untimed) at the start of the sweep with a full redraw, so every scroll shifts a
// composed image. With new ground, the kept ground is dropped at each start, so the
// strips meet ground that is not kept yet, as a scroll into a part of the board not
// seen before does; else the sweeps after the first find it kept.
void ViewScrollOneCell(benchmark::State& state) {
  LargestGameView& v = largest_game_view();
  const auto dir = static_cast<direction>(state.range(0));
  const int zoom = static_cast<int>(state.range(1));
  const bool new_ground = state.range(2) != 0;
  const bool forward = dir == right || dir == down;
  const int start = forward ? first_cell : first_cell + sweep_cells;
  clear_ground_cache();
  const auto restart = [&] {
    if (new_ground) clear_ground_cache();
    v.show(zoom, dir == up || dir == down ? first_cell : start, dir == up || dir == down ? start : first_cell);
  };
  restart();
  std::int64_t cells = 0;
  for (auto _ : state) {
    switch (dir) {
      case right: scroll_right(1); break;
      case left: scroll_left(1); break;
      case up: scroll_up(1); break;
      case down: scroll_down(1); break;
    }
    const view_cells now = current_view();
    const int at = dir == up || dir == down ? now.orow : now.oc;
    if (forward ? at >= start + sweep_cells : at <= start - sweep_cells) {
      state.PauseTiming();
      cells += std::abs(at - start);
      restart();
      state.ResumeTiming();
    }
  }
  const view_cells now = current_view();
  cells += std::abs((dir == up || dir == down ? now.orow : now.oc) - start);
  state.counters["cells_per_scroll"] =
      state.iterations() > 0 ? static_cast<double>(cells) / static_cast<double>(state.iterations()) : 0;
}

// One zoom per iteration from a level, in at the view's centre or out; the view is put
// back untimed and drawn at its level, as a player sees it before zooming. Each zoom
// level keeps its own ground: with `seen`, the level zoomed to was drawn before and
// its ground is kept, as when zooming back and forth; without, the kept ground is
// dropped before the view is put back, so the zoom draws its level's ground anew.
void ViewZoom(benchmark::State& state) {
  LargestGameView& v = largest_game_view();
  const int from = static_cast<int>(state.range(0));
  const bool in = state.range(1) != 0;
  const bool seen = state.range(2) != 0;
  v.show(from, 60, 60);
  for (auto _ : state) {
    if (in) zoom_in_at_point(largest_view_w / 2, largest_view_h / 2);
    else zoom_out();
    state.PauseTiming();
    if (!seen) clear_ground_cache();
    v.show(from, 60, 60);
    state.ResumeTiming();
  }
}

// The full redraw of the view with its ground kept: what a scroll that redraws costs.
void ViewFullRedraw(benchmark::State& state) {
  LargestGameView& v = largest_game_view();
  v.show(static_cast<int>(state.range(0)), 60, 60);
  for (auto _ : state) draw_board_view();
}

}  // namespace

BENCHMARK(ViewScrollOneCell)
    ->ArgNames({"direction", "zoom", "new_ground"})
    ->ArgsProduct({{right, left, up, down}, {0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewZoom)
    ->ArgNames({"from", "in", "seen"})
    ->Args({0, 1, 1})->Args({1, 1, 1})->Args({1, 0, 1})->Args({2, 0, 1})
    ->Args({0, 1, 0})->Args({1, 1, 0})->Args({1, 0, 0})->Args({2, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ViewFullRedraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
