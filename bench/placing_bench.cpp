// Placing a group of 100 new pieces on a cell of the largest game, whose history holds
// 100,000 records (the group already composed, as the group-placing mode places it cell
// after cell), beside a plain copy of the piece array and the history. Placing that
// copied the pieces or the history per piece, or searched the history, would show here.
// The same group placed in a game whose freed records, spread over the array, are named
// by the history: new pieces pass over them, and asking which records the history names
// must cost one walk of it for the group, not one per piece.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/largest_view.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_pieces.h"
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

// The largest game with a record freed every 300 records, each named by its removal in the
// history, and room behind them for the group.
void PlaceAGroupOfAHundredPastNamedFreeRecords(benchmark::State& state) {
  take_the_group_back(placing_game_ready());
  const std::size_t history_before = history_buffer.size();
  std::vector<int> freed, cells;
  for (int p = 150; p < piece_count; p += 300) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    record_piece_removed(p, piece.location, 0, 0);
    cells.push_back(piece.location);
    piece.location = location_free;
    freed.push_back(p);
  }
  rebuild_hex_piece_counts();
  placing_game game;
  game.pieces = piece_array.size();
  game.history_bytes = history_buffer.size();
  game.cell_count = hex_piece_counts[static_cast<std::size_t>(target_cell)];
  for (auto _ : state) {
    state.PauseTiming();
    take_the_group_back(game);
    state.ResumeTiming();
    place_group_at(target_cell, false, true);
  }
  if (piece_count != static_cast<std::int32_t>(game.pieces) - 1 + group_size)
    state.SkipWithError("the group did not pass over the named records");
  for (int p : freed)
    if (piece_array[static_cast<std::size_t>(p)].location != location_free) state.SkipWithError("a named record was taken");
  state.counters["freed"] = static_cast<double>(freed.size());
  state.counters["history_bytes"] = static_cast<double>(game.history_bytes);
  // The game as the benchmark before left it.
  take_the_group_back(game);
  for (std::size_t i = 0; i < freed.size(); ++i) piece_array[static_cast<std::size_t>(freed[i])].location = cells[i];
  rebuild_hex_piece_counts();
  history_buffer.resize(history_before);
  history_buffer.back() = 254;
}

// Which pieces the history names, read once an iteration. Between reads the header's turn
// byte changes: it names nothing, but makes the stream another than the one last read.
void read_named_pieces_afresh(benchmark::State& state) {
  const std::size_t turn_at = 2 + 5 * static_cast<std::size_t>(piece_count + 1);  // the header's turn
  const std::uint8_t turn = history_buffer[turn_at];
  std::uint8_t step = 0;
  for (auto _ : state) {
    history_buffer[turn_at] = static_cast<std::uint8_t>(turn + 1 + (step ^= 1));
    benchmark::DoNotOptimize(history_named_pieces().extent);
  }
  history_buffer[turn_at] = turn;
  state.counters["history_bytes"] = static_cast<double>(history_buffer.size());
}

// Which pieces the history of 100,000 records names, read afresh each time (a changed
// stream is read whole, as after an undo or an opened game): what a save, or the first
// placing after an undo, adds when the game has freed records.
void WhichPiecesTheLargestHistoryNames(benchmark::State& state) {
  take_the_group_back(placing_game_ready());
  read_named_pieces_afresh(state);
}

// The same, for a history whose records are all moves across the whole piece array (a
// card played from a hand goes to the array's end): each move names every record it
// passed over, and the walk must name them once, not once per move.
void WhichPiecesAHistoryOfLongOrderChangesNames(benchmark::State& state) {
  take_the_group_back(placing_game_ready());
  const std::vector<std::uint8_t> kept = history_buffer;
  start_history();
  for (int i = 0; i < history_records; ++i) record_piece_order_change(i % 100, piece_count - 1);
  read_named_pieces_afresh(state);
  history_buffer = kept;
}

}  // namespace

BENCHMARK(PlaceAGroupOfAHundred)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainCopyOfPiecesAndHistory)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlaceAGroupOfAHundredPastNamedFreeRecords)->Unit(benchmark::kMicrosecond);
BENCHMARK(WhichPiecesTheLargestHistoryNames)->Unit(benchmark::kMicrosecond);
BENCHMARK(WhichPiecesAHistoryOfLongOrderChangesNames)->Unit(benchmark::kMicrosecond);
