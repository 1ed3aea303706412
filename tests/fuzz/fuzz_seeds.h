#pragma once
// Well-formed files of each kind, made by the program's own writers from the test
// fixtures, and well-formed action histories: the seeds the fuzzers start from, and the
// corpus CI replays.

#include <string>
#include <vector>

struct fuzz_seed {
  std::string target;  // the fuzz target's name, as the lists of fuzz targets in CMakeLists.txt give it
  std::string name;
  std::string bytes;
};

std::vector<fuzz_seed> make_fuzz_seeds();

// The seeds, made once for the whole program.
inline const std::vector<fuzz_seed>& fuzz_seeds() {
  static const std::vector<fuzz_seed> made = make_fuzz_seeds();
  return made;
}
