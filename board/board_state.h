#pragma once
// The board view's program-wide values, and the drawing operations the rest of the
// program calls.

#include "data/board_view_state.h"

// The view's values back to their start values, the view buffers and the kept ground
// released (board/board_render.cpp).
void reset_board_state();
// A new game: no piece drawn last, the scroll jumps 10, 6 and 2, one symbol per cell, the
// farthest zoom level from the first cell (board/view_reset.cpp).
void reset_board_for_new_game();
// The piece left the board: it goes from the pieces listed, the later ones moving up.
void forget_listed_piece(int piece);

// Redraws the whole board view (board/board_render.cpp; the view buffers and the
// region redraws are in board/board_render.h).
void draw_board_view();
