// The placing form opened on the largest game, 30,000 classes with sorting on (the class
// rows made, sorted and shown, the start row chosen, then Cancel), beside a plain sort of
// the same rows. A list that placed each row by searching the rows before it would take
// time growing with the square of the classes and show here at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/form_steps.h"
#include "bench/many_classes.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "tests/support/form_driver.h"
#include "ui/dialog_values.h"

namespace {

void make_placing_classes() {
  make_many_classes(777);
}

void placing_classes_ready() {
  static const bool made = (make_placing_classes(), true);
  (void)made;
}

// Opens the form once with the script as the user, to the end of the step.
void open_placing_form(HeadlessDriver& seam, HeadlessDriver::FormScript script) {
  seam.on_form("get_units_to_place_form", std::move(script));
  placement_location = no_hex;
  dialog_result = many_class_count / 2;
  {
    get_units_to_place_form form;
    form.create_form(nullptr);
  }
  end_of_step();
}

void OpenPlacingFormSorted(benchmark::State& state) {
  placing_classes_ready();
  scripted_user user;
  int shown = 0;
  for (auto _ : state) {
    open_placing_form(user.seam, [&shown](FormDriver& f) {
      shown = f["lb_1"].rows();
      f["cancel_button"].click();
    });
  }
  if (shown != many_class_count) state.SkipWithError("the form did not list every class");
}

void PlainSortOfThePlacingRows(benchmark::State& state) {
  placing_classes_ready();
  // The rows as the form shows them, taken from it once in class order.
  std::vector<WString> rows;
  {
    scripted_user user;
    sort_classes_alphabetically = 0;
    open_placing_form(user.seam, [&rows](FormDriver& f) {
      for (int r = 0; r < f["lb_1"].rows(); ++r) rows.push_back(f["lb_1"].row(r));
      f["cancel_button"].click();
    });
    sort_classes_alphabetically = 1;
  }
  time_plain_sort(state, rows);
  if (rows.size() != static_cast<std::size_t>(many_class_count)) state.SkipWithError("the form did not list every class");
}

}  // namespace

BENCHMARK(OpenPlacingFormSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfThePlacingRows)->Unit(benchmark::kMillisecond);
