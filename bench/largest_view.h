#pragma once
// What the drawing benchmarks share: the largest game the program allows (200 by 200
// cells, 32,000 pieces) on the fixture symbol set, and a view of 1920 by 1080 on a window
// image with every layer of the board drawn.

#include <cstdint>

#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "tests/support/symbol_fixture.h"

inline constexpr int largest_view_w = 1920, largest_view_h = 1080;

// The largest game, its board and its set in memory, the cells sized for them.
void load_largest_game();
// The options of the largest game's symbol set, for a benchmark that writes it.
symbol_fixture_options largest_symbol_options();

// The window the view draws on, and every layer (pieces included) switched on.
struct largest_view_window {
  WBitmap window;
  WCanvas window_canvas;
  // Binds the view to the window and makes the view's buffers.
  void show_every_layer();
};

// The largest game loaded and shown with every layer, the view's origin 40 cells in from
// the board's corner: made afresh by each benchmark file that keeps one.
struct largest_game_view {
  largest_view_window view;
  std::int32_t origin = 0;
  largest_game_view();
};
