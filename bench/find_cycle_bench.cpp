// The find form opened and the cycling form filled with 32,000 pieces on the board, each
// beside a plain sort of the same lines. A list that placed each line by searching the
// lines before it would take time growing with the square of the pieces and show here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "bench/form_steps.h"
#include "bench/largest_view.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "pieces/class_picker_lists.h"
#include "play/cycle_units_form.h"
#include "play/find_map_loc_form.h"
#include "play/play_state.h"
#include "play/remove_unit_to_form.h"
#include "tests/support/form_driver.h"

namespace {

int board_pieces() {
  int n = 0;
  for (int p = 0; p < piece_count; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!(piece.flags & flag_in_pool) && piece.location >= 0 && piece.location < hex_count) ++n;
  }
  return n;
}

void game_ready() {
  static const bool made = [] {
    load_largest_game();
    current_player = visitor_logged_on;  // the visitor: every piece not hidden is known
    return true;
  }();
  (void)made;
}

// Opens the form once an iteration, reset as a new run finds it; the script, acting as the
// user, reads the rows of `list` and cancels. The rows shown the last time.
template <class Form>
int time_form(benchmark::State& state, const char* name, void (*reset)(), const char* list) {
  game_ready();
  scripted_user user;
  int shown = 0;
  for (auto _ : state) {
    reset();
    user.seam.on_form(name, [&shown, list](FormDriver& f) {
      shown = f[list].rows();
      f["cancel"].click();
    });
    {
      Form form;
      form.create_form(nullptr);
    }
    end_of_step();
  }
  return shown;
}

void OpenFindFormWith32000Pieces(benchmark::State& state) {
  const int shown = time_form<find_map_loc_form>(state, "find_map_loc_form", reset_find_form_state, "unit_cb");
  if (shown != static_cast<int>(find_form_piece_entries(true).size()) || shown < 20000)
    state.SkipWithError("the find form did not list the pieces");
}

void PlainSortOfTheFindLines(benchmark::State& state) {
  game_ready();
  const std::vector<ustruct> entries = find_form_piece_entries(true);
  time_plain_sort(state, entries, [](const ustruct& a, const ustruct& b) { return a.line < b.line; });
  if (entries.size() < 20000) state.SkipWithError("too few pieces listed");
}

void FillCycleFormWith32000Pieces(benchmark::State& state) {
  const int shown = time_form<cycle_units_form>(state, "cycle_units_form", reset_cycle_form_state, "unit_list");
  if (shown != std::min(board_pieces(), cycle_list_limit)) state.SkipWithError("the cycle form lists wrongly");
}

// The form lists every class as well as the pieces: the baseline sorts both.
void PlainSortOfTheCycleLines(benchmark::State& state) {
  game_ready();
  std::vector<WString> lines;
  class_name_list(lines);
  for (std::int32_t p : cycle_candidates(false, false, -1, -1)) lines.push_back(piece_line_text(p));
  time_plain_sort(state, lines);
}

}  // namespace

BENCHMARK(OpenFindFormWith32000Pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfTheFindLines)->Unit(benchmark::kMillisecond);
BENCHMARK(FillCycleFormWith32000Pieces)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfTheCycleLines)->Unit(benchmark::kMillisecond);
