/*
 * Defines the board view's values and the three per-zoom cell outlines.
 */
#include "data/board_view_state.h"

board_state_values board_state;
std::array<cell_outline_struct, 3> cell_outline = {};
