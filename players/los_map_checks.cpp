/*
 * Line-of-sight operations on the map. They cover the area rectangle clamped to the board, the red
 * line between the picked cells, the single shown check and which picks it clears afterwards, the
 * area check that tests each cell of its rectangle through check_los_from and marks it, and the
 * reveal of pieces over the whole board. The single and area checks read the program's picked
 * cells and heights, and each ends by clearing one or both picks for the next choice.
 */
#include "players/los_map_checks.h"

#include <algorithm>
#include <vector>

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/symbol_data.h"
#include "history/recorders.h"
#include "platform/wapp.h"
#include "players/auto_reveal.h"
#include "players/los_check.h"
#include "players/los_many_checks.h"
#include "players/players_services.h"
#include "players/show_los_xsection_form.h"
#include "ui/main_window_owner.h"
#include "ui/prog_bar.h"

namespace {

constexpr int before_result_ms = 500;  // the line stays in sight before the result shows
const WColor red(255, 0, 0);


}  // namespace

int los_area_threads = 0;

// For example, spotter 23 on a 10-column board is column 3, row 2: radius 2 gives columns 1 to 5
// and rows 0 to 4, and direction 1 cuts the last row to 3, one row below the spotter.
los_area_bounds los_area_rectangle(std::int32_t spotter, int direction, int radius) {
  // An empty map or off-board spotter gives the default bounds, whose last column and row lie
  // before the first, so loops over them run zero times.
  if (map_columns <= 0 || map_rows <= 0 || !on_board(spotter)) return {};
  const int c = spotter % map_columns, r = spotter / map_columns, R = radius;
  los_area_bounds b{c - R, c + R, r - R, r + R};
  switch (direction) {
    case 1: b.last_row = r + 1; break;
    case 2: b.first_column = c - 1; break;
    case 3: b.first_row = r - 1; break;
    case 4: b.last_column = c + 1; break;
    default: break;
  }
  b.first_column = std::max(b.first_column, 0);
  b.first_row = std::max(b.first_row, 0);
  b.last_column = std::min(b.last_column, map_columns - 1);
  b.last_row = std::min(b.last_row, map_rows - 1);
  return b;
}

void draw_los_line() {
  if (!on_board(los_spotter_hex) || !on_board(los_target_hex) || !saved_view_canvas) return;
  const int half = square_symbol_size(zoom_level) / 2;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  hex_to_view_point(los_spotter_hex, x1, y1);
  hex_to_view_point(los_target_hex, x2, y2);
  saved_view_canvas->clear_clip();
  saved_view_canvas->set_pen(WPen(red));
  saved_view_canvas->line({x1 + half, y1 + half}, {x2 + half, y2 + half});
  present_saved_view();
}

void show_checked_line() {
  draw_los_line();
  pause_ms(before_result_ms);
  show_los_xsection_form result;
  result.create_form(main_window_owner());
  draw_board_view();
}

void single_los_check() {
  // A cell that names no cell of the board (a stale one from a saved game) is none: the
  // main window then asks for it.
  if (!on_board(los_spotter_hex)) los_spotter_hex = no_los_cell;
  if (!on_board(los_target_hex)) los_target_hex = no_los_cell;
  if (los_spotter_hex == no_los_cell || los_target_hex == no_los_cell) return;
  // The check leaves the program's two cells in path order, which can swap them; the picks are put
  // back so the clearing below reaches the cell that was picked.
  const std::int32_t spotter = los_spotter_hex, target = los_target_hex;
  // The check may set this; if it stays 0, the default case below clears both picks.
  los_pick_again = 0;
  check_los(spotter, target, los_spotter_height, los_target_height, true, true);
  los_spotter_hex = spotter;
  los_target_hex = target;
  // The view was drawn whole after the result form, with both marks: the cells' own
  // redraws below must not wait for the next click, or the marks would stay.
  hex_redraw_suppressed = 0;
  // 2 clears only the target and 4 only the spotter, while 6 clears both and falls through from
  // the target case; any other value clears both and negates a positive los_mode.
  switch (los_pick_again) {
    case 2:
    case 6:
      los_target_hex = no_los_cell;
      redraw_hex(target);
      if (los_pick_again == 2) break;
      [[fallthrough]];
    case 4:
      los_spotter_hex = no_los_cell;
      redraw_hex(spotter);
      break;
    default:
      los_spotter_hex = los_target_hex = no_los_cell;
      redraw_hex(spotter);
      redraw_hex(target);
      if (los_mode > 0) los_mode = -los_mode;
      break;
  }
}

std::vector<std::int32_t> area_los_cells(std::int32_t spotter) {
  std::vector<std::int32_t> cells;
  if (!on_board(spotter)) return cells;
  const los_area_bounds b = los_area_rectangle(spotter, los_area_direction, los_area_radius);
  for (int row = b.first_row; row <= b.last_row; ++row) {
    for (int column = b.first_column; column <= b.last_column; ++column) {
      const std::int32_t cell = row * map_columns + column;
      int x = 0, y = 0;
      hex_to_view_point(cell, x, y);
      if (point_outside_view(x, y) || cell == spotter) continue;
      cells.push_back(cell);
    }
  }
  return cells;
}

void area_los_check() {
  const std::int32_t spotter = los_spotter_hex;
  // The canvas is view_canvas when there is one and the saved view's otherwise; with neither, the
  // checks still run but no marks are drawn.
  WCanvas* canvas = view_canvas ? view_canvas : saved_view_canvas.get();
  // Each cell's check is its own: they run on every core, and the marks are drawn after,
  // in the cells' order.
  const std::vector<std::int32_t> cells = area_los_cells(spotter);
  const std::vector<std::int32_t> seen =
      check_los_from(spotter, cells, los_spotter_height, los_target_height, los_area_threads);
  if (canvas) {
    for (std::size_t i = 0; i < cells.size(); ++i)
      draw_los_marker(cells[i], seen[i] == -1 ? los_mark_blocked : los_mark_visible, *canvas);
  }
  // check_los_from leaves the program's cells as the last check left them, so both picks are
  // cleared here.
  los_spotter_hex = los_target_hex = no_los_cell;
}

void los_reveal_all() {
  const int n = counted_piece_records();
  prog_bar progress;
  progress.create_form(main_window_owner());
  progress.label_1->set_text("Checking LOS between all pieces, please wait...");
  progress.bar->set_range(0, n);
  progress.bar->set_position(0);
  progress.bar->set_step(1);

  // First pass: the on-board pieces are listed once, and every player-owned one (owner below
  // owner_all_players) starts fully hidden.
  std::vector<int> on_board_pieces;
  for (int p = 0; p < n; ++p) {
    if (!board_piece(p)) continue;
    on_board_pieces.push_back(p);
    if (piece_owner(p) < owner_all_players) piece_array[static_cast<std::size_t>(p)].hidden = fully_hidden;
  }
  // Each on-board player-owned piece spots in turn, and the bar advances once per record to match
  // its range of n.
  for (int s = 0; s < n; ++s) {
    const int o = board_piece(s) ? piece_owner(s) : owner_all_players;
    if (o < owner_all_players) {
      const std::int32_t from = piece_array[static_cast<std::size_t>(s)].location;
      for (int t : on_board_pieces) {
        piece_struct& target = piece_array[static_cast<std::size_t>(t)];
        const int owner = piece_owner(t);
        // A target already revealed by an earlier spotter is skipped, so it costs no further
        // checks; so are unowned pieces, the spotter's own side and its allies.
        if (target.hidden != fully_hidden || owner >= owner_all_players || owner == o || players_allied(owner, o))
          continue;
        if (check_los(from, target.location, los_spotter_height, los_target_height, false, false) != -1)
          target.hidden = not_hidden;
      }
    }
    progress.bar->advance(1);
  }
  count_pieces_to_end_record();
  record_los_reveal();
  progress.close_window();
  // The checks above changed the program's cells, so both picks are cleared before the view is
  // drawn again.
  los_spotter_hex = los_target_hex = no_los_cell;
  draw_board_view();
}
