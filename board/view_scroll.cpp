#include "board/view_scroll.h"

#include <algorithm>
#include <optional>

#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/work_bands.h"

std::int32_t scroll_x = 0, scroll_y = 0;

namespace {

// A scroll that moves the image this close to the view's size redraws it all instead.
constexpr int shift_slack = 10;

// A level past the nearest scrolls as the farthest.
int scroll_zoom_index() { return zoom_level < 3 ? zoom_level : 0; }

}  // namespace

view_cells current_view() {
  view_cells v;
  v.w = hex_width_by_zoom[scroll_zoom_index()];
  v.h = hex_height_by_zoom[scroll_zoom_index()];
  v.vc = v.w > 0 ? view_width / v.w : 0;
  v.vr = v.h > 0 ? view_height / v.h : 0;
  if (map_columns > 0) {
    v.oc = view_origin_hex % map_columns;
    v.orow = view_origin_hex / map_columns;
  }
  return v;
}

namespace {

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

// Whether the saved view holds an image of the whole view that a scroll can shift.
bool saved_view_shiftable() {
  return !draw_entire_screen && view_buffers_ready && saved_view_canvas && view_width > 0 && view_height > 0 &&
         saved_view_bitmap.width() >= view_width && saved_view_bitmap.height() >= view_height;
}

// Moves the part of the saved view that stays: the block at `from` goes to `to`.
void shift_saved_view(const WRect& to, WPoint from) {
  get_band_threads_ready();
  saved_view_canvas->copy_in_bands(to, *saved_view_canvas, from);
}

// Draws the cells of the uncovered strip straight into the saved view.
void draw_strip(std::int32_t start, int rows, int columns) {
  redraw_region(start, rows, columns, 0, true, saved_view_canvas.get());
}

void show_shifted_view() {
  present_saved_view();
  sync_scroll_positions();
}

}  // namespace

// The image moves by whole cell steps, never by the half cell that an offset column or
// row is drawn lower or further right: that offset belongs to the cell, not to the view.

void scroll_right(int n) {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.oc + v.vc >= map_columns + 2) return;
  n = made_even(n);
  if (v.oc + n >= map_columns) {
    n = map_columns - v.oc;
    if (n % 2 != 0) --n;
  }
  if (n <= 0) return;
  const int d = n * v.w;
  if (!saved_view_shiftable() || d >= view_width - shift_slack) {
    move_origin(n, 0);
    return;
  }
  view_origin_hex += n;
  shift_saved_view({0, 0, view_width - d, view_height}, {d, 0});
  // The strip is drawn from the column that comes into view. When the view showed the
  // board's right edge already, only background comes in: the strip is drawn from the
  // board's last column, whose hexagons and offset rows reach past their step into it.
  const int first = std::min(v.oc + v.vc, map_columns - 1);
  draw_strip(v.orow * map_columns + first, v.vr, v.oc + v.vc + n + 1 - first);
  show_shifted_view();
}

void scroll_left(int n) {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.oc == 0) return;
  n = std::min(n, v.oc);
  if (n <= 0) return;
  const int d = n * v.w;
  if (!saved_view_shiftable() || d >= view_width - v.w - shift_slack) {
    move_origin(-n, 0);
    return;
  }
  view_origin_hex -= n;
  shift_saved_view({d, 0, view_width - d, view_height}, {0, 0});
  draw_strip(view_origin_hex, v.vr, n);
  show_shifted_view();
}

void scroll_up(int n) {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.orow == 0) return;
  n = std::min(n, v.orow);
  if (n <= 0) return;
  const int d = n * v.h;
  if (!saved_view_shiftable() || d >= view_height - shift_slack) {
    move_origin(0, -n);
    return;
  }
  view_origin_hex -= n * map_columns;
  shift_saved_view({0, d, view_width, view_height - d}, {0, 0});
  draw_strip(view_origin_hex, n, v.vc);
  show_shifted_view();
}

void scroll_down(int n) {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.orow + v.vr > map_rows + 1) return;
  n = made_even(n);
  if (n <= 0) return;
  const int d = n * v.h;
  const int staying = view_height - d;
  if (!saved_view_shiftable() || staying < view_height / 3) {
    move_origin(0, n);
    return;
  }
  view_origin_hex += n * map_columns;
  shift_saved_view({0, 0, view_width, staying}, {0, d});
  draw_strip(view_origin_hex + staying / v.h * map_columns, n + 2, v.vc);
  show_shifted_view();
}

void scroll_to_left_edge() {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.oc < v.vc && !draw_entire_screen) scroll_left(v.oc);
  else set_origin(0, v.orow);
}

void scroll_to_top_edge() {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  if (v.orow < v.vr && !draw_entire_screen) scroll_up(v.orow);
  else set_origin(v.oc, 0);
}

void scroll_to_right_edge() {
  if (!board_is_loaded()) return;
  const view_cells v = current_view();
  const int t = map_columns + 2 - v.vc;
  if (t - v.oc < v.vc && !draw_entire_screen) scroll_right(t - v.oc);
  else set_origin(t < 0 ? 0 : t, v.orow);
}

void scroll_to_bottom_edge() {
  if (!board_is_loaded()) return;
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
  if (board_is_loaded()) {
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
  if (board_is_loaded()) set_origin(column, row);
  else draw_board_view();
}

void zoom_out() {
  if (zoom_level == 0) return;
  if (!board_is_loaded()) {
    --zoom_level;
    draw_board_view();
    return;
  }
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

void (*scroll_positions_synced)() = nullptr;

void sync_scroll_positions() {
  if (!board_is_loaded() || square_symbol_size(scroll_zoom_index()) == 0) return;
  const view_cells v = current_view();
  const int kc = v.vc - 1, kr = v.vr - 1;
  scroll_x = v.oc == 0 ? 0 : v.oc + kc < map_columns + 1 ? v.oc + kc / 2 : map_columns - 1;
  scroll_y = v.orow == 0 ? 0 : v.orow + kr < map_rows + 1 ? v.orow + kr / 2 : map_rows - 1;
  if (scroll_positions_synced) scroll_positions_synced();
}

namespace {

bool cell_in_view(int column, int row) {
  const view_cells v = current_view();
  return column >= v.oc && column - v.oc < v.vc && row >= v.orow && row - v.orow < v.vr;
}

// How far to scroll towards a cell beyond one side of the view: past the cell by a fifth
// of the view, made even; nothing when that is the view's size or more.
std::optional<int> reach(int cells, int view_cells_across) {
  const int n = made_even(cells);
  if (n >= view_cells_across) return std::nullopt;
  return n;
}

// The scrolls that bring a position into a view of `across` cells from `first`: the
// amount towards the start (left, up) and towards the end (right, down).
struct reaches {
  std::optional<int> back, ahead;
};
reaches reaches_toward(int position, int first, int across) {
  const int fifth = across / 5;
  if (position <= first) return {reach(first - position + 1 + fifth, across), std::nullopt};
  if (position < first + across) return {0, 0};
  return {std::nullopt, reach(position - (first + across) + 1 + fifth, across)};
}

}  // namespace

bool scroll_hex_into_view(std::int32_t hex) {
  if (!board_is_loaded() || !on_board(hex)) return false;
  hex_redraw_suppressed = 0;
  const int c = hex % map_columns, r = hex / map_columns;
  if (cell_in_view(c, r)) {
    // A visible cell right at the view's edge is brought two cells further in.
    if (current_view().vc > 10) {
      if (c - current_view().oc < 2) scroll_left(2);
      if (current_view().oc + current_view().vc - c < 2) scroll_right(2);
    }
    if (current_view().vr > 10) {
      if (r - current_view().orow < 2) scroll_up(2);
      if (current_view().orow + current_view().vr - r < 2) scroll_down(2);
    }
    return cell_in_view(c, r);
  }
  const view_cells v = current_view();
  const reaches across = reaches_toward(c, v.oc, v.vc), down = reaches_toward(r, v.orow, v.vr);
  if ((!across.back && !across.ahead) || (!down.back && !down.ahead)) {
    // Too far to scroll to: the view is centred on the cell.
    set_origin(made_even(std::max(c - v.vc / 2, 0)), made_even(std::max(r - v.vr / 2, 0)));
    return cell_in_view(c, r);
  }
  if (across.back) scroll_left(*across.back);
  if (across.ahead) scroll_right(*across.ahead);
  if (down.back) scroll_up(*down.back);
  if (down.ahead) scroll_down(*down.ahead);
  return cell_in_view(c, r);
}
