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

// Everything a check writes: the path it traced, its record, its two cells in path order,
// the centre it computed last and its results. The program's checks share one
// (program_los_work, read under the names below); a check run beside others on another
// thread keeps its own, and reads the board and the settings only.
struct los_work {
  // Each trace resets only the fields its steps name: the rest stays as earlier traces left it.
  std::array<los_path_entry, los_path_size> path{};
  los_trace_record trace{0, 0, 0, los_start_entry, los_start_entry};
  std::int32_t spotter_hex = no_los_cell, target_hex = no_los_cell;  // the program's own are los_spotter_hex and los_target_hex
  std::int32_t centre_x = 0, centre_y = 0;         // hundredths of a cell
  // Results (players/los_check.h names them).
  std::int32_t percent_blocked = 0, ends_swapped = 0, past_max_range = 0, silhouetted = 0;
  // How far the last check went, and so what it wrote: a check that stops early leaves
  // the later fields as the checks before it left them.
  enum stage_reached : std::uint8_t {
    off_board,  // percent_blocked and silhouetted only
    ends,       // and the two cells, centre_x and centre_y, ends_swapped, past_max_range, the trace's heights
    range,      // and the trace's distance
    traced,     // and percent_blocked, the path, the trace's first and last entries
  };
  stage_reached stage = off_board;
  // The path's entries whose block points the last trace's summing wrote: [from, to).
  std::int32_t summed_from = 0, summed_to = 0;
};

extern los_work program_los_work;
constinit inline std::array<los_path_entry, los_path_size>& los_path = program_los_work.path;
constinit inline los_trace_record& los_trace = program_los_work.trace;
// The centre the last hex_centre computed, in hundredths of a cell.
constinit inline std::int32_t& hex_centre_x = program_los_work.centre_x;
constinit inline std::int32_t& hex_centre_y = program_los_work.centre_y;

// For a scope, the program's check state works on the two cells the program keeps
// (los_spotter_hex and los_target_hex): taken in at its start, given back at its end.
struct los_program_ends {
  los_program_ends() {
    program_los_work.spotter_hex = los_spotter_hex;
    program_los_work.target_hex = los_target_hex;
  }
  ~los_program_ends() {
    los_spotter_hex = program_los_work.spotter_hex;
    los_target_hex = program_los_work.target_hex;
  }
  los_program_ends(const los_program_ends&) = delete;
  los_program_ends& operator=(const los_program_ends&) = delete;
};

// The centre of a cell into hex_centre_x and hex_centre_y; returns hex_centre_y.
std::int32_t hex_centre(std::int32_t cell);
std::int32_t hex_centre(los_work& work, std::int32_t cell);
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
// The same from work.spotter_hex towards work.target_hex, into the work's path.
int trace_los_path(los_work& work, float slope, float intercept, int direction);

// The ground plus the tallest of the cell's primary, secondary and extra terrains.
int terrain_top_elevation(int cell);


// The positions in extra_terrain_array of a cell's extra terrains, in the list's order;
// empty when the cell counts none. An index of the list by cell is kept between calls and
// made again whenever the list or the board differs from what it was made from, so a long
// list costs no more per cell than the cell's own entries.
std::span<const std::int32_t> extra_terrain_positions(std::int32_t cell);
// Makes that index agree with the list for every cell, so that extra_terrain_positions only
// reads until the list or the board changes again: checks on several threads need it.
void prepare_extra_terrain_positions();
