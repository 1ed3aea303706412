#pragma once
// Between the saved game and the program's globals.

#include <cstdint>

#include "files/saved_game.h"
#include "platform/wfilepath.h"

// The game in memory as the writer stores it: free piece records left out where the
// history's numbering does not cover them (so later pieces close up without gaps, and
// every piece the history names keeps its index), passwords scrambled, the board named by
// converted_board_path while the board in memory was converted from a version-1 board.
saved_game_contents current_game();
// The same, its large arrays moved out of memory rather than copied, for a caller that
// releases the game next (what is left in memory is fit only to be released).
saved_game_contents take_current_game();

// Replaces the game in memory by the blocks of `game` that were read (reset_game_data
// first, so the rest is as a new game has it): passwords unscrambled, the alliance
// matrix made for the players, the line-of-sight defaults when the file had none.
void install_game(saved_game_contents&& game);

// The number of player records read, the end record included.
extern std::int32_t player_record_count;
// map_file_path as it stood right after the board loaded; the game names this board
// while the board in memory was converted from a version-1 board.
extern WFilePath converted_board_path;
