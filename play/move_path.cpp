// Moving pieces along a path of clicked cells: a step per click, its undo, and the move
// itself when the user is done.
//
// One move, from the click to the record and back through undo:
//
//  1. A click on a cell lists its pieces; those marked and sent moving go into
//     `moving_pieces` from entry 1 (entry 0 is not used), the list ended by -1.
//  2. Each click on a cell of the path (add_move_path_step) writes the cell into
//     `move_path`, again from entry 1, the list ended by move_path_end, at most most_move_steps
//     steps. Where pieces may be hidden, every step runs auto-reveal at once, which may
//     write reveal records (code 11) into the history before the move itself is recorded;
//     path_reveal_count counts them. Undo of a step (undo_move_step) takes the last cell
//     off the path, unless the path has revealed pieces.
//  3. OK or a right click (finish_move) records the move while the pieces still stand at
//     their origin: record_move (history/play_records.cpp) writes a record of code 0 whose
//     fields are named in data/history_records.h (records::move): the lowest hidden state,
//     the counts of pieces and steps, the origin, then each piece with its class and the
//     class's symbol, then each cell of the path, the last the destination. It moves the
//     reveal records of step 2 behind the move, so that they follow what made them. Every
//     number there is two base-250 digits, n / 250 then n % 250 (63000 is 252, 0), so no
//     digit reaches 253 or 254, the record mark and the end mark. Then the pieces go to
//     the destination and are marked moved.
//  4. Undo of the last action (history/undo.cpp) walks the history to its last record. A
//     move whose reveals follow it ends with a code-11 record and is refused; a move alone
//     puts each piece it lists back on the origin, gives back the moved marks that earlier
//     moves gave, and cuts the record off: the history ends at its mark again, byte for
//     byte as it stood before the move. Replay (history/replay_render.cpp) reads the same
//     fields to show the move again.
#include "play/move_path.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "board/cell_pieces.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "history/recorders.h"
#include "play/play_services.h"
#include "ui/game_sounds.h"
#include "ui/message_boxes.h"

namespace {

constexpr std::uint8_t path_revealed = 1;  // bit of path_reveal_flags

// The pieces of moving_pieces, from entry 1 up to its end mark or the end of the list.
int moving_piece_count() {
  int n = 0;
  while (static_cast<std::size_t>(n) + 1 < moving_pieces.size() && moving_pieces[static_cast<std::size_t>(n) + 1] != -1)
    ++n;
  return n;
}

// Auto-reveal runs only in a game where some player plays with hidden pieces.
bool hidden_pieces_in_use() {
  for (const player_struct& player : player_array) {
    if (player.name[0] == 0) break;  // the end of the players
    if (player.flags & player_uses_hidden) return true;
  }
  return false;
}

}  // namespace

int move_path_steps() {
  int s = 0;
  while (s < most_move_steps && move_path[static_cast<std::size_t>(s) + 1] != move_path_end) ++s;
  return s;
}

void count_move_reveals(const move_reveal_result& found) {
  if (found.revealed == 0) return;
  path_reveal_flags |= path_revealed;
  path_reveal_count += found.records;
}

void add_move_path_step(int cell) {
  if (!has_piece_count(cell)) return;
  const int s = move_path_steps();
  // The list has room for a fixed number of steps: a click beyond them adds nothing.
  if (s == most_move_steps) return;
  move_path[static_cast<std::size_t>(s) + 1] = cell;
  move_path[static_cast<std::size_t>(s) + 2] = move_path_end;
  if (s == 0) {
    path_reveal_count = 0;
    path_reveal_flags = 0;
  }
  redraw_hex(cell);
  play_move_sound();
  if (!hidden_pieces_in_use()) return;
  const int n = moving_piece_count();
  for (int i = 1; i <= n; ++i)
    count_move_reveals(auto_reveal_after_move(moving_pieces[static_cast<std::size_t>(i)], cell, true));
}

void undo_move_step() {
  const int s = move_path_steps();
  if (s == 0) return;
  // What the path revealed cannot be hidden again, so the path that led there stays.
  if (path_reveal_flags & path_revealed) {
    show_error_box("Undo Command Error",
                   "This movement path has revealed enemy pieces. None of the steps may be undone.");
    return;
  }
  const std::int32_t cell = move_path[static_cast<std::size_t>(s)];
  move_path[static_cast<std::size_t>(s)] = move_path_end;
  redraw_hex(cell);
}

void finish_move() {
  const int n = moving_piece_count();
  const int s = move_path_steps();
  if (n == 0 || s == 0) return;
  const piece_struct* first = piece_record(moving_pieces[1]);
  if (!first) return;
  // Recorded while the pieces still stand at their origin.
  record_move(path_reveal_count);

  const std::int32_t origin = first->location;
  const std::int32_t destination = move_path[static_cast<std::size_t>(s)];
  for (int i = 1; i <= n; ++i) {
    piece_struct* piece = piece_record(moving_pieces[static_cast<std::size_t>(i)]);
    // A piece held in a pool stands on no cell: nothing to move.
    if (!piece || in_a_pool(*piece)) continue;
    lower_hex_piece_count(piece->location);
    raise_hex_piece_count(destination);
    piece->location = destination;
    piece->flags |= flag_moved;
  }

  // The cells are drawn with both lists looking empty (the path without its start too),
  // so that they show the pieces where they now stand without the marks of the move; the
  // lists are the main window's to end.
  const std::int32_t first_mover = moving_pieces[1];
  const auto path = move_path;
  moving_pieces[1] = -1;
  move_path[0] = move_path_end;
  move_path[1] = move_path_end;
  redraw_hex(origin);
  play_move_done_sound();
  for (int k = 1; k <= s; ++k) redraw_hex(path[static_cast<std::size_t>(k)]);
  move_path = path;
  moving_pieces[1] = first_mover;

  show_cell_info(destination);
}
