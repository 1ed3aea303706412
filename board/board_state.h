#pragma once
// The board view's program-wide values, and the drawing operations the rest of the
// program calls.

#include "data/board_view_state.h"

// The view's values back to their start values, the view buffers and the kept ground
// released (board/board_render.cpp).
void reset_board_state();

// Redraws the whole board view (board/board_render.cpp; the view buffers and the
// region redraws are in board/board_render.h).
void draw_board_view();
