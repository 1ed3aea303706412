// fuzz-replay READER PATH...: runs one file reader (or the history's walker) over
// files (a folder: every file in it but hidden ones), as its fuzz target does, without the
// fuzzer: a crash or an overrun a fuzzer found can be replayed (and debugged) with the
// ordinary build. It links the model library alone, so it also shows
// that the readers need nothing of the windows. --help prints the usage, with the readers.
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/tools/replay_files.h"

int main(int argc, char** argv) {
  int status = 0;
  const fuzz_reader* reader = replay_target("fuzz-replay", "reader", fuzz_readers(), argc, argv, status);
  if (!reader) return status;
  const std::vector<std::filesystem::path> files = replay_files(argc, argv, 2);
  if (!replay_each_file("fuzz-replay", files, reader->run)) return 1;
  std::printf("fuzz-replay: %zu file(s) read by the %s reader\n", files.size(), argv[1]);
  return 0;
}
