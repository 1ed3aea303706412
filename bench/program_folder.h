#pragma once
// What the benchmarks that open files share: a folder of their own as the program's folder,
// and the game in memory written there and opened as the program opens a chosen game.

#include <filesystem>
#include <string>

#include "platform/wfilepath.h"
#include "tests/support/symbol_fixture.h"

// Makes `folder` (created when missing) the program's folder and home, with the palette
// standard and the fixture symbol set written into it and loaded as the board's set. The
// set as written.
symbol_fixture make_program_folder(const std::filesystem::path& folder, const symbol_fixture_options& options = {});

// The board and the game in memory (its history too) written into `folder` as NAME.MAP and
// NAME.OPS, the game naming the board: the two paths. The board loses its overlays first,
// so that the open asks for none; the game is left as unchanged.
struct written_game {
  WFilePath game, board;
};
written_game write_game_files(const std::filesystem::path& folder, const std::string& name);

// Opens the game at `game` as the program opens a chosen game, with nothing of the game
// before it left to save: true when it opened.
bool open_game_file(const WFilePath& game);
