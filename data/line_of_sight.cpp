/*
 * Holds the one line-of-sight state and sets a new game's settings, with one default terrain
 * record per terrain symbol.
 */
#include "data/line_of_sight.h"

#include <algorithm>

line_of_sight_data line_of_sight_state;

void reset_los_settings() {
  los_mode = 1;
  los_area_direction = 5;
  los_spotter_hex = los_target_hex = no_los_cell;
  los_area_radius = 10;
  los_max_range = -1;
  los_degrade_for_range = 1;
  los_points_to_block = 100;
  los_spotter_height = los_target_height = 0;
  los_elevation_text = "5 meters";
  los_cliff_elevation = 2;
  los_smoothing = 1;
  // A negative symbol count gives an empty array.
  los_terrain_array.assign(static_cast<std::size_t>(std::max(terrain_symbol_count, 0)),
                           los_terrain_struct{0, 0, 0, 30, 60, {0, 0, 0}});
}
