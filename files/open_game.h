#pragma once
// Opening a saved game: from the choice of its file to a game in memory with its board,
// symbol set, card sets and info pages, its links repaired and reported.

#include <cstdint>

#include "platform/wfilepath.h"

// Set while the board or the card set of the game being opened had to be found anew:
// the game is saved again at once, with its new links.
extern std::uint8_t game_relinked;

// Opens the game game_to_open names (data/current_files.h).
// True when a game was opened; false when the user cancelled or it could not be loaded.
bool open_game();
// The newest saved game (.OPS) of the "Saved Games" folder beside the program, by its time
// to the nanosecond; of games written at the same time, the one highest among the recent
// games, else the first by name. Empty when there is none.
WFilePath find_newest_saved_game();
