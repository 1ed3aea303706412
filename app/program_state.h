#pragma once
// One reset of the whole program's state.

// Every subsystem's values back to their start values, as the program begins: the
// windows that belong to a game (info pages, decks, hands) are closed, no game, board or
// symbol set is loaded and the preferences are at their start values. The main window
// itself is left alone.
void reset_program_state();
