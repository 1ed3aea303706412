#pragma once
// Well-formed files of each kind, made by the program's own writers from the test
// fixtures, and well-formed action histories: the seeds the fuzzers start from, and the
// corpus CI replays.

#include <string>
#include <vector>

struct fuzz_seed {
  std::string target;  // "symbol_set", "board_file", "saved_game", "history", "sdx" or "base_map_list"
  std::string name;
  std::string bytes;
};

std::vector<fuzz_seed> make_fuzz_seeds();
