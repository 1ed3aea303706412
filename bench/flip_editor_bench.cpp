// The flip editor opened on the largest game, 30,000 classes with sorting on (both lists
// filled, sorted, the start rows chosen and shown, then Done), beside a plain sort of the
// same names. Lists that placed each row by searching the rows before it would grow with
// the square of the classes and show here at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/form_steps.h"
#include "bench/many_classes.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/pieces_services.h"
#include "tests/support/form_driver.h"

namespace {

// Every tenth class is the parent of a pair.
void make_flip_classes() {
  make_many_classes(4242);
  flip_def_array.clear();
  for (int k = 0; k < many_class_count; k += 10) flip_def_array.push_back({k, (k + 1) % many_class_count});
  flip_def_array.push_back({flip_def_end, 0});
}

void flip_classes_ready() {
  static const bool made = (make_flip_classes(), true);
  (void)made;
}

void OpenFlipEditorSorted(benchmark::State& state) {
  flip_classes_ready();
  scripted_user user;
  int shown = 0;
  for (auto _ : state) {
    user.seam.on_form("edit_flip_def", [&shown](FormDriver& f) {
      shown = f["parent_box"].rows() + f["flip_box"].rows();
      f["cancel_button"].click();
    });
    edit_flip_definition(many_class_count / 2);
    end_of_step();
  }
  if (shown != 2 * many_class_count) state.SkipWithError("the editor did not list every class twice");
}

void PlainSortOfTheNames(benchmark::State& state) {
  flip_classes_ready();
  std::vector<WString> names;
  for (int k = 0; k < many_class_count; ++k) names.push_back(record_text(class_array[static_cast<std::size_t>(k)].name));
  time_plain_sort(state, names);
}

}  // namespace

BENCHMARK(OpenFlipEditorSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfTheNames)->Unit(benchmark::kMillisecond);
