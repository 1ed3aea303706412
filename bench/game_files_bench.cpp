// The game-file readers and writers on the largest game (a 200 by 200 board, 30,000
// classes, 32,000 pieces), each beside a plain read or write of the same bytes from the
// same disk, so the ratio shows how close they come to the disk.
//
// Pairs: ReadGame / PlainReadOfTheGameBytes, ReadBoard / PlainReadOfTheBoardBytes (the
// decoding and installing), WriteGame / PlainWriteOfTheGameBytes, WriteBoard /
// PlainWriteOfTheBoardBytes (the encoding: both write with no sync), and
// SafeSaveOfTheGameBytes / PlainWriteOfTheGameBytes, SafeSaveOfTheBoardBytes /
// PlainWriteOfTheBoardBytes (what the safe save's temporary file, syncs and rename add).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data/board_data.h"
#include "data/game_data.h"
#include "files/board_file.h"
#include "data/current_files.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr std::size_t any_size = std::size_t(1) << 30;
constexpr int terrain_count = 6;

struct LargestGame {
  std::filesystem::path folder;
  WFilePath game_file, board_file, scratch_file;
  std::string game_bytes, board_bytes;

  LargestGame() {
    folder = std::filesystem::temp_directory_path() / ("vexillo-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    game_file = WFilePath((folder / "LARGEST.OPS").string());
    board_file = WFilePath((folder / "LARGEST.MAP").string());
    scratch_file = WFilePath((folder / "SCRATCH.BIN").string());
    symbol_set_path = WFilePath("TESTSYM.SET");
    make_test_board({200, 200, terrain_count});
    board_bytes = board_file_bytes(current_board());
    map_file_path = board_file;
    make_test_game(largest_test_game_options());
    game_bytes = game_file_bytes(current_game());
    save_file_safely(game_file, game_bytes);
    save_file_safely(board_file, board_bytes);
    // A benchmark of a reader that stops early would measure nothing.
    saved_game_contents game;
    std::vector<game_read_report> game_reports;
    board_file_contents board;
    std::vector<board_read_report> board_reports;
    if (decode_game_file(game_bytes, terrain_count, game, game_reports) != game_read_outcome::read ||
        decode_board_file(board_bytes, terrain_count, board, board_reports) != board_read_outcome::read) {
      std::fprintf(stderr, "the largest game does not read back\n");
      std::exit(1);
    }
  }
  ~LargestGame() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

LargestGame& largest_game() {
  static LargestGame game;
  return game;
}

// The bytes written to the file as plainly as the system allows: no temporary file, no
// sync, no rename.
void plain_write(const WFilePath& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.native().c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::fprintf(stderr, "the scratch file cannot be written\n");
    std::exit(1);
  }
  std::fclose(file);
}

// The game file read from the disk, decoded and installed in memory, as an opening reads
// it (with the same limit): against PlainReadOfTheGameBytes.
void ReadGame(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) {
    auto bytes = read_file_head(g.game_file, largest_game_file);
    saved_game_contents game;
    std::vector<game_read_report> reports;
    decode_game_file(*bytes, terrain_count, game, reports);
    install_game(std::move(game));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.game_bytes.size()));
}

// The decoding alone, from bytes already in memory (no baseline: it shows the part of
// ReadGame that is the reader's own).
void DecodeGameOnly(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) {
    saved_game_contents game;
    std::vector<game_read_report> reports;
    decode_game_file(g.game_bytes, terrain_count, game, reports);
    benchmark::DoNotOptimize(game);
  }
}

// The baseline of ReadGame: the game file's bytes read into memory as they are, by the
// same read the opening and ReadGame use.
void PlainReadOfTheGameBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) benchmark::DoNotOptimize(read_file_head(g.game_file, largest_game_file));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.game_bytes.size()));
}

// The game in memory encoded and written plainly: against PlainWriteOfTheGameBytes, the
// cost of the encoding.
void WriteGame(benchmark::State& state) {
  LargestGame& g = largest_game();
  make_test_game(largest_test_game_options());
  for (auto _ : state) plain_write(g.scratch_file, game_file_bytes(current_game()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.game_bytes.size()));
}

// The baseline of both game writes: the file's bytes written with no sync.
void PlainWriteOfTheGameBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) plain_write(g.scratch_file, g.game_bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.game_bytes.size()));
}

// The same bytes saved as the program saves every file (a temporary file beside the
// target, flushed to the disk, then put in its place): against PlainWriteOfTheGameBytes,
// the cost of the safe save alone.
void SafeSaveOfTheGameBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) save_file_safely(g.scratch_file, g.game_bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.game_bytes.size()));
}

// The board file read, decoded and installed: against PlainReadOfTheBoardBytes.
void ReadBoard(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) {
    auto bytes = read_file_head(g.board_file, any_size);
    board_file_contents board;
    std::vector<board_read_report> reports;
    decode_board_file(*bytes, terrain_count, board, reports);
    install_board(std::move(board));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.board_bytes.size()));
}

// The baseline of ReadBoard: the board file's bytes read into memory as they are.
void PlainReadOfTheBoardBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) benchmark::DoNotOptimize(read_file_head(g.board_file, any_size));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.board_bytes.size()));
}

// The board in memory encoded and written plainly: against PlainWriteOfTheBoardBytes,
// the cost of the encoding.
void WriteBoard(benchmark::State& state) {
  LargestGame& g = largest_game();
  make_test_board({200, 200, terrain_count});
  for (auto _ : state) plain_write(g.scratch_file, board_file_bytes(current_board()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.board_bytes.size()));
}

// The baseline of both board writes: the file's bytes written with no sync.
void PlainWriteOfTheBoardBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) plain_write(g.scratch_file, g.board_bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.board_bytes.size()));
}

// The same bytes saved safely: against PlainWriteOfTheBoardBytes, the safe save alone.
void SafeSaveOfTheBoardBytes(benchmark::State& state) {
  LargestGame& g = largest_game();
  for (auto _ : state) save_file_safely(g.scratch_file, g.board_bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g.board_bytes.size()));
}

}  // namespace

BENCHMARK(ReadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeGameOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadOfTheGameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteGame)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteOfTheGameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeSaveOfTheGameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainReadOfTheBoardBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteOfTheBoardBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(SafeSaveOfTheBoardBytes)->Unit(benchmark::kMillisecond);
