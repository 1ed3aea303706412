#pragma once
// A complete small game in memory, for tests, the demo game and the fixture maker: two
// players, classes of every value kind (one free slot among them), pieces on the board,
// hidden and in a force pool, two force pools, stack definitions, facing sets, flip
// definitions, status dots, turn names, line-of-sight values, an alliance matrix and a
// short action history. The board and the symbol set are not part of it.

#include <string>

struct test_game_options {
  int hex_count = 120;        // the board's cells (12 by 10); every piece stands below it
  int terrain_count = 6;      // line-of-sight records, one per terrain symbol of the set
  int unit_symbol_count = 8;  // the piece symbols the classes and stacks may show
  int extra_classes = 0;      // classes added behind the fixture's own, up to the limit
  int extra_pieces = 0;       // pieces added on the board, up to the limit
};

// The largest game the program allows: 30,000 class records and 32,000 pieces on a
// 200 by 200 board.
test_game_options largest_test_game_options();

// Replaces the game data (reset_game_data first) with the fixture game. game_changed is
// set, as for any game not saved yet.
void make_test_game(const test_game_options& options = {});

// Every record and value a saved game keeps, field by field, one line each: two games
// with equal dumps hold the same records. game_changed is left out.
std::string game_record_dump();

// The game in memory saved as a saved game's bytes and read back in its place, as opening
// the saved file reads it, with the cells' piece counts made again; false, and the game
// left as it was, when the bytes do not read.
bool reopen_saved_game();
