// Opening the largest game through the program's own road (the game's head, its board
// found, the symbol set with its strips, the board, the game, the link repairs, the
// recent games) and then its first full redraw, beside what it cannot do without in the
// same run: reading the three files' bytes and one full redraw of the loaded game alone.
// The ratio shows what the road adds over them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/form_steps.h"
#include "bench/largest_view.h"
#include "bench/program_folder.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/ground_cache.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "platform/files.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

// The largest game written into a folder of its own, which is also the program's folder
// (so that the board's set is found beside the program, as a load finds it).
struct LargestGameFiles {
  fs::path folder;
  WFilePath game, board, set;
  WBitmap window;
  WCanvas window_canvas;

  LargestGameFiles() {
    folder = fs::temp_directory_path() / ("vexillo-open-bench-" + std::to_string(::getpid()));
    const symbol_fixture symbols = make_program_folder(folder);
    set = symbols.set_path;
    test_board_options board_options{200, 200, static_cast<int>(symbols.set.terrain.size())};
    make_test_board(board_options);
    test_game_options game_options = largest_test_game_options();
    game_options.terrain_count = board_options.terrain_symbol_count;
    game_options.unit_symbol_count = static_cast<int>(symbols.set.units.size());
    make_test_game(game_options);
    const written_game written = write_game_files(folder, "LARGEST");
    game = written.game;
    board = written.board;

    open_test_view(window, window_canvas, largest_view_w, largest_view_h);
  }
  ~LargestGameFiles() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

LargestGameFiles& largest_game_files() {
  static LargestGameFiles files;
  return files;
}

void OpenAndFirstRedraw(benchmark::State& state) {
  LargestGameFiles& files = largest_game_files();
  for (auto _ : state) {
    if (!open_game_file(files.game)) state.SkipWithError("the game did not open");
    zoom_level = 0;
    view_origin_hex = 0;
    view_buffers_ready = 0;
    draw_board_view();
    end_of_step();
  }
}
BENCHMARK(OpenAndFirstRedraw)->Unit(benchmark::kMillisecond);

// What the road cannot do without: the files' bytes read, and one full redraw of the
// game loaded, as the first after a load (the view's buffers made and no ground kept).
void FileReadsAndOneRedraw(benchmark::State& state) {
  LargestGameFiles& files = largest_game_files();
  if (!open_game_file(files.game)) state.SkipWithError("the game did not open");
  for (auto _ : state) {
    benchmark::DoNotOptimize(read_file_head(files.game, largest_game_file));
    benchmark::DoNotOptimize(read_file_head(files.board, largest_board_file));
    benchmark::DoNotOptimize(read_file_head(files.set, std::size_t{1} << 30));
    for (const auto& entry : fs::directory_iterator(files.folder))  // the set's strips
      if (entry.path().extension() == ".BMP")
        benchmark::DoNotOptimize(read_file_head(WFilePath(entry.path().string()), std::size_t{1} << 30));
    zoom_level = 0;
    view_origin_hex = 0;
    view_buffers_ready = 0;
    clear_ground_cache();  // a board just loaded has no ground kept yet
    draw_board_view();
  }
}
BENCHMARK(FileReadsAndOneRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
