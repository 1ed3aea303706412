// The placing form opened on the largest game, 30,000 classes with sorting on (the class
// rows made, sorted and shown, the start row chosen, then Cancel), beside a plain sort of
// the same rows. A list that placed each row by searching the rows before it would take
// time growing with the square of the classes and show here at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "platform/driver.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "tests/support/form_driver.h"
#include "tests/support/headless_driver.h"
#include "ui/dialog_values.h"

namespace {

constexpr int class_count = 30'000;

// Names of mixed case in no order, some equal; owners, symbols and two number values
// varied, as a large game imported from a text file may have them.
void make_classes() {
  reset_game_data();
  unit_symbol_count = 8;
  player_array.assign(3, player_struct{});
  set_record_text(player_array[0].name, "Red Army");
  set_record_text(player_array[1].name, "Blue Army");
  class_array.assign(class_count + 1, class_struct{});
  std::uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int k = 0; k < class_count; ++k) {
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    std::string name;
    const int length = 4 + static_cast<int>(next() % 18);
    for (int i = 0; i < length; ++i) name += static_cast<char>((next() % 3 == 0 ? 'A' : 'a') + next() % 26);
    set_record_text(c.name, WString(name));
    c.symbol = static_cast<std::int32_t>(next() % 8);
    c.owner = static_cast<std::uint8_t>(k % 3 == 2 ? owner_all_players : k % 3);
    c.hidden_symbol = no_hidden_symbol;
    c.value_kinds[0] = 1;
    c.values[0][3] = static_cast<std::uint8_t>(next() % 10);
    c.value_kinds[1] = 1;
    c.values[1][2] = static_cast<std::uint8_t>(next() % 4);
    c.values[1][3] = static_cast<std::uint8_t>(next());
  }
  class_array.back().symbol = class_end;
  sort_classes_alphabetically = 1;
}

void ready() {
  static const bool made = (make_classes(), true);
  (void)made;
}

// Opens the form once with the script as the user.
void open_placing_form(HeadlessDriver& seam, HeadlessDriver::FormScript script) {
  seam.on_form("get_units_to_place_form", std::move(script));
  placement_location = 63000;
  dialog_result = class_count / 2;
  get_units_to_place_form form;
  form.create_form(nullptr);
}

void OpenPlacingFormSorted(benchmark::State& state) {
  ready();
  HeadlessDriver seam;
  UiDriver& outer = ui_driver();
  set_ui_driver(&seam);
  int shown = 0;
  for (auto _ : state) {
    open_placing_form(seam, [&shown](FormDriver& f) {
      shown = f["lb_1"].rows();
      f["cancel_button"].click();
    });
  }
  set_ui_driver(&outer);
  if (shown != class_count) state.SkipWithError("the form did not list every class");
}

void PlainSortOfThePlacingRows(benchmark::State& state) {
  ready();
  // The rows as the form shows them, taken from it once in class order.
  std::vector<WString> rows;
  HeadlessDriver seam;
  UiDriver& outer = ui_driver();
  set_ui_driver(&seam);
  sort_classes_alphabetically = 0;
  open_placing_form(seam, [&rows](FormDriver& f) {
    for (int r = 0; r < f["lb_1"].rows(); ++r) rows.push_back(f["lb_1"].row(r));
    f["cancel_button"].click();
  });
  sort_classes_alphabetically = 1;
  set_ui_driver(&outer);
  for (auto _ : state) {
    std::vector<WString> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    benchmark::DoNotOptimize(sorted.data());
  }
  if (rows.size() != static_cast<std::size_t>(class_count)) state.SkipWithError("the form did not list every class");
}

}  // namespace

BENCHMARK(OpenPlacingFormSorted)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSortOfThePlacingRows)->Unit(benchmark::kMillisecond);
