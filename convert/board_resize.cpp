#include "convert/board_resize.h"

#include <cstdint>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"

namespace {

enum class edge { top, bottom, left, right };

// One edge operation: a surviving cell at row r, column c moves to r + row_shift,
// c + column_shift on a board of new_columns by new_rows.
struct cell_move {
  std::int32_t old_columns, old_rows, new_columns, new_rows;
  std::int32_t row_shift, column_shift;

  bool on_old_board(std::int64_t cell) const { return cell >= 0 && cell < std::int64_t{old_columns} * old_rows; }
  // The cell's new index, or -1 when it was trimmed away (or was no cell of the board).
  std::int32_t operator()(std::int64_t cell) const {
    if (!on_old_board(cell)) return -1;
    const std::int64_t r = cell / old_columns + row_shift, c = cell % old_columns + column_shift;
    if (r < 0 || r >= new_rows || c < 0 || c >= new_columns) return -1;
    return static_cast<std::int32_t>(r * new_columns + c);
  }
};

// The list's entries on surviving cells, in their order with their new cells, and the
// list's end record behind them.
template <class Record>
void move_list(std::vector<Record>& list, const cell_move& move) {
  if (list.empty()) return;
  std::vector<Record> kept;
  Record end{};
  end.cell = cell_list_end;
  for (const Record& entry : list) {
    if (entry.cell == cell_list_end) {
      end = entry;
      break;
    }
    const std::int32_t cell = move(entry.cell);
    if (cell < 0) continue;
    kept.push_back(entry);
    kept.back().cell = cell;
  }
  kept.push_back(end);
  list = std::move(kept);
}

// A cell of the view or a player's record: its new index, cell 0 when it was trimmed.
void move_view_cell(std::int32_t& cell, const cell_move& move) { cell = std::max(move(cell), 0); }

// The view's top-left cell and each player's last viewed cell.
template <class Move>
void for_each_view_cell(Move move) {
  move(view_origin_hex);
  for (player_struct& player : player_array) {
    if (player.name[0] == 0) break;
    move(player.last_view_hex);
  }
}

void move_sections(edge side, int n, bool add, const cell_move& move) {
  // The bounds compare as unsigned numbers: a negative bound reads as a large one.
  const auto above = [](std::int32_t bound, std::int64_t limit) { return static_cast<std::uint32_t>(bound) > limit; };
  const auto trim_bound = [&](std::int32_t& bound) { bound = above(bound, n) ? bound - n : 0; };
  const auto cap = [&](std::int32_t& bound, std::int32_t most) {
    if (above(bound, most)) bound = most;
  };
  for (map_section_struct& s : map_section_array) {
    if (s.flags == 0) break;
    switch (side) {
      case edge::top:
        if (add) s.first_row += n, s.last_row += n;
        else trim_bound(s.first_row), trim_bound(s.last_row);
        break;
      case edge::left:
        if (add) s.first_column += n, s.last_column += n;
        else trim_bound(s.first_column), trim_bound(s.last_column);
        break;
      case edge::bottom:
        if (!add) cap(s.first_row, move.new_rows - 2), cap(s.last_row, move.new_rows - 1);
        break;
      case edge::right:
        if (!add) cap(s.first_column, move.new_columns - 2), cap(s.last_column, move.new_columns - 1);
        break;
    }
  }
}

void change_edge(edge side, int n, bool add) {
  if (n <= 0) return;
  const int signed_n = add ? n : -n;
  cell_move move{map_columns, map_rows, map_columns, map_rows, 0, 0};
  if (side == edge::top || side == edge::bottom) move.new_rows += signed_n;
  else move.new_columns += signed_n;
  if (side == edge::top) move.row_shift = signed_n;
  if (side == edge::left) move.column_shift = signed_n;
  if (move.new_rows <= 0 || move.new_columns <= 0) return;  // refused by check_board_size

  // New cells take the elevation the top-left cell had.
  hex_struct fresh{0, no_grid_symbol, hex_array.empty() ? 0 : hex_array[0].elevation, 0};
  std::vector<hex_struct> cells(static_cast<std::size_t>(move.new_columns) * static_cast<std::size_t>(move.new_rows), fresh);
  for (std::size_t cell = 0; cell < hex_array.size(); ++cell) {
    const std::int32_t to = move(static_cast<std::int64_t>(cell));
    if (to >= 0) cells[static_cast<std::size_t>(to)] = hex_array[cell];
  }
  hex_array = std::move(cells);

  move_list(placename_array, move);
  move_list(hexside_array, move);
  move_list(hexline_array, move);
  move_list(extra_terrain_array, move);
  hexside_count = static_cast<std::int32_t>(hexside_array.size());
  hexline_count = static_cast<std::int32_t>(hexline_array.size());
  move_sections(side, n, add, move);

  for (piece_struct& piece : piece_array) {
    if (is_end_record(piece)) break;
    if (in_a_pool(piece) || !move.on_old_board(piece.location)) continue;
    // A piece on a cell the board loses leaves the game.
    if (const std::int32_t to = move(piece.location); to >= 0) piece.location = to;
    else mark_piece_free(piece);
  }
  for_each_view_cell([&](std::int32_t& cell) { move_view_cell(cell, move); });

  map_columns = move.new_columns;
  map_rows = move.new_rows;
  hex_count = map_columns * map_rows;
  rebuild_hex_piece_counts();
}

}  // namespace

board_size_check check_board_size(const board_edges& e, int columns, int rows) {
  const std::int64_t width = std::int64_t{columns} + e.left + e.right, height = std::int64_t{rows} + e.top + e.bottom;
  if (width * height > max_hex_count) return board_size_check::too_many_cells;
  if (width < min_board_side) return board_size_check::too_narrow;
  if (height < min_board_side) return board_size_check::too_low;
  // The trims run before the additions: they must leave a cell to add to.
  const auto trimmed = [](int amount) { return amount < 0 ? -std::int64_t{amount} : 0; };
  if (trimmed(e.top) + trimmed(e.bottom) >= rows || trimmed(e.left) + trimmed(e.right) >= columns)
    return board_size_check::trimmed_away;
  return board_size_check::fits;
}

WString board_size_error_text(board_size_check check) {
  switch (check) {
    case board_size_check::too_many_cells:
      return "The new map size would exceed the 60,000 hex limit.  Please  \n\radjust the sizes and try again, or Cancel.";
    case board_size_check::too_narrow:
      return "The new map size would be less than 5 hexes wide.  Please  \n\radjust the sizes and try again, or Cancel.";
    case board_size_check::too_low:
      return "The new map size would be less than 5 hexes high.  Please  \n\radjust the sizes and try again, or Cancel.";
    case board_size_check::trimmed_away:
      return "The rows or columns to be trimmed would remove the whole map.  Please  \n\r"
             "adjust the sizes and try again, or Cancel.";
    case board_size_check::fits: break;
  }
  return {};
}

void trim_rows_at_top(int n) { change_edge(edge::top, n, false); }
void trim_rows_at_bottom(int n) { change_edge(edge::bottom, n, false); }
void trim_columns_at_left(int n) { change_edge(edge::left, n, false); }
void trim_columns_at_right(int n) { change_edge(edge::right, n, false); }
void add_rows_at_top(int n) { change_edge(edge::top, n, true); }
void add_rows_at_bottom(int n) { change_edge(edge::bottom, n, true); }
void add_columns_at_left(int n) { change_edge(edge::left, n, true); }
void add_columns_at_right(int n) { change_edge(edge::right, n, true); }

void resize_board(const board_edges& e) {
  // A view cell trimmed away goes to the top left of the board the whole change leaves,
  // not to where a later addition moves that step's top-left cell: the cells are kept
  // apart and placed once, with the whole change.
  std::vector<std::int32_t> view_cells;
  for_each_view_cell([&](std::int32_t& cell) { view_cells.push_back(cell); });
  const std::int32_t columns = map_columns, rows = map_rows;
  const auto trimmed = [](int amount) { return amount < 0 ? -amount : 0; };
  if (e.top < 0) trim_rows_at_top(-e.top);
  if (e.bottom < 0) trim_rows_at_bottom(-e.bottom);
  if (e.left < 0) trim_columns_at_left(-e.left);
  if (e.right < 0) trim_columns_at_right(-e.right);
  if (e.top > 0) add_rows_at_top(e.top);
  if (e.bottom > 0) add_rows_at_bottom(e.bottom);
  if (e.left > 0) add_columns_at_left(e.left);
  if (e.right > 0) add_columns_at_right(e.right);
  std::size_t next = 0;
  for_each_view_cell([&](std::int32_t& cell) {
    const std::int32_t was = view_cells[next++];
    cell = 0;
    if (was < 0 || was >= columns * rows) return;
    const int r = was / columns, c = was % columns;
    if (r < trimmed(e.top) || r >= rows - trimmed(e.bottom) || c < trimmed(e.left) || c >= columns - trimmed(e.right))
      return;
    cell = (r + e.top) * map_columns + c + e.left;
  });
  los_spotter_hex = -1;
  los_target_hex = -1;
}
