// render-board: draws the whole board of a saved game into a PNG, so that a developer
// can look at the board drawing without the main window.
//
//   render-board GAME.OPS OUT.png ZOOM
//   render-board --drawn-set DIR        writes a game set that reads as a map (DRAWN.OPS
//                                       with its board and drawn symbol set) to look at
//   render-board --help                 the usage; writes nothing
//
// ZOOM is 1 (farthest) to 3 (nearest), as the menus name the zoom levels. The game names
// its board, looked for beside the game file, and the board its symbol set, found as the
// program finds it: beside the program (the one the build stages, in the "stage" folder
// beside this tool's), then beside the board and the game. The base-map list and its
// overlay bitmaps are looked for beside the board. The pictures load as the
// program loads them, within its budget; each picture refused for its size is printed. Each repair the board's and
// the game's loaders made is printed, one line each; a file that cannot be decoded fails
// with the section that stopped it.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/room_hooks.h"
#include "board/base_bitmaps.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/board_load.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/symbol_set.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "tests/tools/tool_usage.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/unattended_driver.h"
#include "tests/support/view_window.h"

namespace {

// Boxes go to the console: nobody is there to answer them.
class console_driver : public unattended_driver {
 public:
  int message_box(const WMessageBoxRequest& request) override {
    std::fprintf(stderr, "render-board: %s: %s\n", request.caption.to_utf8().c_str(), request.text.to_utf8().c_str());
    return 1;
  }
};

int fail(const std::string& text) {
  std::fprintf(stderr, "render-board: %s\n", text.c_str());
  return 1;
}

// A loader's text on one line: the boxes break theirs with "\n\r".
std::string one_line(const WString& text) {
  std::string line = text.to_utf8();
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

std::string report_line(const board_read_report& report) {
  return (report.memory ? "out of memory for " : "") + one_line(report.text);
}
std::string report_line(const game_read_report& report) {
  const std::string caption = report.caption.empty() ? "" : one_line(report.caption) + " ";
  return (report.kind == game_read_report::memory_error ? "out of memory for " : "") + caption + one_line(report.text);
}

// What a loader reported as it read, each text as its box would have shown it: the
// repairs of a file that was read. Of a file that was not, the last report names the
// section that stopped the reading: that one goes into the failure instead.
template <class Report>
void print_repairs(const std::string& file, const std::vector<Report>& reports, bool failed = false) {
  const std::size_t shown = failed && !reports.empty() ? reports.size() - 1 : reports.size();
  for (std::size_t i = 0; i < shown; ++i) std::printf("render-board: %s: %s\n", file.c_str(), report_line(reports[i]).c_str());
}
template <class Report>
std::string failed_section(const std::vector<Report>& reports) {
  return reports.empty() ? std::string("not a current file") : "section " + report_line(reports.back()) + " failed";
}

// A file named inside another file, found in the folder of that file.
WFilePath beside(const WFilePath& file, const WString& named) {
  WFilePath path = file;
  path.set_file_name(WFilePath(named).file_name());
  return wfile::resolve_existing(path);
}

int render(const WFilePath& game_file, const std::filesystem::path& out, int zoom) {
  constexpr std::size_t any_size = std::size_t(1) << 30;
  const std::optional<std::string> game_bytes = read_file_head(game_file, any_size);
  if (!game_bytes) return fail("cannot read " + game_file.native());
  saved_game_contents game;
  std::vector<game_read_report> game_reports;
  // The first reading only learns the board's name.
  if (decode_game_file(*game_bytes, 0, game, game_reports) != game_read_outcome::read) {
    print_repairs(game_file.native(), game_reports, true);
    return fail("cannot decode " + game_file.native() + ": " + failed_section(game_reports));
  }

  map_file_path = beside(game_file, game.board_path);
  const std::optional<std::string> board_bytes = read_file_head(map_file_path, largest_board_file);
  if (!board_bytes) return fail("cannot read the board " + map_file_path.native());
  board_file_contents board;
  std::vector<board_read_report> board_reports;
  if (decode_board_file(*board_bytes, 1 << 20, board, board_reports) != board_read_outcome::read) {
    print_repairs(map_file_path.native(), board_reports, true);
    return fail("cannot decode the board " + map_file_path.native() + ": " + failed_section(board_reports));
  }

  game_file_path = game_file;
  symbol_set_path = symbol_set_of_board(map_file_path);
  if (symbol_set_path.empty()) return fail("cannot read the board " + map_file_path.native());
  symbol_set_state set;
  // The set's pictures as the program loads them: within one budget, each refused when far
  // larger than what it is drawn for (the base bitmaps: the board), the refusals reported.
  picture_loader pictures(picture_budget);
  if (!read_symbol_set_file(symbol_set_path, set) || !load_unit_symbol_strips(symbol_set_path, set, &pictures) ||
      !load_terrain_symbol_strips(symbol_set_path, set, &pictures) ||
      !load_mask_symbol_strips(symbol_set_path, set, &pictures)) {
    pictures.report_refused();
    return fail("cannot load the symbol set " + symbol_set_path.native());
  }
  order_unit_symbols_by_sdx(symbol_set_path, set);  // as the program loads it
  load_base_bitmaps(symbol_set_path, set, &pictures, {board.columns, board.rows});
  pictures.report_refused();
  loaded_symbol_set = std::move(set);

  // Read again with the set's terrain count, which bounds the board's grid symbol.
  board = {};
  board_reports.clear();
  decode_board_file(*board_bytes, terrain_symbol_count, board, board_reports);
  print_repairs(map_file_path.native(), board_reports);
  install_board(std::move(board));
  set_board_cell_sizes();
  // The overlays through the program's own loader: found beside their names or the board,
  // within what the set's pictures left of the budget, bounded by the board.
  load_base_map_list();

  game = {};
  game_reports.clear();
  const game_read_outcome game_read = decode_game_file(*game_bytes, terrain_symbol_count, game, game_reports);
  print_repairs(game_file.native(), game_reports, game_read != game_read_outcome::read);
  if (game_read != game_read_outcome::read)
    return fail("cannot decode " + game_file.native() + ": " + failed_section(game_reports));
  install_game(std::move(game));
  rebuild_hex_piece_counts();

  zoom_level = static_cast<std::uint8_t>(zoom);
  WBitmap picture;
  if (!draw_whole_board(1280, 800, picture)) return fail("the board could not be drawn");
  if (save_png(picture, out).empty()) return fail("cannot write " + out.string());
  std::printf("render-board: %s, %d by %d pixels\n", out.c_str(), picture.width(), picture.height());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* usage =
      "usage: render-board GAME.OPS OUT.png ZOOM   (ZOOM 1 farthest to 3 nearest)\n"
      "       render-board --drawn-set DIR\n";
  if (tool_help_asked(argc, argv)) return tool_usage(usage, true);
  const bool drawn_set = argc == 3 && std::string(argv[1]) == "--drawn-set";
  const std::string zoom_text = argc == 4 ? argv[3] : "";
  const int zoom = zoom_text.size() == 1 ? zoom_text[0] - '0' : 0;
  if (!(drawn_set || (argc == 4 && zoom >= 1 && zoom <= 3)) || tool_dash_argument(argc, argv, drawn_set ? 2 : 1))
    return tool_usage(usage, false);

  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  install_room_hooks();  // what the game's records ask of the rooms above them
  console_driver driver;
  set_ui_driver(&driver);
  if (drawn_set) {
    const std::filesystem::path game = write_drawn_map_set(argv[2]);
    if (game.empty()) return fail(std::string("cannot write the drawn set into ") + argv[2]);
    std::printf("render-board: wrote %s\n", game.c_str());
    return 0;
  }
  set_standard_palette();
  // The program this tool draws for is the one staged beside it: its folder is where a
  // board's symbol set is looked for first, as the program looks for it.
  std::error_code ec;
  const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && std::filesystem::is_directory(tool.parent_path().parent_path() / "stage"))
    wfile::set_program_folder(WFilePath::from_native((tool.parent_path().parent_path() / "stage").string()));
  const std::filesystem::path game = std::filesystem::absolute(argv[1]);
  const int result = render(WFilePath::from_native(game.string()), argv[2], zoom - 1);
  set_ui_driver(nullptr);
  return result;
}
