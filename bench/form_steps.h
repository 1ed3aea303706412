#pragma once
// What the benchmarks that open forms share. A benchmark runs no message loop: a form it
// closes would be deleted only when a loop next runs, so every form of every iteration
// would be kept to the end of the run, and the later benchmarks would work among them.
// Each step ends here as the program's message loop ends a command instead.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/driver.h"
#include "platform/wapp.h"
#include "tests/support/headless_driver.h"

// The user for a benchmark's time: its scripts answer the forms opened meanwhile. The user
// installed before comes back at its end, once what it left is done.
class scripted_user {
 public:
  scripted_user() : outer_(ui_driver()) { set_ui_driver(&seam); }
  ~scripted_user() {
    finish_posted_work();
    set_ui_driver(&outer_);
  }
  scripted_user(const scripted_user&) = delete;
  scripted_user& operator=(const scripted_user&) = delete;

  HeadlessDriver seam;

 private:
  UiDriver& outer_;
};

// The end of a step that opened and closed a form, as the message loop would go on after it:
// the events the step posted run and the windows it closed are deleted, in the step's time.
inline void end_of_step() { finish_posted_work(); }

// A copy of the lines sorted once an iteration: the baseline of a form that lists them
// sorted.
template <class Line, class Less = std::less<Line>>
void time_plain_sort(benchmark::State& state, const std::vector<Line>& lines, Less less = Less()) {
  for (auto _ : state) {
    std::vector<Line> sorted = lines;
    std::sort(sorted.begin(), sorted.end(), less);
    benchmark::DoNotOptimize(sorted.data());
  }
}
