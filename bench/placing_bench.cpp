// Placing a group of 100 new pieces on a cell of the largest game, whose history holds
// 100,000 records (the group already composed, as the group-placing mode places it cell
// after cell), beside a plain copy of the piece array and the history. Placing that
// copied the pieces or the history per piece, or searched the history, would show here.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/largest_view.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "play/placing.h"
#include "play/play_state.h"

namespace {

constexpr int group_size = 100;
constexpr int history_records = 100'000;
constexpr std::int32_t target_cell = 200 * 100 + 100;  // the middle of the board

struct placing_game {
  std::size_t pieces = 0;  // records of the piece array, the end record included
  std::size_t history_bytes = 0;
  std::int32_t cell_count = 0;
};

// The largest game with room for the group: its last pieces give way, so that the group
// makes new records as a full game's next placing would. The history is started and
// filled with a record per piece placed, over and over.
const placing_game& placing_game_ready() {
  static const placing_game game = [] {
    load_largest_game();
    piece_array.erase(piece_array.end() - 1 - group_size, piece_array.end() - 1);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    rebuild_hex_piece_counts();
    start_history();
    for (int i = 0; i < history_records; ++i) {
      const int p = i % piece_count;
      const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      record_piece_added(p, piece.class_index, 0, 0, piece.location);
    }
    placement_list = {{60, 0, 0}, {40, 1, 0}, {-1, -1, 0}};
    auto_edit_new_pieces = 0;
    placing_game g;
    g.pieces = piece_array.size();
    g.history_bytes = history_buffer.size();
    g.cell_count = hex_piece_counts[static_cast<std::size_t>(target_cell)];
    return g;
  }();
  return game;
}

// The game as it stood before the group was placed: its new pieces and records dropped.
void take_the_group_back(const placing_game& game) {
  piece_struct end = piece_array.back();
  piece_array.resize(game.pieces);
  piece_array.back() = end;
  piece_count = static_cast<std::int32_t>(game.pieces) - 1;
  history_buffer.resize(game.history_bytes);
  history_buffer.back() = 254;
  hex_piece_counts[static_cast<std::size_t>(target_cell)] = game.cell_count;
  listed_pieces[0] = -1;
}

void PlaceAGroupOfAHundred(benchmark::State& state) {
  const placing_game& game = placing_game_ready();
  for (auto _ : state) {
    state.PauseTiming();
    take_the_group_back(game);
    state.ResumeTiming();
    place_group_at(target_cell, false, true);
  }
  if (piece_count != static_cast<std::int32_t>(game.pieces) - 1 + group_size ||
      hex_piece_counts[static_cast<std::size_t>(target_cell)] != game.cell_count + group_size)
    state.SkipWithError("the group was not placed whole");
  take_the_group_back(game);
  state.counters["pieces"] = static_cast<double>(game.pieces);
  state.counters["history_bytes"] = static_cast<double>(game.history_bytes);
}

void PlainCopyOfPiecesAndHistory(benchmark::State& state) {
  const placing_game& game = placing_game_ready();
  std::vector<piece_struct> pieces(piece_array.size());
  std::vector<std::uint8_t> history(history_buffer.size());
  for (auto _ : state) {
    std::copy(piece_array.begin(), piece_array.end(), pieces.begin());
    std::copy(history_buffer.begin(), history_buffer.end(), history.begin());
    benchmark::DoNotOptimize(pieces.data());
    benchmark::DoNotOptimize(history.data());
    benchmark::ClobberMemory();
  }
  state.counters["pieces"] = static_cast<double>(game.pieces);
  state.counters["history_bytes"] = static_cast<double>(game.history_bytes);
}

}  // namespace

BENCHMARK(PlaceAGroupOfAHundred)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCopyOfPiecesAndHistory)->Unit(benchmark::kMicrosecond);
