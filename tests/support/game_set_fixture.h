#pragma once
// A game set on disk for the tests that open games: the fixture symbol set beside the
// program, the test board "TESTMAP.MAP" in a folder, and the fixture game on it under one
// or more names. Nothing of it stays in memory.

#include <filesystem>
#include <functional>
#include <vector>

#include "files/saved_game.h"
#include "platform/wfilepath.h"

// A path as the program names it.
WFilePath path_of(const std::filesystem::path& p);

struct game_set_options {
  std::filesystem::path program_folder;  // the symbol set goes here
  std::filesystem::path board_folder;    // TESTMAP.MAP goes here
  std::vector<std::filesystem::path> games;
  WFilePath named_board;  // the board the games name; empty: the board just written
  std::function<void(saved_game_contents&)> change;  // applied to the game before it is written
};

// Writes the set; the number of pieces the game holds.
int write_game_set(const game_set_options& options);
