#pragma once
// The line-of-sight computation: whether a viewer in one cell (the spotter) sees a target
// in another, and how much of the view is blocked. Along the line between the two centres
// (players/los_path.h) the sight line runs from the spotter's eye to the target; every
// terrain reaching above it adds its block points, and ground above it blocks outright.
// The ground may be smoothed first and a range term added. The results of the last check
// stay readable until the next.

#include <cstdint>

#include "players/los_path.h"

// Results of the last check.
constinit inline std::int32_t& los_percent_blocked = program_los_work.percent_blocked;  // 0 to 100
// 1: the spotter was the right-hand end and the ends were exchanged
constinit inline std::int32_t& los_ends_swapped = program_los_work.ends_swapped;
// 1: the centres lie farther apart than the maximum range
constinit inline std::int32_t& los_past_max_range = program_los_work.past_max_range;
// 1: the target stands against the sky; 0 also when not tested
constinit inline std::int32_t& los_silhouetted = program_los_work.silhouetted;

// The percentage blocked (0 to 99) when the target is seen, else -1: blocked, past the
// maximum range (unless shown), a cell off the board, or a line that leaves the board
// before it reaches the target (which counts as blocked, 100 %). Heights are in elevation
// levels. With show the line is displayed (los_display); with show or silhouette the
// silhouette test is made. On return los_spotter_hex and los_target_hex hold the two
// cells in path order, the left-hand one first.
int check_los(std::int32_t spotter, std::int32_t target, std::int32_t spotter_height, std::int32_t target_height,
              bool show, bool silhouette);
// The same check on a state of its own, the program's untouched: checks on states of their
// own may run at once on several threads while the board and the settings stay as they
// are (los_points_to_block at least 1, and prepare_extra_terrain_positions() called after
// the last change).
// Nothing is shown.
int check_los(los_work& work, std::int32_t spotter, std::int32_t target, std::int32_t spotter_height,
              std::int32_t target_height, bool silhouette);

// The line a check traces between two cell centres, from the left-hand end.
struct los_line {
  std::int32_t from, to;  // the left-hand end first
  bool swapped;           // the ends were given the other way round
  std::int32_t distance;  // between the centres, hundredths of a cell
  float slope, intercept;
  int direction;          // as trace_los_path takes it
};
los_line line_between(std::int32_t spotter, std::int32_t target);

// The steps of a check, on the path a trace left.
void sight_line_heights();
int sum_block_points();
// Block points of one cell for a sight line at whole heights g (ground) and s (sight).
int hex_block_points(std::int32_t cell, std::int32_t g, std::int32_t s);
void smooth_ground();
void shape_ground_turn(int first, int last, int turn);         // turn +1 a peak, -1 a valley
void interpolate_ground(int first, int last, int direction);   // +1 rising, -1 falling
bool target_silhouetted();

// Shows a checked line to the user (drawn on the map, the result and the cross-section);
// the map window sets it. Without one a shown check displays nothing.
using los_display_function = void (*)();
void set_los_display(los_display_function display);
