/*
 * Builds the largest game for the drawing benchmarks and times a plain image copy as their
 * baseline. load_largest_game sets the palette, symbol set, board, cell sizes and game, then
 * counts the pieces in each cell. largest_game_view loads that game, switches on every layer and
 * makes the view's buffers.
 */
#include "bench/largest_view.h"

#include <benchmark/benchmark.h>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

namespace {
constexpr int largest_terrain_count = 6;
}

symbol_fixture_options largest_symbol_options() {
  symbol_fixture_options symbols;
  symbols.terrain_count = largest_terrain_count;
  symbols.unit_count = 8;
  return symbols;
}

void load_largest_game() {
  set_standard_palette();
  const symbol_fixture_options symbols = largest_symbol_options();
  loaded_symbol_set = make_fixture_symbol_set(symbols);
  make_test_board({200, 200, largest_terrain_count});
  const std::int32_t sizes[3] = {square_symbol_size(0), square_symbol_size(1), square_symbol_size(2)};
  set_cell_sizes(sizes, false);
  test_game_options game = largest_test_game_options();
  // The game's terrain and unit symbol counts are kept equal to the set's.
  game.terrain_count = largest_terrain_count;
  game.unit_symbol_count = symbols.unit_count;
  make_test_game(game);
  // The counts are taken once the pieces are placed; code that moves pieces later must rebuild
  // them again.
  rebuild_hex_piece_counts();
}

void largest_view_window::show_every_layer() {
  show_every_board_layer();
  draw_entire_screen = 0;
  open_test_view(window, window_canvas, largest_view_w, largest_view_h);
  create_view_buffers();
}

largest_game_view::largest_game_view() {
  load_largest_game();
  view.show_every_layer();
  // Row 40, column 40: 40 * 200 + 40 = 8,040 on the 200-column board.
  origin = 40 * map_columns + 40;
}

namespace {

// A plain copy of an image of the view's size: what every paint costs anyway, the
// baseline of the drawing benchmarks.
void PlainCopyOfTheView(benchmark::State& state) {
  WBitmap from, to;
  from.create(largest_view_w, largest_view_h);
  to.create(largest_view_w, largest_view_h);
  from.fill(WColor(10, 120, 30));
  WCanvas canvas;
  canvas.bind(to);
  for (auto _ : state) {
    canvas.copy({0, 0, largest_view_w, largest_view_h}, from, {0, 0});
    // Reading a pixel of the target keeps the copy from being optimized away.
    benchmark::DoNotOptimize(to.pixel(largest_view_w / 2, largest_view_h / 2));
  }
}

}  // namespace

BENCHMARK(PlainCopyOfTheView)->Unit(benchmark::kMillisecond);
