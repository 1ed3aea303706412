// fuzz-replay-install TARGET PATH...: runs the fuzz target that installs and draws a board
// file or a saved game (board_install, game_install), or plays and undoes a history
// (history_play), over files (a folder: every file in it but hidden ones), without the
// fuzzer, so that an input a fuzzer found can be replayed and debugged with the ordinary
// build. Unlike fuzz-replay it links the whole program: the drawing needs the layer's
// windows. Tells what the target did with the files: how many were installed and drawn,
// or how many histories walked whole, were played through and had records undone.
// --help prints the usage, with the targets.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/install_targets.h"
#include "tests/tools/replay_files.h"
#include "tests/tools/tool_usage.h"

int main(int argc, char** argv) {
  std::string usage = "usage: fuzz-replay-install TARGET FILE...   (a folder: its files)\n       the targets:";
  for (const fuzz_install_target& t : fuzz_install_targets()) usage += std::string(" ") + t.name;
  usage += "\n";
  if (tool_help_asked(argc, argv)) return tool_usage(usage.c_str(), true);
  if (argc < 2 || tool_dash_argument(argc, argv, 1)) return tool_usage(usage.c_str(), false);
  install_run (*target)(std::string_view) = nullptr;
  for (const fuzz_install_target& t : fuzz_install_targets())
    if (std::strcmp(argv[1], t.name) == 0) target = t.run;
  if (!target) {
    std::fprintf(stderr, "fuzz-replay-install: no target named %s\n", argv[1]);
    return tool_usage(usage.c_str(), false);
  }
  const std::vector<std::filesystem::path> files = replay_files(argc, argv, 2);
  int installed = 0, pictures = 0, views = 0, replays = 0, undone = 0;
  for (const std::filesystem::path& file : files) {
    const std::optional<std::string> bytes = replay_bytes(file);
    if (!bytes) {
      std::fprintf(stderr, "fuzz-replay-install: cannot read %s\n", file.c_str());
      return 1;
    }
    const install_run run = target(*bytes);
    installed += run.installed ? 1 : 0;
    pictures += run.pictures_drawn;
    views += run.views_drawn;
    replays += run.replays;
    undone += run.undone;
  }
  // A history is played and undone, never drawn: its summary counts what it does.
  if (std::strcmp(argv[1], "history_play") == 0)
    std::printf("fuzz-replay-install: %zu file(s) run by the %s target: %d walked whole, %d played through and put back, %d records undone\n",
                files.size(), argv[1], installed, replays, undone);
  else
    std::printf("fuzz-replay-install: %zu file(s) run by the %s target: %d installed, %d whole-board pictures and %d views drawn\n",
                files.size(), argv[1], installed, pictures, views);
  return 0;
}
