// make-fixtures: writes the test game set into a folder, made by the program's own
// writers, so anyone can open it or look at its files.
//
//   make-fixtures DIR            the small set: TESTSYM.SET with its strips, TESTMAP.MAP
//                                (12 by 10 cells, base-map list), TESTGAME.OPS
//   make-fixtures --largest DIR  the largest game the program allows (a 200 by 200 board,
//                                30,000 classes, 32,000 pieces), for the benchmarks
//   make-fixtures --seeds DIR    the fuzzers' seed corpus, one folder per reader
//   make-fixtures --help         the usage; writes nothing
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/room_hooks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "tests/fuzz/fuzz_seeds.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/tools/tool_usage.h"

namespace {

constexpr const char* usage =
    "usage: make-fixtures DIR            writes the small test game set into DIR\n"
    "       make-fixtures --largest DIR  writes the largest game the program allows into DIR\n"
    "       make-fixtures --seeds DIR    writes the fuzzers' seeds into DIR, a folder per target\n";

bool save(const std::filesystem::path& file, const std::string& bytes) {
  if (save_file_safely(WFilePath(file.string()), bytes)) return true;
  std::fprintf(stderr, "make-fixtures: cannot write %s\n", file.c_str());
  return false;
}

int write_game_set(const std::filesystem::path& folder, bool largest) {
  std::filesystem::create_directories(folder);
  symbol_fixture symbols = write_symbol_fixture(folder);
  if (symbols.set_path.empty()) {
    std::fprintf(stderr, "make-fixtures: cannot write the symbol set into %s\n", folder.c_str());
    return 1;
  }

  symbol_set_path = symbols.set_path;
  test_board_options board_options;
  test_game_options game_options;
  if (largest) {
    board_options.columns = board_options.rows = 200;
    game_options = largest_test_game_options();
  }
  board_options.terrain_symbol_count = static_cast<int>(symbols.set.terrain.size());
  game_options.terrain_count = board_options.terrain_symbol_count;
  game_options.unit_symbol_count = static_cast<int>(symbols.set.units.size());
  game_options.hex_count = board_options.columns * board_options.rows;

  make_test_board(board_options);
  map_file_path = WFilePath((folder / "TESTMAP.MAP").string());
  if (!save(folder / "TESTMAP.MAP", board_file_bytes(current_board()))) return 1;
  if (!write_base_map_list()) std::fprintf(stderr, "make-fixtures: no base-map list written\n");

  make_test_game(game_options);
  game_file_path = WFilePath((folder / "TESTGAME.OPS").string());
  if (!save(folder / "TESTGAME.OPS", game_file_bytes(current_game()))) return 1;
  std::printf("make-fixtures: wrote %s\n", folder.c_str());
  return 0;
}

int write_seeds(const std::filesystem::path& folder) {
  for (const fuzz_seed& seed : make_fuzz_seeds()) {
    std::filesystem::create_directories(folder / seed.target);
    if (!save(folder / seed.target / seed.name, seed.bytes)) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (tool_help_asked(argc, argv)) return tool_usage(usage, true);
  const std::string mode = argc == 3 ? argv[1] : "";
  const bool known_mode = mode == "--largest" || mode == "--seeds";
  if (!(argc == 2 || (argc == 3 && known_mode)) || tool_dash_argument(argc, argv, argc - 1))
    return tool_usage(usage, false);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  install_room_hooks();  // what the game's records ask of the rooms above them
  if (mode == "--seeds") return write_seeds(argv[2]);
  return write_game_set(argv[argc - 1], mode == "--largest");
}
