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
#include <string>
#include <vector>

#include "tests/fuzz/install_targets.h"
#include "tests/tools/replay_files.h"

int main(int argc, char** argv) {
  int status = 0;
  const fuzz_install_target* target =
      replay_target("fuzz-replay-install", "target", fuzz_install_targets(), argc, argv, status);
  if (!target) return status;
  const std::vector<std::filesystem::path> files = replay_files(argc, argv, 2);
  int installed = 0, pictures = 0, views = 0, replays = 0, undone = 0;
  const bool all_read = replay_each_file("fuzz-replay-install", files, [&](const std::string& bytes) {
    const install_run run = target->run(bytes);
    installed += run.installed ? 1 : 0;
    pictures += run.pictures_drawn;
    views += run.views_drawn;
    replays += run.replays;
    undone += run.undone;
  });
  if (!all_read) return 1;
  // A history is played and undone, never drawn: its summary counts what it does.
  if (std::strcmp(argv[1], "history_play") == 0)
    std::printf("fuzz-replay-install: %zu file(s) run by the %s target: %d walked whole, %d played through and put back, %d records undone\n",
                files.size(), argv[1], installed, replays, undone);
  else
    std::printf("fuzz-replay-install: %zu file(s) run by the %s target: %d installed, %d whole-board pictures and %d views drawn\n",
                files.size(), argv[1], installed, pictures, views);
  return 0;
}
