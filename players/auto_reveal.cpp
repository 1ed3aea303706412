#include "players/auto_reveal.h"

#include <algorithm>
#include <vector>

#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "players/los_check.h"
#include "players/players_services.h"
#include "ui/main_window_owner.h"
#include "ui/prog_bar.h"

namespace {

piece_struct& piece_of(int p) { return piece_array[static_cast<std::size_t>(p)]; }

int reveal_range_of(int player) {
  if (player < 0 || player >= static_cast<int>(player_array.size())) return 0;
  return player_array[static_cast<std::size_t>(player)].reveal_range;
}

// Allies neither reveal each other nor are revealed by each other.
bool enemies(int spotter_owner, int other_owner) {
  return other_owner != spotter_owner && !players_allied(other_owner, spotter_owner);
}

// The cells of revealed pieces, each once, to redraw after a pass.
class cells_to_redraw {
 public:
  void add(std::int32_t cell) {
    if (std::find(cells_.begin(), cells_.end(), cell) == cells_.end()) cells_.push_back(cell);
  }
  void redraw() {
    for (std::int32_t cell : cells_) redraw_hex(cell);
    cells_.clear();
  }

 private:
  std::vector<std::int32_t> cells_;
};

// One pass's reveals: the pieces and their owners, without a limit; the history takes
// them 255 to a record.
struct reveal_list {
  std::vector<int> owners, pieces;
  void add(int owner, int piece) {
    owners.push_back(owner);
    pieces.push_back(piece);
  }
  int record(int player) const {
    if (pieces.empty()) return 0;
    return record_move_reveals(code_move_reveals, player, static_cast<int>(pieces.size()), owners, pieces);
  }
};

}  // namespace

int in_reveal_square(int min_column, int max_column, int min_row, int max_row, int target_column, int target_row,
                     int spotter_column, int spotter_row) {
  auto is = [&](int column, int row) { return target_column == column && target_row == row; };
  switch (grid_type) {
    case grid_hex_columns:
      if (spotter_column % 2 != 0) return is(min_column, min_row) || is(max_column, min_row) ? 0 : 1;
      return is(min_column, max_row) || is(max_column, max_row) ? 0 : 1;
    case grid_hex_rows:
      if (spotter_row % 2 != 0) return is(min_column, min_row) || is(min_column, max_row) ? 0 : 1;
      return is(max_column, min_row) || is(max_column, max_row) ? 0 : 1;
    default: return 1;
  }
}

bool in_reveal_range(std::int32_t spotter_cell, std::int32_t target_cell, int range) {
  if (map_columns <= 0 || map_rows <= 0) return false;
  const int sc = spotter_cell % map_columns, sr = spotter_cell / map_columns;
  const int tc = target_cell % map_columns, tr = target_cell / map_columns;
  const int min_column = std::max(sc - range, 0), max_column = std::min(sc + range, map_columns - 1);
  const int min_row = std::max(sr - range, 0), max_row = std::min(sr + range, map_rows - 1);
  if (tc < min_column || tc > max_column || tr < min_row || tr > max_row) return false;
  // The corners cut off are those of the whole square: at the board's edge the corners of
  // the clamped square are true neighbours (the cell straight below a spotter in the top
  // row's even column, for one), and they stay in range.
  return range == 0 || in_reveal_square(sc - range, sc + range, sr - range, sr + range, tc, tr, sc, sr) == 1;
}

bool board_piece(int p) {
  if (!in_piece_array(p)) return false;
  const piece_struct& piece = piece_of(p);
  return on_a_cell(piece) && !is_card(piece);
}

int piece_owner(int p) {
  const class_struct* c = class_of_piece(p);
  return c ? c->owner : owner_all_players;
}

void run_range_auto_reveal() {
  const int n = counted_piece_records();
  std::vector<int> on_board;
  for (int p = 0; p < n; ++p) {
    if (!board_piece(p)) continue;
    on_board.push_back(p);
    if (piece_owner(p) < owner_all_players) piece_of(p).hidden = fully_hidden;
  }
  if (on_board.empty()) return;

  prog_bar progress;
  progress.create_form(main_window_owner());
  progress.set_text("Auto-Reveal Progress");
  progress.label_1->set_text("Revealing on-board pieces, please wait...");
  progress.bar->set_range(0, static_cast<int>(on_board.size()) + 7);
  progress.bar->set_position(0);
  for (int s = 0; s < n; ++s) {
    const int o = board_piece(s) ? piece_owner(s) : owner_all_players;
    if (o < owner_all_players) {
      const int range = reveal_range_of(o);
      const std::int32_t cell = piece_of(s).location;
      for (int t : on_board) {
        piece_struct& target = piece_of(t);
        const int owner = piece_owner(t);
        if (t == s || target.hidden == not_hidden || owner >= owner_all_players || !enemies(o, owner)) continue;
        if (in_reveal_range(cell, target.location, range)) target.hidden = not_hidden;
      }
    }
    progress.bar->advance(1);
  }
  progress.close_window();
  count_pieces_to_end_record();
  record_range_reveal();
  draw_board_view();
}

move_reveal_result auto_reveal_after_move(int piece, int cell, bool redraw) {
  move_reveal_result result;
  if (!reveal_when_moving_range && !reveal_when_moving_los) return result;
  if (!in_piece_array(piece) || !on_board(cell)) return result;
  if (piece_of(piece).value_kinds[0] == card_value_kind) return result;
  const int o = piece_owner(piece);
  if (o >= owner_all_players) return result;
  const int n = counted_piece_records();
  // An enemy of the moving piece's owner that may spot or be spotted.
  auto enemy_piece = [&](int p) {
    if (p == piece || !board_piece(p)) return false;
    const int owner = piece_owner(p);
    return owner < owner_all_players && enemies(o, owner);
  };
  cells_to_redraw cells;
  // Reveals, under one record, the hidden enemy pieces the moving piece sees from its cell.
  auto reveal_seen = [&](auto sees) {
    reveal_list found;
    for (int t = 0; t < n; ++t) {
      piece_struct& target = piece_of(t);
      if (target.hidden == not_hidden || !enemy_piece(t) || !sees(target.location)) continue;
      found.add(piece_owner(t), t);
      target.hidden = not_hidden;
      if (redraw) cells.add(target.location);
    }
    result.records += found.record(o);
    result.revealed += static_cast<int>(found.pieces.size());
    if (redraw) cells.redraw();
  };
  // The moving piece is revealed when an enemy piece sees its new cell.
  auto reveal_if_seen = [&](auto sees_cell) {
    for (int p = 0; p < n; ++p) {
      if (!enemy_piece(p) || !sees_cell(p)) continue;
      piece_of(piece).hidden = not_hidden;
      return;
    }
  };

  if (reveal_when_moving_range) {
    const int range = reveal_range_of(o);
    reveal_seen([&](std::int32_t at) { return in_reveal_range(cell, at, range); });
    reveal_if_seen([&](int p) { return in_reveal_range(piece_of(p).location, cell, reveal_range_of(piece_owner(p))); });
  }

  if (reveal_when_moving_los) {
    // The checks leave their cells in los_spotter_hex and los_target_hex; the cells the
    // user picked stay, so that a check started later does not run against a moved piece's.
    const std::int32_t picked_spotter = los_spotter_hex, picked_target = los_target_hex;
    reveal_seen([&](std::int32_t at) {
      return check_los(cell, at, los_spotter_height, los_target_height, false, false) != -1;
    });
    if (piece_of(piece).hidden != not_hidden) {
      reveal_if_seen([&](int p) {
        return check_los(piece_of(p).location, cell, los_spotter_height, los_target_height, false, false) != -1;
      });
    }
    los_spotter_hex = picked_spotter;
    los_target_hex = picked_target;
  }
  return result;
}
