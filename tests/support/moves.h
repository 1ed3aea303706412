#pragma once
// A move made as the program makes it at the end of a move: the pieces listed from entry 1
// of moving_pieces, the path's cells in move_path, finish_move, and both lists emptied.

#include <initializer_list>
#include <vector>

#include "data/game_data.h"
#include "play/play_services.h"

inline void finish_move_of(const std::vector<int>& pieces, const std::vector<int>& cells) {
  std::size_t i = 1;
  for (int p : pieces) moving_pieces[i++] = p;
  moving_pieces[i] = -1;
  std::size_t k = 1;
  for (int c : cells) move_path[k++] = c;
  move_path[k] = location_end;
  finish_move();
  moving_pieces[1] = -1;
  move_path[1] = location_end;
}

inline void finish_move_of(std::initializer_list<int> pieces, std::initializer_list<int> cells) {
  finish_move_of(std::vector<int>(pieces), std::vector<int>(cells));
}
