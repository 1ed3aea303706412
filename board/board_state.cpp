/*
 * Defines the one board_state_values object holding the board view's program-wide values.
 */
#include "board/board_state.h"

board_state_values board_state;
