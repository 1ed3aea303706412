#pragma once
// The game's line-of-sight settings and the line-of-sight values of each terrain symbol.
// They live in one line_of_sight_data, whose member initialisers are their start values,
// and are used under their program-wide names.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/board_data.h"
#include "data/symbol_data.h"
#include "platform/wstring.h"

// The line-of-sight values of one terrain symbol.
struct los_terrain_struct {
  std::int32_t block_points;
  std::int32_t ground_level;
  std::int32_t height_above_ground;
  std::int32_t spotting_percent;
  std::int32_t target_percent;
  std::uint8_t color[3];
};

// No spotter or target cell. The game file writes it as its "none" (files/saved_game_layout.h).
inline constexpr std::int32_t no_los_cell = -1;

struct line_of_sight_data {
  std::int32_t mode = 0;                  // 1 single check, 2 area check; negative when done
  std::int32_t area_direction = 0;
  std::int32_t spotter_hex = no_los_cell, target_hex = no_los_cell;
  std::int32_t area_radius = 0;
  std::int32_t max_range = -1;            // -1 none
  std::uint8_t degrade_for_range = 0;
  std::int32_t points_to_block = 0;
  WString elevation_text;                 // up to 20 characters
  std::uint8_t smoothing = 0;
  std::int32_t cliff_elevation = 0;
  std::int32_t hex_size = 0;
  WString hex_size_units;                 // 10 characters
  std::int32_t spotter_height = 0, target_height = 0;
  std::uint8_t use_terrain_elevations = 0;
  std::vector<los_terrain_struct> terrains;
};

extern line_of_sight_data line_of_sight_state;

constinit inline std::int32_t& los_mode = line_of_sight_state.mode;
constinit inline std::int32_t& los_area_direction = line_of_sight_state.area_direction;
constinit inline std::int32_t& los_spotter_hex = line_of_sight_state.spotter_hex;
constinit inline std::int32_t& los_target_hex = line_of_sight_state.target_hex;
constinit inline std::int32_t& los_area_radius = line_of_sight_state.area_radius;
constinit inline std::int32_t& los_max_range = line_of_sight_state.max_range;
constinit inline std::uint8_t& los_degrade_for_range = line_of_sight_state.degrade_for_range;
constinit inline std::int32_t& los_points_to_block = line_of_sight_state.points_to_block;
constinit inline WString& los_elevation_text = line_of_sight_state.elevation_text;
constinit inline std::uint8_t& los_smoothing = line_of_sight_state.smoothing;
constinit inline std::int32_t& los_cliff_elevation = line_of_sight_state.cliff_elevation;
constinit inline std::int32_t& los_hex_size = line_of_sight_state.hex_size;
constinit inline WString& los_hex_size_units = line_of_sight_state.hex_size_units;
constinit inline std::int32_t& los_spotter_height = line_of_sight_state.spotter_height;
constinit inline std::int32_t& los_target_height = line_of_sight_state.target_height;
constinit inline std::uint8_t& use_terrain_elevations = line_of_sight_state.use_terrain_elevations;
constinit inline std::vector<los_terrain_struct>& los_terrain_array = line_of_sight_state.terrains;

// As the program starts: no terrain values, every setting at its start value.
inline void reset_line_of_sight_data() { line_of_sight_state = line_of_sight_data{}; }
// The settings a new or converted game starts with, and one terrain record of default
// values per terrain symbol of the symbol set in memory.
void reset_los_settings();

// A terrain symbol's line-of-sight values; null for a terrain outside the symbol set,
// which counts as one without values (its cell's own elevation, height 0).
inline const los_terrain_struct* terrain_los_values(std::int32_t terrain) {
  if (terrain < 0 || terrain >= terrain_symbol_count || static_cast<std::size_t>(terrain) >= los_terrain_array.size())
    return nullptr;
  return &los_terrain_array[static_cast<std::size_t>(terrain)];
}
// A cell's ground level: its primary terrain's ground level while terrain elevations are
// in use and that terrain has line-of-sight values, else the cell's own elevation; 0 for
// a cell not on the board. Both are read for every cell a line of sight crosses.
inline int ground_elevation(int cell) {
  if (!has_hex_record(cell)) return 0;
  const hex_struct& h = hex_array[static_cast<std::size_t>(cell)];
  if (use_terrain_elevations) {
    if (const los_terrain_struct* values = terrain_los_values(h.terrain)) return values->ground_level;
  }
  return h.elevation;
}
