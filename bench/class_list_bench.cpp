// The class lists of the largest game, 30,000 classes with sorting on: the class picker
// opened on them (its rows made, sorted and shown, then Done), its rows alone, and the
// list of class names that other forms show, beside a plain sort of the picker's row
// texts. A list that placed each row by searching the rows before it would take time
// growing with the square of the classes and show here at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/form_steps.h"
#include "bench/many_classes.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "pieces/pieces_services.h"
#include "tests/support/form_driver.h"
#include "ui/dialog_values.h"

namespace {

void make_picker_classes() {
  make_many_classes(12345);
}

struct ClassesReady {
  ClassesReady() { make_picker_classes(); }
};

void classes_ready() { static ClassesReady classes; }

void OpenClassPickerSorted(benchmark::State& state) {
  classes_ready();
  scripted_user user;
  int shown = 0;
  for (auto _ : state) {
    user.seam.on_form("get_unit_class", [&shown](FormDriver& f) {
      shown = f["lb_1"].rows();
      f["cancel_button"].click();
    });
    dialog_result = 0;
    dialog_arg = 1;
    {
      get_unit_class picker;
      picker.create_form(nullptr);
    }
    end_of_step();
  }
  if (shown != many_class_count) state.SkipWithError("the picker did not list every class");
}

void ClassPickerRowsSorted(benchmark::State& state) {
  classes_ready();
  for (auto _ : state) {
    std::vector<WString> rows = class_picker_rows({true, false, true});
    benchmark::DoNotOptimize(rows.data());
  }
}

void ClassNameListSorted(benchmark::State& state) {
  classes_ready();
  WArray<WString> names;
  for (auto _ : state) {
    class_name_list(names);
    benchmark::DoNotOptimize(names.data());
  }
  if (names.size() != static_cast<std::size_t>(many_class_count)) state.SkipWithError("a class is missing from the list");
}

void PlainSortOfTheRowTexts(benchmark::State& state) {
  classes_ready();
  const std::vector<WString> texts = class_picker_rows({true, false, false});
  time_plain_sort(state, texts);
}

}  // namespace

BENCHMARK(OpenClassPickerSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassPickerRowsSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(ClassNameListSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfTheRowTexts)->Unit(benchmark::kMillisecond);
