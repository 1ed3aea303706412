// The most memory a hostile game can make the program take for its pictures: the largest
// board, a symbol set whose three base bitmaps are 64-byte files declaring 5,792 by 5,792
// pixels each (128 MB), and a base-map list of 48 overlays naming 16 such files per zoom
// level three times over (without the budget: 6.4 GB). The game opens through the
// program's own road and is drawn once; the process's peak resident memory is reported
// beside the peak before the open, with the pictures' own bytes and the refusals reported.
//
// The pictures are loaded under a budget of 256 MB (budget_MB), set for the benchmark's
// time and put back after, not under the program's own (program_budget_MB, 1,792 MB): the
// loads and their refusals take the same road under either, and the peak follows the
// budget (the pictures kept, at most the budget, and the one being decoded), so a full
// run of the benchmarks needs no 2 GB for it. Under 256 MB the set keeps its first base
// bitmap (its strips took a little of the budget, so the second no longer fits) and every
// overlay is refused. A run whose pictures took more than the budget fails.
//
// HostileBaseBitmaps is the same road for a set whose three base bitmaps are 64-byte files
// declaring 11,585 by 11,585 pixels (512 MB each), under a board of 16 by 12 cells, without
// overlays; GiantPlayerPicture the picture of a player whose file declares as much.
// HostileCardSets is the same road for a game of two decks whose card sets' six pictures are
// 64-byte files declaring 11,000 by 11,000 pixels (484 MB each, 2.9 GB without the budget).
// SecondPictureHeavyGame opens two games one after the other, the second while the first
// is open and shown (drawn at each zoom level, left at the one of its whole-board picture),
// as File > Open does. Each is WorstCasePictures' game with base bitmaps declaring
// 7,000 by 7,000 pixels (196 MB: one fits the budget beside the strips, and no overlay does
// beside it), so that each game alone holds most of the budget. first_game_MB is the peak
// the first took alone, drawing included, beyond what the process held before it;
// second_over_first_MB the peak, on the same footing, while the second opened with the
// first open and shown. The games are alike, so the second should take what the first
// did, not both: more than first_game_MB and a margin for the rest of a game fails.
//
// Peak memory is per process: run each benchmark alone to see its own,
//   vexillo_bench --benchmark_filter=WorstCasePictures
// In a full run, resident_before_MB shows what earlier benchmarks left (their freed heap
// handed back first), and a peak_MB above peak_before_MB is this benchmark's: rise_MB, what
// it added to what it found, is reported then. Each benchmark closes its game at its end,
// so that its pictures go before the next benchmark.
// With VEXILLO_BENCH_FOLDER set, the hostile game is written there and kept (for render-board:
//   render-board $VEXILLO_BENCH_FOLDER/HOSTILE.OPS out.png 1).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "bench/form_steps.h"
#include "bench/process_memory.h"
#include "bench/program_folder.h"
#include "board/base_bitmaps.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/palette.h"
#include "data/players.h"
#include "data/symbol_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/open_game.h"
#include "files/picture_loader.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "players/players_services.h"
#include "platform/files.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/picture_budget_scope.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int giant_side = 5792;
constexpr int largest_side = 11585;  // 512 MB at 32 bits a pixel: as large as one picture may be
constexpr int overlay_names = 16, entries_per_name = 3;

// The budget the pictures are loaded under while a benchmark of this file runs.
constexpr std::uint64_t bench_picture_budget = std::uint64_t{256} << 20;

// No game, board, symbol set, overlays or card sets in memory, as after the program closed
// its game; the freed heap goes back to the system.
void close_the_game() {
  free_symbol_data();  // the card sets go with it
  free_board_data();
  free_game_data();
  base_map_array.clear();
  base_map_array.shrink_to_fit();
  game_changed = 0;
  release_freed_memory();
}

struct HostileGameFiles {
  fs::path root, folder;
  WFilePath game;
  bool keep = false;

  // A board of columns by rows cells; its set's base bitmaps declare base_side pixels a
  // side (none when 0), its base-map list names `overlays` giant files three times each, and
  // the game has `card_sets` decks whose pictures declare card_side pixels a side. A game
  // with a name of its own lies in a folder of that name.
  HostileGameFiles(int columns, int rows, int base_side, int overlays, int card_sets = 0, int card_side = 0,
                   const std::string& name = "") {
    const char* asked = std::getenv("VEXILLO_BENCH_FOLDER");
    keep = asked && *asked;
    root = keep ? fs::path(asked) : fs::temp_directory_path() / ("vexillo-picture-bench-" + std::to_string(::getpid()));
    folder = name.empty() ? root : root / name;
    const symbol_fixture symbols = make_program_folder(folder);
    const fs::path set_file = symbols.set_path.text().to_utf8();
    for (int z = 1; z <= 3 && base_side > 0; ++z)
      write_giant_bmp(folder / (set_file.stem().string() + "-Z" + std::to_string(z) + ".BMP"), base_side, base_side);

    test_board_options board_options{columns, rows, static_cast<int>(symbols.set.terrain.size())};
    make_test_board(board_options);
    map_file_path = WFilePath((folder / "HOSTILE.MAP").string());
    base_map_array.clear();
    for (int entry = 0; entry < overlays * entries_per_name; ++entry) {
      base_maps_struct overlay{};
      const std::string name = "GIANT" + std::to_string(entry % overlays);
      std::snprintf(overlay.name, sizeof overlay.name, "%s", name.c_str());
      base_map_array.push_back(std::move(overlay));
      if (entry < overlays)
        for (int z = 1; z <= 3; ++z)
          write_giant_bmp(folder / (name + "-L" + std::to_string(z) + ".BMP"), giant_side, giant_side);
    }
    base_map_array.push_back(base_maps_struct{});
    write_base_map_list();
    std::ofstream(folder / "HOSTILE.MAP", std::ios::binary) << board_file_bytes(current_board());

    test_game_options game_options;
    game_options.hex_count = columns * rows;
    game_options.terrain_count = board_options.terrain_symbol_count;
    game_options.unit_symbol_count = static_cast<int>(symbols.set.units.size());
    make_test_game(game_options);
    // Each deck's set is the fixture set, its cards the unit symbols, beside the game.
    for (int slot = 0; slot < card_sets; ++slot) {
      const std::string base = "HOSTILE-C" + std::to_string(slot + 1);
      fs::copy_file(set_file, folder / (base + ".SET"), fs::copy_options::overwrite_existing);
      for (int z = 1; z <= 3; ++z) write_giant_bmp(folder / (base + std::to_string(z) + ".BMP"), card_side, card_side);
      const int c = add_class();
      if (c < 0) continue;
      class_struct& card = class_array[static_cast<std::size_t>(c)];
      std::snprintf(card.name, sizeof card.name, "Card back %d", slot + 1);
      card.symbol = 0;
      std::memset(card.value_kinds, 0, sizeof card.value_kinds);
      card.value_kinds[0] = card_value_kind;
      card.value_kinds[1] = static_cast<std::uint8_t>(slot);
    }
    saved_game_contents contents = current_game();
    contents.board_path = map_file_path.text();
    std::ofstream(folder / "HOSTILE.OPS", std::ios::binary) << game_file_bytes(contents);
    game = WFilePath((folder / "HOSTILE.OPS").string());

    // Nothing of it stays in memory before the open.
    close_the_game();
  }
  ~HostileGameFiles() {
    std::error_code ec;
    if (!keep) fs::remove_all(root, ec);
  }
};

// The open game drawn at zoom levels on a window of 1920 by 1080, the last of them left
// shown, as the program shows it: the drawing keeps what it drew from for the next redraw.
void draw_at_zooms(std::initializer_list<int> zooms) {
  WBitmap window;
  WCanvas window_canvas;
  open_test_view(window, window_canvas, 1920, 1080);
  for (const int zoom : zooms) {
    zoom_level = zoom;
    view_origin_hex = 0;
    view_buffers_ready = 0;
    draw_board_view();
  }
  view_canvas = nullptr;
}

// Opens the hostile game through the program's own road and draws it once at each zoom
// level, reporting the peak memory and what was loaded and refused.
void open_and_draw(benchmark::State& state, HostileGameFiles& files) {
  const PictureBudgetScope budget(bench_picture_budget);
  scripted_user user;
  HeadlessDriver& seam = user.seam;
  for (int i = 0; i < 8; ++i) seam.answer(1);  // the refusals' box and the like: OK
  release_freed_memory();
  const double resident_before = resident_mb();
  const double before = peak_resident_mb();
  bool opened = false;
  for (auto _ : state) {
    game_file_path = files.game;
    game_to_open = open_game_file_path;
    opened = open_game();
    draw_at_zooms({0, 1, 2});
    end_of_step();
  }
  if (!opened) state.SkipWithError("the hostile game did not open");
  std::uint64_t cards = 0;
  for (const auto& pictures : card_set_bitmaps)
    for (const WBitmap& picture : pictures) cards += picture_bytes(picture);
  const std::uint64_t set_pictures = picture_bytes(loaded_symbol_set), overlays = overlay_picture_bytes();
  if (set_pictures + overlays + cards > picture_budget_in_force())
    state.SkipWithError("the pictures took more than the budget");
  state.counters["resident_before_MB"] = resident_before;
  state.counters["peak_before_MB"] = before;
  const double peak = peak_resident_mb();
  state.counters["peak_MB"] = peak;
  if (peak > before) state.counters["rise_MB"] = peak - resident_before;
  state.counters["set_pictures_MB"] = static_cast<double>(set_pictures >> 20);
  state.counters["overlays_MB"] = static_cast<double>(overlays >> 20);
  state.counters["card_pictures_MB"] = static_cast<double>(cards >> 20);
  state.counters["budget_MB"] = static_cast<double>(picture_budget_in_force() >> 20);
  state.counters["program_budget_MB"] = static_cast<double>(picture_budget >> 20);
  std::string shown;
  for (const BoxRecord& box : seam.boxes()) shown += "[" + box.caption.to_utf8() + ": " + box.text.to_utf8() + "] ";
  state.SetLabel(shown);
  close_the_game();
}
void WorstCasePictures(benchmark::State& state) {
  HostileGameFiles files(200, 200, giant_side, overlay_names);
  open_and_draw(state, files);
}
BENCHMARK(WorstCasePictures)->Unit(benchmark::kMillisecond)->Iterations(1);

void HostileBaseBitmaps(benchmark::State& state) {
  HostileGameFiles files(16, 12, largest_side, 0);
  open_and_draw(state, files);
}
BENCHMARK(HostileBaseBitmaps)->Unit(benchmark::kMillisecond)->Iterations(1);

void HostileCardSets(benchmark::State& state) {
  HostileGameFiles files(16, 12, 0, 0, 2, 11000);
  open_and_draw(state, files);
}
BENCHMARK(HostileCardSets)->Unit(benchmark::kMillisecond)->Iterations(1);

void SecondPictureHeavyGame(benchmark::State& state) {
  constexpr int base_side = 7000;
  HostileGameFiles first(200, 200, base_side, overlay_names, 0, 0, "FIRST");
  HostileGameFiles second(200, 200, base_side, overlay_names, 0, 0, "SECOND");
  const PictureBudgetScope budget(bench_picture_budget);
  scripted_user user;
  HeadlessDriver& seam = user.seam;
  for (int i = 0; i < 8; ++i) seam.answer(1);  // the refusals' boxes: OK
  release_freed_memory();
  const double resident_before = resident_mb();
  game_file_path = first.game;
  game_to_open = open_game_file_path;
  if (!open_game()) state.SkipWithError("the first game did not open");
  // Left shown at the zoom level of its whole-board picture (the set's others are refused).
  draw_at_zooms({0, 2, 1});
  end_of_step();
  const double first_peak = peak_resident_mb();
  const std::uint64_t first_pictures = game_picture_bytes();
  // The peak from here on is the second opening's, the first game open and shown.
  const bool own_peak = restart_peak_resident();
  bool opened = false;
  for (auto _ : state) {
    game_file_path = second.game;
    game_to_open = open_game_file_path;
    opened = open_game();
    end_of_step();
  }
  if (!opened) state.SkipWithError("the second game did not open");
  const double peak = peak_resident_mb();
  const double budget_mb = static_cast<double>(picture_budget_in_force() >> 20);
  // The rest of a game of 40,000 cells beside its pictures: records, board, read buffers.
  constexpr double margin_mb = 64;
  const double first_game = first_peak - resident_before, second_over_first = peak - resident_before;
  state.counters["resident_before_MB"] = resident_before;
  state.counters["first_game_MB"] = first_game;
  if (own_peak) {
    state.counters["second_over_first_MB"] = second_over_first;
    // The two games are alike: the second, opened over the first, may take what the
    // first took alone, not both.
    if (second_over_first > first_game + margin_mb)
      state.SkipWithError(("the second game took " + std::to_string(static_cast<int>(second_over_first)) +
                           " MB opened over the first, which took " + std::to_string(static_cast<int>(first_game)) +
                           " MB alone")
                              .c_str());
  }
  state.counters["first_pictures_MB"] = static_cast<double>(first_pictures >> 20);
  state.counters["second_pictures_MB"] = static_cast<double>(game_picture_bytes() >> 20);
  state.counters["budget_MB"] = budget_mb;
  std::string shown;
  for (const BoxRecord& box : seam.boxes()) shown += "[" + box.caption.to_utf8() + ": " + box.text.to_utf8() + "] ";
  state.SetLabel(shown);
  close_the_game();
}
BENCHMARK(SecondPictureHeavyGame)->Unit(benchmark::kMillisecond)->Iterations(1);

// A player whose picture file (64 bytes) declares the largest picture one may be; shown
// on the player's card as the program shows it.
void GiantPlayerPicture(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("vexillo-player-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  write_giant_bmp(folder / "GIANT.BMP", largest_side, largest_side);
  game_file_path = WFilePath((folder / "GAME.OPS").string());
  player_array.assign(3, player_struct{});
  std::snprintf(player_array[0].name, sizeof player_array[0].name, "%s", "Hostile");
  std::snprintf(player_array[0].picture_file, sizeof player_array[0].picture_file, "%s", "GIANT");
  release_freed_memory();
  const double before = peak_resident_mb();
  WBitmap shown;
  for (auto _ : state) shown = player_picture_bitmap(0, 128, 128);
  state.counters["peak_before_MB"] = before;
  state.counters["peak_MB"] = peak_resident_mb();
  state.counters["shown_side"] = shown.width();
  std::error_code ec;
  fs::remove_all(folder, ec);
}
BENCHMARK(GiantPlayerPicture)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
