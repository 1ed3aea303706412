/*
 * Writes the demo symbol set and demo game to disk through the program's own file writers, keeping
 * each written file in order and stopping at the first failure. The set comes first and becomes
 * the loaded set, since the board's cell sizes and the game's line-of-sight values follow it. Then
 * the board, its base-map list and the title bitmaps are written, and last the game. map_file_path
 * is set twice: to the board's absolute path while the board is saved, then to the bare name
 * before the game is saved.
 */
#include "demo/demo_files.h"

#include <system_error>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/symbol_data.h"
#include "demo/demo_board.h"
#include "demo/demo_game.h"
#include "demo/demo_symbols.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/symbol_set.h"

namespace {

constexpr const char* demo_set_name = "DEMO";
constexpr const char* board_file = "DEMO.MAP";
constexpr const char* game_file = "DEMO.OPS";

WFilePath path_of(const std::filesystem::path& file) { return WFilePath::from_native(file.string()); }

// Ties a strip's name letters to the member of symbol_set_state that holds its bitmaps and to the
// bit depth it is saved at.
struct strip_kind {
  const char* letters;
  std::array<WBitmap, symbol_zoom_levels> symbol_set_state::*strips;
  int bits;  // masks are black and white
};
constexpr strip_kind strip_kinds[] = {{"-T", &symbol_set_state::terrain_bitmaps, 24},
                                      {"-U", &symbol_set_state::unit_bitmaps, 24},
                                      {"-M", &symbol_set_state::mask_bitmaps, 1}};

// Zoom counts from 1 in the name: kind "-T" at zoom 0 gives "DEMO-T1.BMP".
std::string strip_name(const strip_kind& kind, int zoom) {
  return std::string(demo_set_name) + kind.letters + std::to_string(zoom + 1) + ".BMP";
}

}  // namespace

std::vector<std::string> demo_set_file_names() {
  // Same order as the writer: the .SET file, then the strips kind by kind, each through every zoom
  // level.
  std::vector<std::string> names{std::string(demo_set_name) + ".SET"};
  for (const strip_kind& kind : strip_kinds)
    for (int z = 0; z < symbol_zoom_levels; ++z) names.push_back(strip_name(kind, z));
  return names;
}

std::vector<std::string> demo_game_file_names() {
  std::vector<std::string> names{board_file, base_map_list_path(WFilePath(board_file)).text().str()};
  base_maps_struct title{};
  // A zeroed record holding the title name, so base_map_bitmap_path builds the same names as for
  // base_map_array[0].
  std::snprintf(title.name, sizeof title.name, "%s", demo_title_name);
  for (int z = 0; z < symbol_zoom_levels; ++z) names.push_back(base_map_bitmap_path(title.name, z).text().str());
  names.push_back(game_file);
  return names;
}

demo_written write_demo_game_set(const std::filesystem::path& game_folder, const std::filesystem::path& set_folder) {
  demo_written result;
  std::error_code ec;
  // Errors from making the folders go unreported here; a folder that could not be made shows as
  // the first file that fails.
  std::filesystem::create_directories(game_folder, ec);
  std::filesystem::create_directories(set_folder, ec);
  // Returns ok so each step can return at once; result.ok stays false on every early return.
  const auto wrote = [&result](const std::filesystem::path& file, bool ok) {
    if (ok) result.files.push_back(file);
    else result.failure = file.string();
    return ok;
  };

  // The set, then loaded: the board's cell sizes and the game's line-of-sight values
  // follow it.
  symbol_set_state set = make_demo_symbol_set();
  const std::filesystem::path set_file = set_folder / (std::string(demo_set_name) + ".SET");
  if (!wrote(set_file, write_symbol_set_file(path_of(set_file), set, mask_numbers_in_bytes, 1))) return result;
  for (const strip_kind& kind : strip_kinds)
    for (int z = 0; z < symbol_zoom_levels; ++z) {
      const std::filesystem::path file = set_folder / strip_name(kind, z);
      if (!wrote(file, (set.*kind.strips)[z].save(path_of(file), kind.bits))) return result;
    }
  // Moved in only after the set and all its strips are written.
  loaded_symbol_set = std::move(set);
  symbol_set_kind = symbol_set_current;
  symbol_set_path = path_of(set_file);

  make_demo_board();
  const std::filesystem::path board = std::filesystem::absolute(game_folder / board_file);
  map_file_path = path_of(board);
  if (!wrote(board, save_file_safely(map_file_path, board_file_bytes(current_board())))) return result;
  const std::filesystem::path list = game_folder / base_map_list_path(WFilePath(board_file)).text().str();
  if (!wrote(list, save_file_safely(path_of(list), base_map_list_bytes(base_map_array)))) return result;
  for (int z = 0; z < symbol_zoom_levels; ++z) {
    // Drawn after make_demo_board, whose background colour the title uses, and kept in
    // base_map_array[0] as well as saved.
    base_map_array[0].bitmaps[z] = draw_demo_title(z);
    const std::filesystem::path file = game_folder / base_map_bitmap_path(base_map_array[0].name, z).text().str();
    if (!wrote(file, base_map_array[0].bitmaps[z].save(path_of(file), 24))) return result;
  }

  // The game names its board without a folder: the board is the one beside the game,
  // wherever the program folder was copied, never the board of the tree it was made in.
  make_demo_game();
  map_file_path = WFilePath(board_file);
  const std::filesystem::path game_path = game_folder / game_file;
  game_file_path = path_of(game_path);
  if (!wrote(game_path, save_file_safely(game_file_path, game_file_bytes(current_game())))) return result;
  result.ok = true;
  return result;
}
