/*
 * Computes line of sight on a los_work state. check_los rejects ends off the board, orders the
 * ends by column through line_between and applies the maximum range and the range term. It then
 * traces the path, may smooth its ground, gives each entry its sight height and sums block points
 * up to the right-hand end into a percentage; the silhouette test looks past the target. Each step
 * leaves its results and stage in the state for the next. The overloads without a state run on
 * program_los_work.
 */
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

namespace {

// Set by set_los_display; while it is null, a shown check displays nothing.
los_display_function display_hook = nullptr;

los_path_entry& entry(los_work& w, int k) { return w.path[static_cast<std::size_t>(k)]; }

// Off the board for smoothing: -1 and the no-cell markers included.
bool off_board(los_work& w, int k) {
  // The cast makes every negative number huge, so one comparison rejects -1 and the other negative
  // markers as well as cells at or past hex_count.
  return static_cast<std::uint32_t>(entry(w, k).hex) >= static_cast<std::uint32_t>(hex_count);
}

// The first entry from `from` whose cell is the given one; -1 when the path has none.
int find_entry(los_work& w, int from, std::int32_t cell) {
  for (int k = std::max(from, 0); k < los_path_size; ++k)
    if (entry(w, k).hex == cell) return k;
  return -1;
}

// The target is searched from the spotter's entry on, so it counts only when it comes after the
// spotter; without a spotter entry there is no target entry either.
int spotter_entry(los_work& w) { return find_entry(w, w.trace.first_entry, w.spotter_hex); }
int target_entry(los_work& w, int spotter) { return spotter < 0 ? -1 : find_entry(w, spotter, w.target_hex); }

// Ground that rises above the sight line: more than enough to block.
std::int64_t ground_blocks() { return std::int64_t{los_points_to_block} + 1; }

std::int32_t clamped(std::int64_t value) {
  // Saturates a 64-bit count to int32, so ground_blocks() with los_points_to_block at INT32_MAX
  // gives INT32_MAX.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Moves a up and b down past entries off the board; false when they meet.
bool skip_off_board_ends(los_work& w, int& a, int& b) {
  // Example: with entries 2 and 3 off the board, a=2 and b=5 end as a=4 and b=5; with entries 2 to
  // 4 off the board, a reaches b and the result is false.
  while (off_board(w, a)) {
    if (++a >= b) return false;
  }
  while (off_board(w, b)) {
    if (--b <= a) return false;
  }
  return true;
}

// Grounds 3.7 and 1.2 give 2.
float whole_difference(float a, float b) { return static_cast<float>(truncated(std::fabs(a - b))); }

// from becomes the end in the smaller column (columns taken as 1 when map_columns is unset).
// hex_centre leaves each centre in w.centre_x and w.centre_y, so the first centre is copied before
// the second call overwrites it.
los_line line_between(los_work& w, std::int32_t spotter, std::int32_t target) {
  los_line line{spotter, target, false, 0, 0, 0, 2};
  const std::int32_t columns = map_columns > 0 ? map_columns : 1;
  if (spotter % columns > target % columns) {
    std::swap(line.from, line.to);
    line.swapped = true;
  }
  hex_centre(w, line.from);
  const std::int32_t sx = w.centre_x, sy = w.centre_y;
  hex_centre(w, line.to);
  const std::int32_t tx = w.centre_x, ty = w.centre_y;
  const std::int32_t dx = tx - sx, dy = ty - sy;
  line.distance = centre_distance(dx, dy);
  if (dx == 0) {
    // A vertical line gets slope 1000 or -1000 by the sign of dy; a horizontal one gets 0.001
    // rather than 0.
    line.slope = dy > 0 ? 1000.0f : -1000.0f;
  } else {
    line.slope = static_cast<float>(dy) / static_cast<float>(dx);
    if (line.slope == 0.0f) line.slope = 0.001f;
  }
  line.intercept = static_cast<float>(ty) - line.slope * static_cast<float>(tx);
  line.direction = std::abs(dx) < std::abs(dy) ? (dy > 0 ? 3 : 1) : 2;
  return line;
}

int check_los(los_work& w, std::int32_t spotter, std::int32_t target, std::int32_t spotter_height,
              std::int32_t target_height, bool show, bool silhouette);
void sight_line_heights(los_work& w);
int sum_block_points(los_work& w);
int hex_block_points(los_work& w, std::int32_t cell, std::int32_t g, std::int32_t s);
void smooth_ground(los_work& w);
void shape_ground_turn(los_work& w, int a, int b, int turn);
void interpolate_ground(los_work& w, int a, int b, int direction);
bool target_silhouetted(los_work& w);

}  // namespace

void set_los_display(los_display_function display) { display_hook = display; }

los_line line_between(std::int32_t spotter, std::int32_t target) {
  return line_between(program_los_work, spotter, target);
}

// The display hook runs only after the los_program_ends object is gone. With show set the range
// tests never return early, so only an end off the board keeps the stage from reaching traced.
int check_los(std::int32_t spotter, std::int32_t target, std::int32_t spotter_height, std::int32_t target_height,
              bool show, bool silhouette) {
  int seen = 0;
  {
    const los_program_ends ends;
    seen = check_los(program_los_work, spotter, target, spotter_height, target_height, show, silhouette);
  }
  // An end off the board traces nothing to show.
  if (show && display_hook && program_los_work.stage == los_work::traced) display_hook();
  return seen;
}

int check_los(los_work& work, std::int32_t spotter, std::int32_t target, std::int32_t spotter_height,
              std::int32_t target_height, bool silhouette) {
  return check_los(work, spotter, target, spotter_height, target_height, false, silhouette);
}

void sight_line_heights() {
  const los_program_ends ends;
  sight_line_heights(program_los_work);
}

int sum_block_points() {
  const los_program_ends ends;
  return sum_block_points(program_los_work);
}

int hex_block_points(std::int32_t cell, std::int32_t g, std::int32_t s) {
  const los_program_ends ends;
  return hex_block_points(program_los_work, cell, g, s);
}

void smooth_ground() { smooth_ground(program_los_work); }

void shape_ground_turn(int first, int last, int turn) { shape_ground_turn(program_los_work, first, last, turn); }

void interpolate_ground(int first, int last, int direction) {
  interpolate_ground(program_los_work, first, last, direction);
}

bool target_silhouetted() {
  const los_program_ends ends;
  return target_silhouetted(program_los_work);
}

namespace {

int check_los(los_work& w, std::int32_t spotter, std::int32_t target, std::int32_t spotter_height,
              std::int32_t target_height, bool show, bool silhouette) {
  if (los_points_to_block < 1) los_points_to_block = 1;
  // A cell off the board has nothing to trace.
  if (!on_board(spotter) || !on_board(target)) {
    // Returns before any trace; past_max_range and the end fields keep what the previous check
    // left.
    w.percent_blocked = 100;
    w.silhouetted = 0;
    w.stage = los_work::off_board;
    return -1;
  }

  const los_line line = line_between(w, spotter, target);
  w.stage = los_work::ends;
  w.spotter_hex = line.from;
  w.target_hex = line.to;
  w.silhouetted = 0;
  w.ends_swapped = line.swapped ? 1 : 0;
  if (line.swapped) std::swap(spotter_height, target_height);
  w.trace.spotter_height = spotter_height;
  w.trace.target_height = target_height;
  const std::int32_t distance = line.distance;

  // Unsigned, so that a maximum range of -1 is unlimited.
  const std::uint64_t range_limit = std::uint64_t{static_cast<std::uint32_t>(los_max_range)} * 100;
  if (static_cast<std::uint64_t>(distance) > range_limit) {
    w.past_max_range = 1;
    if (!show) return -1;
  } else {
    w.past_max_range = 0;
  }
  w.trace.distance = distance;
  w.stage = los_work::range;

  // The range term: one block point for each whole maximum range of the distance.
  std::int64_t range_term = 0;
  if (los_degrade_for_range && los_max_range > 0) {
    // Example: a maximum range of 10 and a distance of 2500 give 2 points. Without show, a range
    // term above los_points_to_block blocks fully on its own, so the trace is skipped.
    range_term = distance / (std::int64_t{los_max_range} * 100);
    if (!show && range_term > static_cast<std::uint32_t>(los_points_to_block)) return -1;
  }

  const int n = trace_los_path(w, line.slope, line.intercept, line.direction);
  w.stage = los_work::traced;
  w.summed_from = w.summed_to = 0;
  entry(w, n).ground = entry(w, n - 1).ground;
  if (los_smoothing) smooth_ground(w);
  sight_line_heights(w);

  if (target_entry(w, spotter_entry(w)) < 0) {
    // The line left the board between two cells on it and never reached the target.
    w.percent_blocked = 100;
  } else {
    const std::int64_t total = std::int64_t{sum_block_points(w)} + range_term;
    // The 64-bit total keeps a clamped INT32_MAX sum times 100 from overflowing. Example: 5 block
    // points plus a range term of 1, with los_points_to_block 8, give 600 / 8 = 75 %.
    w.percent_blocked = static_cast<std::int32_t>(std::min<std::int64_t>(total * 100 / los_points_to_block, 100));
    if (show || silhouette) w.silhouetted = target_silhouetted(w) ? 1 : 0;
  }
  return w.percent_blocked < 100 ? w.percent_blocked : -1;
}

void sight_line_heights(los_work& w) {
  for (los_path_entry& e : w.path) e.sight = 0;
  const int i = spotter_entry(w);
  const int j = target_entry(w, i);
  if (j < 0) return;
  // Each eye stands 0.05 above its ground plus its height, so an end of height 0 has its sight
  // above its own ground and is not blocked by the sight < ground test.
  const float s = static_cast<float>(w.trace.spotter_height) + entry(w, i).ground + 0.05f;
  const float t = static_cast<float>(w.trace.target_height) + entry(w, j).ground + 0.05f;
  // Spotter and target in one cell: no line to slope.
  if (w.trace.distance != 0) {
    const float slope = (s - t) / static_cast<float>(w.trace.distance);
    // The sight falls linearly with entry distance: s 3.05, t 1.05 and a distance of 200 give
    // slope 0.01, so the sight is 2.05 at distance 100. Entries outside the spotter-to-target
    // stretch keep sight 0.
    for (int k = i; k < j; ++k) entry(w, k).sight = s - static_cast<float>(entry(w, k).distance) * slope;
  }
  entry(w, j).sight = t;
}

int sum_block_points(los_work& w) {
  const int i = find_entry(w, 0, w.spotter_hex);
  const int j = target_entry(w, i);
  w.summed_from = w.summed_to = std::max(i, 0);
  if (j < 0) return clamped(ground_blocks());
  std::int64_t sum = 0;
  for (int k = i; k <= j; ++k) {
    los_path_entry& e = entry(w, k);
    if (e.sight < e.ground) return clamped(ground_blocks());
    // Stops at the right-hand end's cell before adding its points, so only the left-hand end cell
    // is summed, with its end share; when both ends are one cell the sum is 0.
    if (e.hex == w.target_hex) return clamped(sum);
    e.block_points = hex_block_points(w, e.hex, truncated(e.ground), truncated(e.sight));
    w.summed_to = k + 1;
    sum += e.block_points;
  }
  return clamped(sum);
}

int hex_block_points(los_work& w, std::int32_t cell, std::int32_t g, std::int32_t s) {
  if (!has_hex_record(cell)) return 0;
  if (g > s) return clamped(ground_blocks());
  // How much of a terrain counts: all of it between the ends; in an end cell its share
  // for spotting or for being the target, by which end the cell is for the user (a cell
  // that is both ends is the spotter's).
  enum { between, spotting, targeted } share = between;
  if (cell == w.spotter_hex) share = w.ends_swapped ? targeted : spotting;
  else if (cell == w.target_hex) share = w.ends_swapped ? spotting : targeted;
  float sum = 0;
  auto add = [&](std::int32_t terrain) {
    const los_terrain_struct* values = terrain_los_values(terrain);
    // A terrain counts only when its top, g plus its height, rises above s.
    if (!values || std::int64_t{g} + values->height_above_ground <= s) return;
    const std::int64_t percentage =
        share == between ? 100 : (share == spotting ? values->spotting_percent : values->target_percent);
    // Shares are summed as fractions and floored once: two terrains of 3 points at 50 % give 1.5 +
    // 1.5 = 3, where flooring each would give 2.
    sum += static_cast<float>(percentage * values->block_points) / 100.0f;
  };
  const hex_struct& h = hex_array[static_cast<std::size_t>(cell)];
  add(h.terrain);
  add(h.second_terrain);
  for (std::int32_t at : extra_terrain_positions(cell)) add(extra_terrain_array[static_cast<std::size_t>(at)].terrain);
  return truncated(std::floor(sum));
}

// Looks outward from the target, away from the spotter, over at most ten entries. An entry without
// a cell, or running off the path, means open sky; any entry with block points gives a backdrop.
// Beyond the stretch they were set on, entries keep sight 0, so there a recorded cell with ground
// of one whole level or more counts as backdrop.
bool target_silhouetted(los_work& w) {
  int k = 0, step = 1;
  if (w.ends_swapped) {
    k = los_start_entry;
    step = -1;
  } else {
    k = find_entry(w, los_start_entry, w.target_hex);
    if (k < 0) return false;
  }
  for (int examined = 0; examined < 10 && k >= 0 && k < los_path_size; ++examined, k += step) {
    const los_path_entry& e = entry(w, k);
    if (e.hex < 0 || e.hex >= max_hex_count) return true;
    if (hex_block_points(w, e.hex, truncated(e.ground), truncated(e.sight)) != 0) return false;
  }
  return true;
}

void interpolate_ground(los_work& w, int a, int b, int direction) {
  if (!skip_off_board_ends(w, a, b)) return;
  // Example: grounds 2.0 at a and 5.5 at b, n 3, direction +1: the whole difference 3 gives step
  // 1, so the two entries between become 3.0 and 4.0; a and b keep their values.
  const int n = b - a;
  if (n <= 1) return;
  const float step = whole_difference(entry(w, a).ground, entry(w, b).ground) / static_cast<float>(n);
  const float from = entry(w, a).ground;
  for (int k = 1; k < n; ++k) entry(w, a + k).ground = from + step * static_cast<float>(k) * static_cast<float>(direction);
}

void shape_ground_turn(los_work& w, int a, int b, int turn) {
  if (!skip_off_board_ends(w, a, b)) return;
  const int n = b - a;
  if (n <= 1) return;
  const bool peak = turn > 0;
  // A valley one entry wide is filled by 0.6 of its depth.
  if (n == 2 && !peak) entry(w, a + 1).ground += 0.6f * whole_difference(entry(w, a).ground, entry(w, a + 1).ground);

  const float start = entry(w, a).ground;
  float extreme = start;
  int e = -1, count = 0;
  // e is the first entry strictly past the start level and then past each later extreme; count is
  // how many entries from e on share that extreme. When no entry passes the start level, the
  // ground is left unshaped.
  for (int k = a + 1; k < b; ++k) {
    const float g = entry(w, k).ground;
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
    entry(w, a + k).ground = peak ? start + static_cast<float>(k) * ramp : start - static_cast<float>(k) * ramp;

  // The crown: a flat top of several entries is rounded.
  int p = e + 1;
  if (count > 2) {
    const int h = (count + 1) / 2;
    // Example: a peak at 5, flat over three entries, becomes 5, 5.2, 5 (h 2, crown 40 / 2 / 100 =
    // 0.2); flat over four it becomes 5, 5.2, 5.2, 5.
    const float crown = static_cast<float>((count > 4 ? 60 : 40) / h) / 100.0f;
    float top = extreme;
    for (int j = 0; j < h; ++j) {
      top = peak ? extreme + static_cast<float>(j) * crown : extreme - static_cast<float>(j) * crown;
      entry(w, e + j).ground = top;
    }
    const int second = count % 2 != 0 ? h - 1 : h;
    const int first_j = count % 2 != 0 ? 1 : 0;
    for (int m = 0; m < second; ++m) {
      const float j = static_cast<float>(first_j + m);
      entry(w, e + h + m).ground = peak ? top - j * crown : top + j * crown;
    }
    p = e + count;
  }

  // The descent to the far end.
  if (p >= b) return;
  // Entries p to b-1 fall evenly to b's level, and b is left as it is. Example: a single peak of 5
  // at e with b three entries on at 2 gives fall 1.5, so e+1 becomes 3.5 and e+2 becomes 2.0.
  const float fall = std::fabs(extreme - entry(w, b).ground) / static_cast<float>(b - p);
  for (int k = 1; k <= b - p; ++k)
    entry(w, p + k - 1).ground = peak ? extreme - static_cast<float>(k) * fall : extreme + static_cast<float>(k) * fall;
}

// Walks the ground from first to last, leaving last out. r marks where the current slope starts
// and reference holds the level reached; plateaus are skipped. A change of los_cliff_elevation
// whole levels or more is a cliff: the entry past the edge moves 0.3 toward the level before it,
// and the next slope starts there.
void smooth_ground(los_work& w) {
  const int first = std::clamp(w.trace.first_entry, 0, los_path_size - 1);
  const int last = std::clamp(w.trace.last_entry, 0, los_path_size - 1);
  int r = first;
  float reference = entry(w, first).ground;
  bool changed = false;
  int previous = 0;  // +1 rising, -1 falling
  for (int i = first + 1; i < last; ++i) {
    const float g = entry(w, i).ground;
    if (g == reference) continue;
    const std::int32_t d = truncated(std::fabs(g - reference));
    if (g < reference) {
      // Example with a cliff elevation above 1, grounds 5, 4, 4, 4, 3: the first drop only sets r
      // to the first entry; the second drop then ramps from there with step 1/3, making the next
      // two entries 4.67 and 4.33.
      if (!changed || previous < 0) interpolate_ground(w, r, i - 1, -1);
      else shape_ground_turn(w, r, i - 1, +1);  // after a rise: a peak
      if (d < los_cliff_elevation) {
        r = i - 1;
      } else {
        entry(w, i).ground += 0.3f;  // a cliff keeps its edge
        r = i;
      }
      previous = -1;
    } else {
      // A rise of at most one level ends its ramp at the risen entry itself; a larger rise ends it
      // one entry before.
      if (!changed || previous > 0) interpolate_ground(w, r, d <= 1 ? i : i - 1, +1);
      else shape_ground_turn(w, r, i, -1);  // after a fall: a valley
      if (d >= los_cliff_elevation) entry(w, i).ground -= 0.3f;
      r = i;
      previous = +1;
    }
    reference = entry(w, i).ground;
    changed = true;
  }
}

}  // namespace
