#pragma once
// Writing the demo game set through the program's own writers.
//
// The symbol set goes where the program looks for a board's set, beside the program:
// DEMO.SET with its nine strips DEMO-T1.BMP .. DEMO-M3.BMP. The game goes into the
// saved-games folder: DEMO.MAP, its base-map list DEMO.SML with the title overlay
// DEMOTITL-L1.BMP .. -L3.BMP, and DEMO.OPS, which names its board by its whole path.

#include <filesystem>
#include <string>
#include <vector>

struct demo_written {
  bool ok = false;
  std::vector<std::filesystem::path> files;  // in the order written
  std::string failure;                       // the file that could not be written
};

// The names of the files written into each folder.
std::vector<std::string> demo_set_file_names();
std::vector<std::string> demo_game_file_names();

// Writes the set into set_folder and the game into game_folder (each made when
// missing; they may be the same folder). Leaves the demo set, board and game loaded.
demo_written write_demo_game_set(const std::filesystem::path& game_folder, const std::filesystem::path& set_folder);
