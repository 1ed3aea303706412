#pragma once
// One reset of the whole program's state.

// Every subsystem's values back to their start values, as the program begins: the
// windows that belong to a game (info pages, decks, hands) are closed, no game, board or
// symbol set is loaded and the preferences are at their start values. The main window
// itself is left alone.
void reset_program_state();

// What the release of a game means for the rooms above the records, once free_game_data
// has emptied them: the history goes, the info-page and new-game help windows close.
void free_game_in_rooms();
// What a new game means for the rooms above the records, once reset_game_data has made
// the empty records: the board view, the plays under way, the history, the cards and the
// info pages start afresh, in that order.
void reset_game_in_rooms();
