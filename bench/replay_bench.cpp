// Replay and undo on the largest game with a history of 100,000 records: the fast run
// (every record applied unseen, then the game put back) and the undo of a final move of
// 1,000 pieces, each beside a plain walk of the same records in the same run. The counter
// "walks" says how many walks each costs: the aims are 30 for the fast run and 5 for the
// undo, whose flags come from one walk for all the pieces, not one walk per piece.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/largest_view.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "history/history_services.h"
#include "history/record_payload.h"
#include "history/replay.h"
#include "play/play_state.h"

namespace {

constexpr int replayed_records = 100'000;
constexpr int final_move_pieces = 1000;

double seconds_of(const auto& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The largest game with a history of play: moves, placings, flips, value changes, order
// changes and comments in turn. The fast run's history ends with a move of as many pieces
// as the program moves at once (998, the room of its moving list); undo's with a move of
// 1,000 pieces, written as the recorder writes a move.
struct played_game {
  std::vector<std::uint8_t> fast_run_history, undo_history;
  std::vector<piece_struct> pieces;
};

void append_move(int pieces, int first_piece, int cell) {
  namespace move = records::move;
  record_builder payload(move::layout);
  payload.set(move::lowest_hidden, 0).set(move::piece_count, pieces).set(move::step_count, 1);
  payload.set(move::origin, piece_array[static_cast<std::size_t>(first_piece)].location);
  for (int i = 0; i < pieces; ++i) {
    const int p = first_piece - i, c = piece_array[static_cast<std::size_t>(p)].class_index;
    const auto entry = static_cast<std::size_t>(i);
    payload.set(move::piece, entry, p).set(move::piece_class, entry, c);
    payload.set(move::piece_symbol, entry, class_array[static_cast<std::size_t>(c)].symbol);
  }
  payload.set(move::step, 0, cell);
  append_record(code_move, payload);
}

const played_game& largest_played_game() {
  static const played_game game = [] {
    load_largest_game();
    start_history();
    const std::uint8_t before[4] = {0, 0, 0, 1}, after[4] = {0, 0, 0, 2};
    for (int i = 0; i + 1 < replayed_records; ++i) {
      const int piece = (i * 7) % 30000, cell = (i * 13) % hex_count;
      switch (i % 6) {
        case 0:
          moving_pieces[1] = piece;
          moving_pieces[2] = piece + 1;
          moving_pieces[3] = -1;
          move_path[1] = cell;
          move_path[2] = (cell + 1) % hex_count;
          move_path[3] = move_path_end;
          record_move(0);
          break;
        case 1: record_piece_added(piece, piece % 4, 0, 0, cell); break;
        case 2: record_class_change(piece, 0, 1); break;
        case 3: record_value_change('U', 1, before, 1, after, 1, piece); break;
        case 4: record_piece_order_change(piece, piece + 1); break;
        default: record_comment(1, "Across the river"); break;
      }
    }
    moving_pieces[1] = -1;
    move_path[1] = move_path_end;
    const std::vector<std::uint8_t> base = history_buffer;
    append_move(998, 31000, 500);
    played_game made{history_buffer, {}, piece_array};
    history_buffer = base;
    append_move(final_move_pieces, 31000, 500);
    made.undo_history = history_buffer;
    return made;
  }();
  return game;
}

double walk_seconds() {
  return seconds_of([] {
    const history_check check = check_history(history_buffer);
    benchmark::DoNotOptimize(check.records);
  });
}

void FastRunOf100000Records(benchmark::State& state) {
  history_buffer = largest_played_game().fast_run_history;
  double runs = 0, walks = 0;
  for (auto _ : state) {
    walks += walk_seconds();
    bool whole = false;
    runs += seconds_of([&whole] {
      if (!replay_begin()) return;
      replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
      whole = replay_fast_forward();
      replay_end();
    });
    if (!whole) state.SkipWithError("the fast run met damage");
  }
  state.counters["walks"] = runs / walks;
}

void UndoOfAFinalMoveOf1000Pieces(benchmark::State& state) {
  const played_game& game = largest_played_game();
  double undos = 0, walks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    history_buffer = game.undo_history;
    piece_array = game.pieces;
    state.ResumeTiming();
    walks += walk_seconds();
    bool undone = false;
    undos += seconds_of([&undone] { undone = undo_last_record_now(); });
    if (!undone) state.SkipWithError("the move was not undone");
  }
  state.counters["walks"] = undos / walks;
}

}  // namespace

BENCHMARK(FastRunOf100000Records)->Unit(benchmark::kMillisecond);
BENCHMARK(UndoOfAFinalMoveOf1000Pieces)->Unit(benchmark::kMillisecond);
