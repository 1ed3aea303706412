#include "players/los_many_checks.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <system_error>
#include <thread>

#include "data/line_of_sight.h"
#include "players/los_check.h"
#include "players/los_path.h"

namespace {

// Targets a thread takes at a time: small enough that the threads finish together, large
// enough that what each run of them leaves costs little to keep.
constexpr std::size_t run_length = 64;

// What one run of consecutive checks left: the state after its last check, and which
// parts of it some check of the run wrote (a check that stops early writes less, and a
// trace writes only part of the path).
struct alignas(128) run_record {
  los_work after;
  unsigned stages = 0;                                 // bit 1 << stage for each stage a check reached
  int ground_end = 0, distance_end = 0;                // entries [0, end) of the path written
  std::array<std::uint8_t, los_path_size> summed{};    // 1: the entry's block points written

  bool reached(los_work::stage_reached s) const { return (stages & (1u << s)) != 0; }

  void note(const los_work& w) {
    stages |= 1u << w.stage;
    if (w.stage != los_work::traced) return;
    // The trace resets entries 0 to 9, writes the cells from the start to its last entry
    // and copies the last ground one entry on; the entries it walked back over get 0 block
    // points, and the summing writes its own.
    const int last = std::clamp(w.trace.last_entry, 0, los_path_size - 1);
    ground_end = std::max(ground_end, std::min(last + 2, los_path_size));
    distance_end = std::max(distance_end, last + 1);
    for (int k = std::max(w.trace.first_entry, 0); k < los_start_entry; ++k) summed[static_cast<std::size_t>(k)] = 1;
    for (int k = std::max(w.summed_from, 0); k < std::min(w.summed_to, los_path_size); ++k)
      summed[static_cast<std::size_t>(k)] = 1;
  }

  // Lays what the run wrote over the state the runs before it left.
  void lay_over(los_work& to) const {
    const bool off_board = reached(los_work::off_board), ends = reached(los_work::ends),
               range = reached(los_work::range), traced = reached(los_work::traced);
    if (stages == 0) return;
    to.stage = after.stage;
    to.silhouetted = after.silhouetted;
    if (off_board || traced) to.percent_blocked = after.percent_blocked;
    if (ends || range || traced) {
      to.spotter_hex = after.spotter_hex;
      to.target_hex = after.target_hex;
      to.centre_x = after.centre_x;
      to.centre_y = after.centre_y;
      to.ends_swapped = after.ends_swapped;
      to.past_max_range = after.past_max_range;
      to.trace.spotter_height = after.trace.spotter_height;
      to.trace.target_height = after.trace.target_height;
    }
    if (range || traced) to.trace.distance = after.trace.distance;
    if (!traced) return;
    to.trace.first_entry = after.trace.first_entry;
    to.trace.last_entry = after.trace.last_entry;
    to.summed_from = after.summed_from;
    to.summed_to = after.summed_to;
    for (std::size_t k = 0; k < to.path.size(); ++k) {
      const los_path_entry& from = after.path[k];
      los_path_entry& e = to.path[k];
      e.hex = from.hex;
      e.sight = from.sight;
      if (static_cast<int>(k) < ground_end) e.ground = from.ground;
      if (static_cast<int>(k) < distance_end) e.distance = from.distance;
      if (summed[k] != 0) e.block_points = from.block_points;
    }
  }
};

}  // namespace

int los_check_threads() { return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)); }

std::vector<std::int32_t> check_los_from(std::int32_t spotter, std::span<const std::int32_t> targets,
                                         std::int32_t spotter_height, std::int32_t target_height, int threads) {
  std::vector<std::int32_t> results(targets.size(), -1);
  if (targets.empty()) return results;
  // What the first check would do, done before the threads read it.
  if (los_points_to_block < 1) los_points_to_block = 1;
  prepare_extra_terrain_positions();

  const std::size_t runs = (targets.size() + run_length - 1) / run_length;
  const std::size_t helpers = std::min<std::size_t>(static_cast<std::size_t>(threads > 0 ? threads : los_check_threads()), runs);
  if (helpers <= 1) {
    for (std::size_t i = 0; i < targets.size(); ++i)
      results[i] = check_los(spotter, targets[i], spotter_height, target_height, false, false);
    return results;
  }

  std::vector<run_record> records(runs);
  std::atomic<std::size_t> next_run{0};
  // Made here, so that the threads allocate nothing; each on cache lines of its own.
  struct alignas(128) own_work {
    los_work state;
  };
  std::vector<own_work> states(helpers);
  const auto work = [&](los_work& state) {
    for (std::size_t run = next_run++; run < runs; run = next_run++) {
      run_record& record = records[run];
      const std::size_t end = std::min(targets.size(), (run + 1) * run_length);
      for (std::size_t i = run * run_length; i < end; ++i) {
        results[i] = check_los(state, spotter, targets[i], spotter_height, target_height, false);
        record.note(state);
      }
      record.after = state;
    }
  };
  {
    std::vector<std::jthread> others;
    others.reserve(helpers - 1);
    try {
      for (std::size_t t = 1; t < helpers; ++t) others.emplace_back(work, std::ref(states[t].state));
    } catch (const std::system_error&) {
      // No more threads to be had: the ones started and this one share the checks.
    }
    work(states[0].state);
  }

  const los_program_ends ends;
  for (const run_record& record : records) record.lay_over(program_los_work);
  return results;
}
