#pragma once
// The reset of everything the game's data holds in memory.

// Every value of data/ back to its start value, as the program begins: no game, board
// or symbol set loaded, no files named, the preferences at their start values.
void reset_data_state();

// Lets the open game go: its symbol set, its board's lists and its records released, and
// the rooms above told through their hooks (data/record_hooks.h). What follows (an empty
// game, the view cleared, saving refused) is for the caller to say.
void let_open_game_go();
