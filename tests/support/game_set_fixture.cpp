/*
 * Writes a whole game set to disk from the fixtures and then clears what it built in memory.
 * write_game_set writes the symbol set, builds a test board sized to that set's terrain symbols
 * and saves it, builds the fixture game to match the board and symbols, and writes it under each
 * requested name before resetting board, game and symbol state.
 */
#include "tests/support/game_set_fixture.h"

#include <fstream>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "files/saved_game_bridge.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

WFilePath path_of(const std::filesystem::path& p) { return WFilePath::from_native(p.string()); }

int write_game_set(const game_set_options& options) {
  symbol_fixture symbols = write_symbol_fixture(options.program_folder);
  symbol_set_path = symbols.set_path;
  test_board_options board;
  board.terrain_symbol_count = static_cast<int>(symbols.set.terrain.size());
  make_test_board(board);
  std::filesystem::create_directories(options.board_folder);
  const std::filesystem::path board_file = options.board_folder / "TESTMAP.MAP";
  std::ofstream(board_file, std::ios::binary) << board_file_bytes(current_board());
  test_game_options game_options;
  game_options.terrain_count = board.terrain_symbol_count;
  game_options.unit_symbol_count = static_cast<int>(symbols.set.units.size());
  // The game gets exactly the board's cells, so every piece location wraps onto this board.
  game_options.hex_count = board.columns * board.rows;
  make_test_game(game_options);
  saved_game_contents game = current_game();
  game.board_path = (options.named_board.empty() ? path_of(board_file) : options.named_board).text();
  if (options.change) options.change(game);
  for (const std::filesystem::path& name : options.games) {
    std::filesystem::create_directories(name.parent_path());
    std::ofstream(name, std::ios::binary) << game_file_bytes(game);
  }
  // piece_count is read before reset_game_data clears it.
  const int pieces = piece_count;
  reset_board_data();
  reset_game_data();
  loaded_symbol_set = symbol_set_state{};
  game_changed = 0;
  return pieces;
}
