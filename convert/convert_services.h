#pragma once
// Conversion of version-1 files, imports and board resizing, as the rest of the program
// uses them.

#include "convert/adjust_map_size_form.h"
#include "convert/import_form.h"
#include "convert/import_from_another_game_form.h"

// Converts the version-1 game of game_file_path (the opener has loaded its board), asks
// its new name, keeps the old file as "(Conv)" and saves the game; true when saved.
bool convert_v1_game();
// Converts the version-1 board of map_file_path (or one picked, without file_picked), asks
// its name, saves it and relinks the version-1 games beside it; true when saved.
bool convert_v1_board();
// Converts the version-1 set of symbol_set_path with its .TER and .SYM, writes the new set
// and its nine strips, and relinks the version-1 boards beside it; true when written.
bool convert_v1_symbol_set();
