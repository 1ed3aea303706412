#include "tests/support/view_window.h"

#include "board/board_render.h"
#include "board/board_state.h"

void open_test_view(WBitmap& window, WCanvas& canvas, int width, int height) {
  view_width = width;
  view_height = height;
  window.create(width + 2, height + 2);
  canvas.bind(window);
  view_canvas = &canvas;
  view_buffers_ready = 0;
}
