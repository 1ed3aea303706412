#include "players/los_check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "data/symbol_data.h"
#include "players/los_numbers.h"
#include "players/los_path.h"

// Floats in 32 bits, never widened: the same check gives the same answer in every build.
static_assert(FLT_EVAL_METHOD == 0, "line-of-sight floats must be evaluated in their own precision");

std::int32_t los_percent_blocked = 0;
std::int32_t los_ends_swapped = 0;
std::int32_t los_past_max_range = 0;
std::int32_t los_silhouetted = 0;

namespace {

los_display_function display_hook = nullptr;

los_path_entry& entry(int k) { return los_path[static_cast<std::size_t>(k)]; }

// Off the board for smoothing: -1 and the no-cell markers included.
bool off_board(int k) { return static_cast<std::uint32_t>(entry(k).hex) >= static_cast<std::uint32_t>(hex_count); }

// The first entry from `from` whose cell is the given one; -1 when the path has none.
int find_entry(int from, std::int32_t cell) {
  for (int k = std::max(from, 0); k < los_path_size; ++k)
    if (entry(k).hex == cell) return k;
  return -1;
}

int spotter_entry() { return find_entry(los_trace.first_entry, los_spotter_hex); }
int target_entry(int spotter) { return spotter < 0 ? -1 : find_entry(spotter, los_target_hex); }

// Ground that rises above the sight line: more than enough to block.
std::int64_t ground_blocks() { return std::int64_t{los_points_to_block} + 1; }

std::int32_t clamped(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Moves a up and b down past entries off the board; false when they meet.
bool skip_off_board_ends(int& a, int& b) {
  while (off_board(a)) {
    if (++a >= b) return false;
  }
  while (off_board(b)) {
    if (--b <= a) return false;
  }
  return true;
}

float whole_difference(float a, float b) { return static_cast<float>(truncated(std::fabs(a - b))); }

}  // namespace

void set_los_display(los_display_function display) { display_hook = display; }

los_line line_between(std::int32_t spotter, std::int32_t target) {
  los_line line{spotter, target, false, 0, 0, 0, 2};
  const std::int32_t columns = map_columns > 0 ? map_columns : 1;
  if (spotter % columns > target % columns) {
    std::swap(line.from, line.to);
    line.swapped = true;
  }
  hex_centre(line.from);
  const std::int32_t sx = hex_centre_x, sy = hex_centre_y;
  hex_centre(line.to);
  const std::int32_t tx = hex_centre_x, ty = hex_centre_y;
  const std::int32_t dx = tx - sx, dy = ty - sy;
  line.distance = centre_distance(dx, dy);
  if (dx == 0) {
    line.slope = dy > 0 ? 1000.0f : -1000.0f;
  } else {
    line.slope = static_cast<float>(dy) / static_cast<float>(dx);
    if (line.slope == 0.0f) line.slope = 0.001f;
  }
  line.intercept = static_cast<float>(ty) - line.slope * static_cast<float>(tx);
  line.direction = std::abs(dx) < std::abs(dy) ? (dy > 0 ? 3 : 1) : 2;
  return line;
}

int check_los(std::int32_t spotter, std::int32_t target, std::int32_t spotter_height, std::int32_t target_height,
              bool show, bool silhouette) {
  if (los_points_to_block < 1) los_points_to_block = 1;
  // A cell off the board has nothing to trace.
  if (spotter < 0 || spotter >= hex_count || target < 0 || target >= hex_count) {
    los_percent_blocked = 100;
    los_silhouetted = 0;
    return -1;
  }

  const los_line line = line_between(spotter, target);
  los_spotter_hex = line.from;
  los_target_hex = line.to;
  los_silhouetted = 0;
  los_ends_swapped = line.swapped ? 1 : 0;
  if (line.swapped) std::swap(spotter_height, target_height);
  los_trace.spotter_height = spotter_height;
  los_trace.target_height = target_height;
  const std::int32_t distance = line.distance;

  // Unsigned, so that a maximum range of -1 is unlimited.
  const std::uint64_t range_limit = std::uint64_t{static_cast<std::uint32_t>(los_max_range)} * 100;
  if (static_cast<std::uint64_t>(distance) > range_limit) {
    los_past_max_range = 1;
    if (!show) return -1;
  } else {
    los_past_max_range = 0;
  }
  los_trace.distance = distance;

  // The range term: one block point for each whole maximum range of the distance.
  std::int64_t range_term = 0;
  if (los_degrade_for_range && los_max_range > 0) {
    range_term = distance / (std::int64_t{los_max_range} * 100);
    if (!show && range_term > static_cast<std::uint32_t>(los_points_to_block)) return -1;
  }

  const int n = trace_los_path(line.slope, line.intercept, line.direction);
  entry(n).ground = entry(n - 1).ground;
  if (los_smoothing) smooth_ground();
  sight_line_heights();

  if (target_entry(spotter_entry()) < 0) {
    // The line left the board between two cells on it and never reached the target.
    los_percent_blocked = 100;
  } else {
    const std::int64_t total = std::int64_t{sum_block_points()} + range_term;
    los_percent_blocked = static_cast<std::int32_t>(std::min<std::int64_t>(total * 100 / los_points_to_block, 100));
    if (show || silhouette) los_silhouetted = target_silhouetted() ? 1 : 0;
  }

  if (show && display_hook) display_hook();
  return los_percent_blocked < 100 ? los_percent_blocked : -1;
}

void sight_line_heights() {
  for (los_path_entry& e : los_path) e.sight = 0;
  const int i = spotter_entry();
  const int j = target_entry(i);
  if (j < 0) return;
  const float s = static_cast<float>(los_trace.spotter_height) + entry(i).ground + 0.05f;
  const float t = static_cast<float>(los_trace.target_height) + entry(j).ground + 0.05f;
  // Spotter and target in one cell: no line to slope.
  if (los_trace.distance != 0) {
    const float slope = (s - t) / static_cast<float>(los_trace.distance);
    for (int k = i; k < j; ++k) entry(k).sight = s - static_cast<float>(entry(k).distance) * slope;
  }
  entry(j).sight = t;
}

int sum_block_points() {
  const int i = find_entry(0, los_spotter_hex);
  const int j = target_entry(i);
  if (j < 0) return clamped(ground_blocks());
  std::int64_t sum = 0;
  for (int k = i; k <= j; ++k) {
    los_path_entry& e = entry(k);
    if (e.sight < e.ground) return clamped(ground_blocks());
    if (e.hex == los_target_hex) return clamped(sum);
    e.block_points = hex_block_points(e.hex, truncated(e.ground), truncated(e.sight));
    sum += e.block_points;
  }
  return clamped(sum);
}

int hex_block_points(std::int32_t cell, std::int32_t g, std::int32_t s) {
  if (cell < 0 || cell >= hex_count || static_cast<std::size_t>(cell) >= hex_array.size()) return 0;
  if (g > s) return clamped(ground_blocks());
  // How much of a terrain counts: all of it between the ends; in an end cell its share
  // for spotting or for being the target, by which end the cell is for the user (a cell
  // that is both ends is the spotter's).
  enum { between, spotting, targeted } share = between;
  if (cell == los_spotter_hex) share = los_ends_swapped ? targeted : spotting;
  else if (cell == los_target_hex) share = los_ends_swapped ? spotting : targeted;
  float sum = 0;
  auto add = [&](std::int32_t terrain) {
    const los_terrain_struct* values = terrain_los_values(terrain);
    if (!values || std::int64_t{g} + values->height_above_ground <= s) return;
    const std::int64_t percentage =
        share == between ? 100 : (share == spotting ? values->spotting_percent : values->target_percent);
    sum += static_cast<float>(percentage * values->block_points) / 100.0f;
  };
  const hex_struct& h = hex_array[static_cast<std::size_t>(cell)];
  add(h.terrain);
  add(h.second_terrain);
  for (std::int32_t at : extra_terrain_positions(cell)) add(extra_terrain_array[static_cast<std::size_t>(at)].terrain);
  return truncated(std::floor(sum));
}

bool target_silhouetted() {
  int k = 0, step = 1;
  if (los_ends_swapped) {
    k = los_start_entry;
    step = -1;
  } else {
    k = find_entry(los_start_entry, los_target_hex);
    if (k < 0) return false;
  }
  for (int examined = 0; examined < 10 && k >= 0 && k < los_path_size; ++examined, k += step) {
    const los_path_entry& e = entry(k);
    if (e.hex < 0 || e.hex >= max_hex_count) return true;
    if (hex_block_points(e.hex, truncated(e.ground), truncated(e.sight)) != 0) return false;
  }
  return true;
}

void interpolate_ground(int a, int b, int direction) {
  if (!skip_off_board_ends(a, b)) return;
  const int n = b - a;
  if (n <= 1) return;
  const float step = whole_difference(entry(a).ground, entry(b).ground) / static_cast<float>(n);
  const float from = entry(a).ground;
  for (int k = 1; k < n; ++k) entry(a + k).ground = from + step * static_cast<float>(k) * static_cast<float>(direction);
}

void shape_ground_turn(int a, int b, int turn) {
  if (!skip_off_board_ends(a, b)) return;
  const int n = b - a;
  if (n <= 1) return;
  const bool peak = turn > 0;
  // A valley one entry wide is filled by 0.6 of its depth.
  if (n == 2 && !peak) entry(a + 1).ground += 0.6f * whole_difference(entry(a).ground, entry(a + 1).ground);

  const float start = entry(a).ground;
  float extreme = start;
  int e = -1, count = 0;
  for (int k = a + 1; k < b; ++k) {
    const float g = entry(k).ground;
    if (peak ? g > extreme : g < extreme) {
      e = k;
      extreme = g;
      count = 1;
    } else if (g == extreme) {
      ++count;
    }
  }
  if (e < 0) return;

  // The ramp up to the extreme (down, for a valley).
  const float ramp = std::fabs(extreme - start) / static_cast<float>(e - a);
  for (int k = 1; k < e - a; ++k)
    entry(a + k).ground = peak ? start + static_cast<float>(k) * ramp : start - static_cast<float>(k) * ramp;

  // The crown: a flat top of several entries is rounded.
  int p = e + 1;
  if (count > 2) {
    const int h = (count + 1) / 2;
    const float crown = static_cast<float>((count > 4 ? 60 : 40) / h) / 100.0f;
    float top = extreme;
    for (int j = 0; j < h; ++j) {
      top = peak ? extreme + static_cast<float>(j) * crown : extreme - static_cast<float>(j) * crown;
      entry(e + j).ground = top;
    }
    const int second = count % 2 != 0 ? h - 1 : h;
    const int first_j = count % 2 != 0 ? 1 : 0;
    for (int m = 0; m < second; ++m) {
      const float j = static_cast<float>(first_j + m);
      entry(e + h + m).ground = peak ? top - j * crown : top + j * crown;
    }
    p = e + count;
  }

  // The descent to the far end.
  if (p >= b) return;
  const float fall = std::fabs(extreme - entry(b).ground) / static_cast<float>(b - p);
  for (int k = 1; k <= b - p; ++k)
    entry(p + k - 1).ground = peak ? extreme - static_cast<float>(k) * fall : extreme + static_cast<float>(k) * fall;
}

void smooth_ground() {
  const int first = std::clamp(los_trace.first_entry, 0, los_path_size - 1);
  const int last = std::clamp(los_trace.last_entry, 0, los_path_size - 1);
  int r = first;
  float reference = entry(first).ground;
  bool changed = false;
  int previous = 0;  // +1 rising, -1 falling
  for (int i = first + 1; i < last; ++i) {
    const float g = entry(i).ground;
    if (g == reference) continue;
    const std::int32_t d = truncated(std::fabs(g - reference));
    if (g < reference) {
      if (!changed || previous < 0) interpolate_ground(r, i - 1, -1);
      else shape_ground_turn(r, i - 1, +1);  // after a rise: a peak
      if (d < los_cliff_elevation) {
        r = i - 1;
      } else {
        entry(i).ground += 0.3f;  // a cliff keeps its edge
        r = i;
      }
      previous = -1;
    } else {
      if (!changed || previous > 0) interpolate_ground(r, d <= 1 ? i : i - 1, +1);
      else shape_ground_turn(r, i, -1);  // after a fall: a valley
      if (d >= los_cliff_elevation) entry(i).ground -= 0.3f;
      r = i;
      previous = +1;
    }
    reference = entry(i).ground;
    changed = true;
  }
}
