#pragma once
// Line of sight on the map: the single check between the picked spotter and target, the
// area check around a spotter, the red line between the two cells, and the reveal of
// hidden pieces by line of sight over the whole board. The operations the main window
// calls are declared in players/players_services.h; these are the parts beneath them.

#include <cstdint>
#include <vector>

// The rectangle of cells an area check tests around a spotter cell for a direction
// (1 up, 2 right, 3 down, 4 left, any other all around) and radius, clamped to the board.
struct los_area_bounds {
  int first_column = 0, last_column = -1, first_row = 0, last_row = -1;
  friend bool operator==(const los_area_bounds&, const los_area_bounds&) = default;
};
los_area_bounds los_area_rectangle(std::int32_t spotter, int direction, int radius);

// How many threads an area check shares its cells' checks among: 0 one per core, 1 the
// checks one after the other.
extern int los_area_threads;

// The cells an area check around the spotter tests, row by row: its rectangle without the
// spotter's cell and without cells lying far past the view's right or bottom edge.
std::vector<std::int32_t> area_los_cells(std::int32_t spotter);

// The red line between the centres of los_spotter_hex and los_target_hex, drawn into the
// composed view and shown on the map window.
void draw_los_line();
// What a shown check displays (the check's display hook): the line on the map, a pause of
// 500 ms, the result form with the main window as owner, then the whole view redrawn.
void show_checked_line();
