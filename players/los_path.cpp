#include "players/los_path.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "data/symbol_data.h"
#include "players/los_numbers.h"

// Floats in 32 bits, never widened: the same check gives the same answer in every build.
static_assert(FLT_EVAL_METHOD == 0, "line-of-sight floats must be evaluated in their own precision");

los_work program_los_work;

namespace {


int terrain_height(std::int32_t terrain) {
  const los_terrain_struct* values = terrain_los_values(terrain);
  return values ? values->height_above_ground : 0;
}

// The index of the extra-terrain list by cell: the positions of each cell's entries,
// cell by cell, and what it was made from.
struct extra_terrain_index {
  const extra_terrain_struct* list = nullptr;
  std::size_t list_size = 0;
  std::int32_t cells = -1;
  std::vector<std::int32_t> first;      // cells + 1 starts into positions
  std::vector<std::int32_t> positions;  // list positions, in the list's order within a cell

  bool made_from_current() const {
    return list == extra_terrain_array.data() && list_size == extra_terrain_array.size() && cells == hex_count;
  }

  void make() {
    list = extra_terrain_array.data();
    list_size = extra_terrain_array.size();
    cells = hex_count;
    first.assign(static_cast<std::size_t>(std::max(hex_count, 0)) + 1, 0);
    std::size_t end = 0;
    while (end < list_size && extra_terrain_array[end].cell != cell_list_end) ++end;
    for (std::size_t i = 0; i < end; ++i)
      if (has_hex_record(extra_terrain_array[i].cell)) ++first[static_cast<std::size_t>(extra_terrain_array[i].cell) + 1];
    for (std::size_t c = 1; c < first.size(); ++c) first[c] += first[c - 1];
    positions.assign(static_cast<std::size_t>(first.back()), 0);
    std::vector<std::int32_t> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < end; ++i) {
      const std::int32_t cell = extra_terrain_array[i].cell;
      if (has_hex_record(cell)) positions[static_cast<std::size_t>(next[static_cast<std::size_t>(cell)]++)] = static_cast<std::int32_t>(i);
    }
  }

  std::span<const std::int32_t> of(std::int32_t cell) const {
    const auto c = static_cast<std::size_t>(cell);
    return {positions.data() + first[c], static_cast<std::size_t>(first[c + 1] - first[c])};
  }

  // The entries still hold the cell, as many as the cell's own count says (which the
  // board keeps in five bits).
  static bool agrees(std::span<const std::int32_t> found, std::int32_t cell) {
    for (std::int32_t at : found)
      if (static_cast<std::size_t>(at) >= extra_terrain_array.size() || extra_terrain_array[static_cast<std::size_t>(at)].cell != cell)
        return false;
    const int counted = hex_array[static_cast<std::size_t>(cell)].flags / hex_extra_terrain_step;
    return found.size() % 32 == static_cast<std::size_t>(counted);
  }
};

extra_terrain_index extras_by_cell;

// The centre of the cell in a column and row, in hundredths of a cell.
struct los_point {
  std::int32_t x, y;
};
los_point centre_at(std::int32_t column, std::int32_t row) {
  const bool compressed = compressed_hexes != 0;
  std::int32_t x = column * 100, y = row * 100;
  if (grid_type == grid_hex_columns) {
    if (compressed) x = column * 80;
    if (column % 2 != 0) y += 50;
  } else if (grid_type == grid_hex_rows) {
    if (row % 2 != 0) x += 50;
    if (compressed) y = row * 80;
  }
  return {x + 50, y + 50};
}

// The cell holding a point, as hex_at_point gives it, with its column and row: the walk
// takes the cell's centre from them, not from the cell's number.
std::int32_t cell_at_point(std::int32_t x, std::int32_t y, std::int32_t& column_out, std::int32_t& row_out) {
  // Unsigned, so that a point left of or above the board lands off it.
  std::uint32_t ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
  const bool compressed = compressed_hexes != 0;
  std::uint32_t column = 0, row = 0;
  if (grid_type == grid_hex_columns) {
    column = ux / (compressed ? 80u : 100u);
    if (column % 2 != 0) uy -= 50u;
    row = uy / 100u;
  } else if (grid_type == grid_hex_rows) {
    row = uy / (compressed ? 80u : 100u);
    if (row % 2 != 0) ux -= 50u;
    column = ux / 100u;
  } else {
    column = ux / 100u;
    row = uy / 100u;
  }
  if (map_columns <= 0 || map_rows <= 0 || column >= static_cast<std::uint32_t>(map_columns) ||
      row >= static_cast<std::uint32_t>(map_rows))
    return los_no_cell;
  column_out = static_cast<std::int32_t>(column);
  row_out = static_cast<std::int32_t>(row);
  return static_cast<std::int32_t>(row) * map_columns + static_cast<std::int32_t>(column);
}

// The walking coordinate along the line, truncated towards zero; false when it lies
// beyond any board (or the line gives no number), which ends the walk as off the board.
bool coordinate(float value, std::int32_t& out) {
  if (!(value > -1.0e9f && value < 1.0e9f)) return false;
  out = static_cast<std::int32_t>(value);
  return true;
}

// The next sample of a walk: direction 2 moves x by dx, directions 1 and 3 move y by dy,
// and the other coordinate follows from the line. False when the walk leaves the board.
bool next_sample(int direction, float slope, float intercept, std::int32_t dx, std::int32_t dy, std::int32_t& x,
                 std::int32_t& y, std::int32_t& cell, std::int32_t& column, std::int32_t& row) {
  if (direction == 2) {
    x += dx;
    if (!coordinate(slope * static_cast<float>(x) + intercept, y)) return false;
  } else {
    y += dy;
    if (!coordinate((static_cast<float>(y) - intercept) / slope, x)) return false;
  }
  if (x < 0 || y < 0) return false;
  cell = cell_at_point(x, y, column, row);
  return cell >= 0 && cell <= max_hex_count;
}

void write_entry(los_work& w, int k, std::int32_t cell, std::int32_t column, std::int32_t row, std::int32_t x0,
                 std::int32_t y0) {
  los_path_entry& e = w.path[static_cast<std::size_t>(k)];
  e.hex = cell;
  const los_point centre = centre_at(column, row);
  w.centre_x = centre.x;
  w.centre_y = centre.y;
  e.distance = centre_distance(w.centre_x - x0, w.centre_y - y0);
  e.ground = static_cast<float>(ground_elevation(cell));
}

}  // namespace

std::span<const std::int32_t> extra_terrain_positions(std::int32_t cell) {
  if (!has_hex_record(cell) || hex_array[static_cast<std::size_t>(cell)].flags / hex_extra_terrain_step == 0) return {};
  if (!extras_by_cell.made_from_current()) extras_by_cell.make();
  std::span<const std::int32_t> found = extras_by_cell.of(cell);
  if (!extra_terrain_index::agrees(found, cell)) {
    // The list changed in place since the index was made.
    extras_by_cell.make();
    found = extras_by_cell.of(cell);
  }
  return found;
}

void prepare_extra_terrain_positions() {
  if (!extras_by_cell.made_from_current()) extras_by_cell.make();
  for (std::int32_t cell = 0; cell < hex_count && static_cast<std::size_t>(cell) < hex_array.size(); ++cell) {
    if (hex_array[static_cast<std::size_t>(cell)].flags / hex_extra_terrain_step == 0) continue;
    if (!extra_terrain_index::agrees(extras_by_cell.of(cell), cell)) {
      extras_by_cell.make();
      return;
    }
  }
}

std::int32_t hex_centre(std::int32_t cell) { return hex_centre(program_los_work, cell); }

std::int32_t hex_centre(los_work& w, std::int32_t cell) {
  const std::int32_t columns = map_columns > 0 ? map_columns : 1;
  const los_point centre = centre_at(cell % columns, cell / columns);
  w.centre_x = centre.x;
  w.centre_y = centre.y;
  return w.centre_y;
}

std::int32_t hex_at_point(std::int32_t x, std::int32_t y) {
  std::int32_t column = 0, row = 0;
  return cell_at_point(x, y, column, row);
}

int trace_los_path(float slope, float intercept, int direction) {
  const los_program_ends ends;
  return trace_los_path(program_los_work, slope, intercept, direction);
}

int trace_los_path(los_work& w, float slope, float intercept, int direction) {
  std::array<los_path_entry, los_path_size>& path = w.path;
  for (los_path_entry& e : path) e.hex = los_no_cell;
  for (int k = 0; k < los_start_entry; ++k) {
    los_path_entry& e = path[static_cast<std::size_t>(k)];
    e.hex = -1;
    e.distance = -1;
    e.ground = 0;
  }
  // Half a cell along each axis.
  const bool compressed = compressed_hexes != 0;
  const std::int32_t step_x = grid_type == grid_hex_columns && compressed ? 40 : 50;
  const std::int32_t step_y = grid_type == grid_hex_rows && compressed ? 40 : 50;
  hex_centre(w, w.spotter_hex);
  const std::int32_t x0 = w.centre_x, y0 = w.centre_y;
  // Each walk starts one unit back from the centre, so that a sample falling exactly on the
  // border between two cells counts for the cell it comes from.
  const std::int32_t along = direction == 2 ? 1 : (direction == 3 ? 1 : -1);  // the forward sense

  // Backward, away from the end cell.
  std::int32_t x = x0, y = y0, cell = 0, column = 0, row = 0;
  if (direction == 2) x = x0 + 1;
  else y = y0 + along;
  int k = los_start_entry - 1;
  std::int32_t previous = w.spotter_hex;
  w.trace.first_entry = los_start_entry;
  while (k >= 0 && next_sample(direction, slope, intercept, -step_x, -along * step_y, x, y, cell, column, row)) {
    if (cell == previous) continue;
    write_entry(w, k, cell, column, row, x0, y0);
    path[static_cast<std::size_t>(k)].block_points = 0;
    w.trace.first_entry = k;
    --k;
    previous = cell;
  }

  los_path_entry& start = path[los_start_entry];
  start.hex = w.spotter_hex;
  start.ground = static_cast<float>(ground_elevation(w.spotter_hex));
  start.distance = 0;

  // Forward, to the end cell and past it.
  x = x0;
  y = y0;
  if (direction == 2) x = x0 - 1;
  else y = y0 - along;
  k = los_start_entry + 1;
  previous = w.spotter_hex;
  int past_end = 0;
  w.trace.last_entry = los_start_entry;
  while (k < los_path_size - 1 && past_end < 5 &&
         next_sample(direction, slope, intercept, step_x, along * step_y, x, y, cell, column, row)) {
    if (cell == previous) continue;
    write_entry(w, k, cell, column, row, x0, y0);
    w.trace.last_entry = k;
    if (cell == w.target_hex) past_end = 1;
    else if (past_end != 0) ++past_end;
    ++k;
    previous = cell;
  }
  return k;
}

int terrain_top_elevation(int cell) {
  if (!has_hex_record(cell)) return 0;
  const hex_struct& h = hex_array[static_cast<std::size_t>(cell)];
  int tallest = std::max(terrain_height(h.terrain), terrain_height(h.second_terrain));
  for (std::int32_t at : extra_terrain_positions(cell))
    tallest = std::max(tallest, terrain_height(extra_terrain_array[static_cast<std::size_t>(at)].terrain));
  return ground_elevation(cell) + tallest;
}
