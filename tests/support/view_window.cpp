#include "tests/support/view_window.h"

#include <gtest/gtest.h>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"

void open_test_view(WBitmap& window, WCanvas& canvas, int width, int height) {
  view_width = width;
  view_height = height;
  window.create(width + 2, height + 2);
  canvas.bind(window);
  view_canvas = &canvas;
  view_buffers_ready = 0;
}

WPoint point_in_cell(std::int32_t cell) {
  int x = 0, y = 0;
  hex_to_view_point(cell, x, y);
  const int w = hex_width_by_zoom[zoom_level], h = hex_height_by_zoom[zoom_level];
  long sum_x = 0, sum_y = 0, n = 0;
  for (int py = y - h; py < y + 2 * h; ++py)
    for (int px = x - w; px < x + 2 * w; ++px)
      if (px >= 0 && py >= 0 && hex_at_view_point(px, py) == cell) {
        sum_x += px;
        sum_y += py;
        ++n;
      }
  const WPoint point{n ? static_cast<int>(sum_x / n) : x, n ? static_cast<int>(sum_y / n) : y};
  EXPECT_EQ(hex_at_view_point(point.x, point.y), cell) << "the test's point lies in another cell";
  return point;
}
