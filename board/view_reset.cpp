// What a new game and a piece gone from the board mean for the board view's values.
#include <algorithm>

#include "board/board_state.h"

void reset_board_for_new_game() {
  drawn_pieces.fill({-1, 0, 0, 0});
  scroll_jump_by_zoom[0] = 10;
  scroll_jump_by_zoom[1] = 6;
  scroll_jump_by_zoom[2] = 2;
  max_symbols_in_hex = 1;
  zoom_level = 0;
  view_origin_hex = 0;
}

void forget_listed_piece(int p) {
  auto listed = std::find(listed_pieces.begin(), listed_pieces.end(), p);
  if (listed != listed_pieces.end()) {
    std::move(listed + 1, listed_pieces.end(), listed);
    listed_pieces.back() = -1;
  }
}
