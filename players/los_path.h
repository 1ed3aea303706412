#pragma once
// Line-of-sight geometry: the board as boxes of 100 by 100 units (80 along the compressed
// axis of a board with compressed hexes), cell centres and the cell at a point, and the
// trace of the straight line between two centres into the path table los_path, which the
// computation (players/los_check.h) and the cross-section read.
//
// The path's floats are evaluated exactly as written, in 32 bits and without fused
// multiply-adds (see CMakeLists.txt): a check gives the same answer in every build.

#include <array>
#include <cstdint>
#include <span>

#include "data/line_of_sight.h"

// One cell of the traced line.
struct los_path_entry {
  std::int32_t hex;           // the cell; -1 empty before the first traced cell; 60000 and up: none
  float ground;               // ground height in elevation levels (smoothed by the check)
  float sight;                // height of the sight line over the cell (written by the check)
  std::int32_t block_points;  // block points the cell adds (written by the check)
  std::int32_t distance;      // from the start cell's centre, hundredths of a cell; -1 when empty
};

inline constexpr int los_path_size = 200;
inline constexpr int los_start_entry = 10;  // the start cell; the cells behind it lie below
inline constexpr std::int32_t los_no_cell = 60001;

// The last trace.
struct los_trace_record {
  std::int32_t spotter_height;  // above the ground at the start, in elevation levels
  std::int32_t target_height;   // above the ground at the end cell
  std::int32_t distance;        // between the two end cells' centres, hundredths of a cell
  std::int32_t first_entry;     // the farthest cell behind the start; 10 for none
  std::int32_t last_entry;      // the last cell of the forward walk; 10 for none
};

// Each trace resets only the fields its steps name: the rest stays as earlier traces left it.
extern std::array<los_path_entry, los_path_size> los_path;
extern los_trace_record los_trace;
// The centre the last hex_centre computed, in hundredths of a cell.
extern std::int32_t hex_centre_x, hex_centre_y;

// The centre of a cell into hex_centre_x and hex_centre_y; returns hex_centre_y.
std::int32_t hex_centre(std::int32_t cell);
// The cell holding a point given in hundredths of a cell; 60001 off the board (a negative
// coordinate included).
std::int32_t hex_at_point(std::int32_t x, std::int32_t y);

// Traces the line y = slope * x + intercept from the centre of los_spotter_hex:
// direction 1 mostly vertical with the end above the start, 2 mostly horizontal with the
// end to the right, 3 mostly vertical with the end below. Up to ten cells behind the
// start (entries 9 down to 0), the start (entry 10), then the cells up to
// los_target_hex and up to four beyond it. Returns the index after the last entry the
// forward walk wrote (11 when it wrote none).
int trace_los_path(float slope, float intercept, int direction);

// The ground plus the tallest of the cell's primary, secondary and extra terrains.
int terrain_top_elevation(int cell);


// The positions in extra_terrain_array of a cell's extra terrains, in the list's order;
// empty when the cell counts none. An index of the list by cell is kept between calls and
// made again whenever the list or the board differs from what it was made from, so a long
// list costs no more per cell than the cell's own entries.
std::span<const std::int32_t> extra_terrain_positions(std::int32_t cell);
