/*
 * Point the program's board view at a test's bitmap and canvas, turn on every layer, and draw the
 * whole board. The helpers also find a point inside a cell, capture a cell as saved_view_bitmap
 * shows it, and compare two such captures.
 */
#include "tests/support/view_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "data/board_data.h"
#include "data/board_view_state.h"
#include "data/preferences.h"
#include "tests/support/image_checks.h"

void open_test_view(WBitmap& window, WCanvas& canvas, int width, int height) {
  view_width = width;
  view_height = height;
  // The window is two pixels larger each way, for its one-pixel frame.
  window.create(width + 2, height + 2);
  canvas.bind(window);
  view_canvas = &canvas;
  view_buffers_ready = 0;
}

void show_every_board_layer() {
  fast_draw = 0;
  show_hexsides = show_hexlines = show_placenames = 1;
  show_pieces_markers = 1;
  grid_display = 1;
}

int draw_whole_board(int width, int height, WBitmap& picture) {
  view_width = width;
  view_height = height;
  create_view_buffers();
  WCanvas canvas;
  return render_whole_board(canvas, picture);
}

WPoint point_in_cell(std::int32_t cell) {
  int x = 0, y = 0;
  hex_to_view_point(cell, x, y);
  const int w = hex_width_by_zoom[zoom_level], h = hex_height_by_zoom[zoom_level];
  long sum_x = 0, sum_y = 0, n = 0;
  // Scans a box from one hex width and height before the cell's view point to two after it,
  // averaging the points that fall in the cell. With none found, the cell's point itself is used,
  // and the check below fails if it lies elsewhere.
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

drawn_cell drawn_cell::now(std::int32_t cell) {
  int x = 0, y = 0;
  hex_to_view_point(cell, x, y);
  return {saved_view_bitmap, {x, y, hex_width_by_zoom[zoom_level], hex_height_by_zoom[zoom_level]}};
}

namespace {

// The rows of the cell, from its top, that its view shows.
int rows_shown(const drawn_cell& c) {
  // A cell starting above or left of the view, or reaching past its right edge, shows no rows.
  // Otherwise the rows down to the view's bottom count, at most its height: top 90 in a view 100
  // high, cell height 20, gives 10.
  if (c.at.left < 0 || c.at.top < 0 || c.at.right() > c.view.width()) return 0;
  return std::clamp(c.view.height() - c.at.top, 0, c.at.height);
}

}  // namespace

bool drawn_cell::same_as(const drawn_cell& other) const {
  const int rows = std::min(rows_shown(*this), rows_shown(other));
  // A cell that cannot be compared is a fault of the test, not an answer: "not the same"
  // would let a check that the cell changed pass with the cell off the view.
  const bool comparable = other.at.width == at.width && 2 * rows >= at.height;
  EXPECT_TRUE(comparable) << "the cell is not shown by both views (off the view, or at another zoom)";
  // Only the rows both views show are compared, each from where its own view placed the cell, so a
  // scrolled cell still compares.
  return comparable && region_equals(other.view, {other.at.left, other.at.top, at.width, rows}, view, {at.left, at.top});
}
