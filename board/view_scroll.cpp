#include "board/view_scroll.h"

#include <algorithm>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"

std::int32_t scroll_x = 0, scroll_y = 0;

namespace {

// The view in cells at the current zoom level: the cell step, whole cells across and
// down, and the origin's column and row.
struct view_cells {
  int w = 0, h = 0, vc = 0, vr = 0, oc = 0, orow = 0;
};

int zoom_index() { return zoom_level < 3 ? zoom_level : 0; }

bool have_board() { return map_columns > 0 && map_rows > 0 && !hex_array.empty(); }

view_cells current_view() {
  view_cells v;
  v.w = hex_width_by_zoom[zoom_index()];
  v.h = hex_height_by_zoom[zoom_index()];
  v.vc = v.w > 0 ? view_width / v.w : 0;
  v.vr = v.h > 0 ? view_height / v.h : 0;
  if (map_columns > 0) {
    v.oc = view_origin_hex % map_columns;
    v.orow = view_origin_hex / map_columns;
  }
  return v;
}

int made_even(int n) { return n % 2 != 0 ? n + 1 : n; }

// The view moved: the whole view is drawn at the new origin.
void move_origin(int columns, int rows) {
  view_origin_hex += columns + rows * map_columns;
  draw_board_view();
}

void set_origin(int column, int row) {
  view_origin_hex = row * map_columns + column;
  draw_board_view();
  sync_scroll_positions();
}

}  // namespace

void scroll_right(int n) {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.oc + v.vc >= map_columns + 2) return;
  n = made_even(n);
  if (v.oc + n >= map_columns) {
    n = map_columns - v.oc;
    if (n % 2 != 0) --n;
  }
  if (n <= 0) return;
  move_origin(n, 0);
}

void scroll_left(int n) {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.oc == 0) return;
  if (n > v.oc) n = v.oc;
  if (n <= 0) return;
  move_origin(-n, 0);
}

void scroll_up(int n) {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.orow == 0) return;
  if (n > v.orow) n = v.orow;
  if (n <= 0) return;
  move_origin(0, -n);
}

void scroll_down(int n) {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.orow + v.vr > map_rows + 1) return;
  n = made_even(n);
  if (n <= 0) return;
  move_origin(0, n);
}

void scroll_to_left_edge() {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.oc < v.vc && !draw_entire_screen) scroll_left(v.oc);
  else set_origin(0, v.orow);
}

void scroll_to_top_edge() {
  if (!have_board()) return;
  const view_cells v = current_view();
  if (v.orow < v.vr && !draw_entire_screen) scroll_up(v.orow);
  else set_origin(v.oc, 0);
}

void scroll_to_right_edge() {
  if (!have_board()) return;
  const view_cells v = current_view();
  const int t = map_columns + 2 - v.vc;
  if (t - v.oc < v.vc && !draw_entire_screen) scroll_right(t - v.oc);
  else set_origin(t < 0 ? 0 : t, v.orow);
}

void scroll_to_bottom_edge() {
  if (!have_board()) return;
  const view_cells v = current_view();
  const int t = map_rows + 2 - v.vr;
  if (t - v.orow < v.vr && !draw_entire_screen) scroll_down(t - v.orow);
  else set_origin(v.oc, t < 0 ? 0 : t);
}

void zoom_in_at_point(int x, int y) {
  if (zoom_level >= 2) return;
  x = std::max(x + 5, 0);
  y = std::max(y + 5, 0);
  int column = 0, row = 0;
  if (have_board()) {
    const view_cells v = current_view();
    if (v.w > 0 && v.h > 0) {
      column = v.oc + x / v.w;
      row = v.orow + y / v.h;
    }
  }
  // Compared unsigned: a board narrower than two cells sets no limit.
  if (static_cast<unsigned>(column) > static_cast<unsigned>(map_columns - 2)) column = map_columns - 2;
  if (static_cast<unsigned>(row) > static_cast<unsigned>(map_rows - 2)) row = map_rows - 2;
  ++zoom_level;
  const view_cells v = current_view();
  column -= v.w > 0 ? (view_width / v.w) / 2 : 0;
  row -= v.h > 0 ? (view_height / v.h) / 2 : 0;
  column = made_even(std::max(column, 0));
  row = made_even(std::max(row, 0));
  if (have_board()) set_origin(column, row);
  else draw_board_view();
}

void zoom_out() {
  if (zoom_level == 0 || !have_board()) return;
  const view_cells old_view = current_view();
  const int centre_column = old_view.oc + old_view.vc / 2, centre_row = old_view.orow + old_view.vr / 2;
  --zoom_level;
  const view_cells v = current_view();
  int column = centre_column - v.vc / 2, row = centre_row - v.vr / 2;
  if (column != 0 || row != 0) {
    if (column + v.vc > map_columns) column = map_columns - v.vc;
    if (row + v.vr > map_rows) row = map_rows - v.vr;
  }
  if (column < 0) column = 0;
  if (row < 0) row = 0;
  if (column % 2 != 0) --column;
  if (row % 2 != 0) --row;
  set_origin(column, row);
}

void sync_scroll_positions() {
  if (!have_board() || square_symbol_size(zoom_index()) == 0) return;
  const view_cells v = current_view();
  const int kc = v.vc - 1, kr = v.vr - 1;
  scroll_x = v.oc == 0 ? 0 : v.oc + kc < map_columns + 1 ? v.oc + kc / 2 : map_columns - 1;
  scroll_y = v.orow == 0 ? 0 : v.orow + kr < map_rows + 1 ? v.orow + kr / 2 : map_rows - 1;
}

bool scroll_hex_into_view(std::int32_t) { return false; }
