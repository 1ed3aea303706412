#pragma once
// The reset of everything the game's data holds in memory.

// Every value of data/ back to its start value, as the program begins: no game, board
// or symbol set loaded, no files named, the preferences at their start values.
void reset_data_state();
