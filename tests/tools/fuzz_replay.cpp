// fuzz-replay READER PATH...: runs one file reader (or the history's walker) over
// files (a folder: every file in it but hidden ones), as its fuzz target does, without the
// fuzzer: a crash or an overrun a fuzzer found can be replayed (and debugged) with the
// ordinary build. It links the model library alone, so it also shows
// that the readers need nothing of the windows.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_targets.h"
#include "tests/tools/replay_files.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fuzz-replay symbol_set|board_file|saved_game|history|sdx|base_map_list|\n"
                 "                   recent_games|default_folders|preferences|card_set|info_page_index|class_text|other_game|\n"
                 "                   v1_game|v1_board|v1_symbol_set FILE...\n");
    return 2;
  }
  void (*reader)(std::string_view) = nullptr;
  if (std::strcmp(argv[1], "symbol_set") == 0) reader = fuzz_symbol_set;
  else if (std::strcmp(argv[1], "board_file") == 0) reader = fuzz_board_file;
  else if (std::strcmp(argv[1], "saved_game") == 0) reader = fuzz_saved_game;
  else if (std::strcmp(argv[1], "history") == 0) reader = fuzz_history;
  else if (std::strcmp(argv[1], "sdx") == 0) reader = fuzz_sdx;
  else if (std::strcmp(argv[1], "base_map_list") == 0) reader = fuzz_base_map_list;
  else if (std::strcmp(argv[1], "recent_games") == 0) reader = fuzz_recent_games;
  else if (std::strcmp(argv[1], "default_folders") == 0) reader = fuzz_default_folders;
  else if (std::strcmp(argv[1], "preferences") == 0) reader = fuzz_preferences;
  else if (std::strcmp(argv[1], "card_set") == 0) reader = fuzz_card_set;
  else if (std::strcmp(argv[1], "info_page_index") == 0) reader = fuzz_info_page_index;
  else if (std::strcmp(argv[1], "class_text") == 0) reader = fuzz_class_text;
  else if (std::strcmp(argv[1], "other_game") == 0) reader = fuzz_other_game;
  else if (std::strcmp(argv[1], "v1_game") == 0) reader = fuzz_v1_game;
  else if (std::strcmp(argv[1], "v1_board") == 0) reader = fuzz_v1_board;
  else if (std::strcmp(argv[1], "v1_symbol_set") == 0) reader = fuzz_v1_symbol_set;
  if (!reader) {
    std::fprintf(stderr, "fuzz-replay: no reader named %s\n", argv[1]);
    return 2;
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
