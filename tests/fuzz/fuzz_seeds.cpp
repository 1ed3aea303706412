#include "tests/fuzz/fuzz_seeds.h"

#include "data/board_data.h"
#include "data/game_data.h"
#include "files/board_file.h"
#include "data/current_files.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/symbol_set.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"

std::vector<fuzz_seed> make_fuzz_seeds() {
  std::vector<fuzz_seed> seeds;
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    symbol_fixture_options options;
    options.mask_encoding = encoding;
    options.write_strips = false;
    if (auto bytes = encode_symbol_set_file(make_fixture_symbol_set(options), encoding, 1))
      seeds.push_back({"symbol_set", "seed-" + std::to_string(encoding), *bytes});
  }

  symbol_set_path = WFilePath("TESTSYM.SET");
  make_test_board();
  seeds.push_back({"board_file", "seed-12x10", board_file_bytes(current_board())});

  map_file_path = WFilePath("TESTMAP.MAP");
  make_test_game();
  seeds.push_back({"saved_game", "seed-small", game_file_bytes(current_game())});

  free_game_data();
  free_board_data();
  return seeds;
}
