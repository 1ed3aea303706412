// fuzz-replay READER PATH...: runs one file reader (or the history's walker) over
// files (a folder: every file in it but hidden ones), as its fuzz target does, without the
// fuzzer: a crash or an overrun a fuzzer found can be replayed (and debugged) with the
// ordinary build. It links the model library alone, so it also shows
// that the readers need nothing of the windows. --help prints the usage, with the readers.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/tools/replay_files.h"
#include "tests/tools/tool_usage.h"

int main(int argc, char** argv) {
  std::string usage = "usage: fuzz-replay READER FILE...   (a folder: its files)\n       the readers:";
  for (const fuzz_reader& r : fuzz_readers()) usage += std::string(" ") + r.name;
  usage += "\n";
  if (tool_help_asked(argc, argv)) return tool_usage(usage.c_str(), true);
  if (argc < 2 || tool_dash_argument(argc, argv, 1)) return tool_usage(usage.c_str(), false);
  void (*reader)(std::string_view) = nullptr;
  for (const fuzz_reader& r : fuzz_readers())
    if (std::strcmp(argv[1], r.name) == 0) reader = r.run;
  if (!reader) {
    std::fprintf(stderr, "fuzz-replay: no reader named %s\n", argv[1]);
    return tool_usage(usage.c_str(), false);
  }
  const std::vector<std::filesystem::path> files = replay_files(argc, argv, 2);
  for (const std::filesystem::path& file : files) {
    const std::optional<std::string> bytes = replay_bytes(file);
    if (!bytes) {
      std::fprintf(stderr, "fuzz-replay: cannot read %s\n", file.c_str());
      return 1;
    }
    reader(*bytes);
  }
  std::printf("fuzz-replay: %zu file(s) read by the %s reader\n", files.size(), argv[1]);
  return 0;
}
