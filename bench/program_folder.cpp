/*
 * Points the program at a benchmark's own folder and moves the game in memory through it.
 * make_program_folder sets the home variable, the program folder, the palette and the loaded
 * symbol set. write_game_files saves the board and the game as files there, and open_game_file
 * opens a saved game through the program's usual open.
 */
#include "bench/program_folder.h"

#include <cstdlib>
#include <fstream>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "files/open_game.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "platform/files.h"

symbol_fixture make_program_folder(const std::filesystem::path& folder, const symbol_fixture_options& options) {
  std::filesystem::create_directories(folder);
  // The final 1 replaces any home already set in the environment.
  setenv("VEXILLO_HOME", folder.c_str(), 1);
  wfile::set_program_folder(WFilePath::from_native(folder.string()));
  set_standard_palette();
  symbol_fixture symbols = write_symbol_fixture(folder, options);
  // Both the path and the set are stored, so later writes and opens find this set.
  symbol_set_path = symbols.set_path;
  loaded_symbol_set = symbols.set;
  return symbols;
}

written_game write_game_files(const std::filesystem::path& folder, const std::string& name) {
  written_game written{WFilePath((folder / (name + ".OPS")).string()), WFilePath((folder / (name + ".MAP")).string())};
  base_map_array.clear();  // no overlays: nothing for the open to ask for
  std::ofstream(folder / (name + ".MAP"), std::ios::binary) << board_file_bytes(current_board());
  saved_game_contents contents = current_game();
  // The game file names the board by the path written just above, so the open loads that board.
  contents.board_path = written.board.text();
  std::ofstream(folder / (name + ".OPS"), std::ios::binary) << game_file_bytes(contents);
  // Marks the game as unchanged after writing, so no save question follows.
  game_changed = 0;
  return written;
}

bool open_game_file(const WFilePath& game) {
  game_file_path = game;
  game_to_open = open_game_file_path;
  game_changed = 0;  // no question to save what a benchmark run before left
  return open_game();
}
