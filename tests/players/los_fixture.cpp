/*
 * Builds a fresh line-of-sight test board in the program's global board, terrain and setting
 * variables, with helpers that edit single cells and terrain records of it. make_los_board must
 * run first: it sizes hex_array and los_terrain_array, and the setters index them through cell_at.
 * Callers keep columns, rows and terrain numbers inside the board made last.
 */
#include "tests/players/los_fixture.h"

#include "data/symbol_data.h"
#include "files/saved_game_layout.h"

void make_los_board(const los_board& board) {
  map_columns = board.columns;
  map_rows = board.rows;
  hex_count = board.columns * board.rows;
  grid_type = board.grid;
  compressed_hexes = board.compressed ? 1 : 0;
  // Every cell starts as terrain 0 at level 0 with no flags, so a test sets only the cells it
  // cares about.
  hex_array.assign(static_cast<std::size_t>(hex_count), hex_struct{0, 0, 0, 0});
  // The extra terrain list holds only its end record, which add_extra_terrains pops and pushes
  // back.
  extra_terrain_array = {{cell_list_end, 0}};
  terrain_symbol_count = board.terrains;
  los_terrain_array.assign(static_cast<std::size_t>(board.terrains), saved_game_layout::default_los_terrain());
  los_points_to_block = 100;
  los_max_range = -1;
  los_degrade_for_range = 1;
  los_smoothing = 1;
  los_cliff_elevation = 2;
  use_terrain_elevations = 0;
}

// Row-major, with map_columns as the stride: on a 10-column board, cell_at(3, 2) is 2 * 10 + 3 =
// 23.
std::int32_t cell_at(int column, int row) { return row * map_columns + column; }

void set_elevation(int column, int row, std::int32_t level) {
  hex_array[static_cast<std::size_t>(cell_at(column, row))].elevation = level;
}

void set_terrain_values(int terrain, std::int32_t block_points, std::int32_t height, std::int32_t spotting,
                        std::int32_t target) {
  los_terrain_struct& t = los_terrain_array[static_cast<std::size_t>(terrain)];
  t.block_points = block_points;
  t.height_above_ground = height;
  t.spotting_percent = spotting;
  t.target_percent = target;
}

void set_primary(int column, int row, std::int32_t terrain) {
  hex_array[static_cast<std::size_t>(cell_at(column, row))].terrain = terrain;
}

void set_secondary(int column, int row, std::int32_t terrain) {
  hex_array[static_cast<std::size_t>(cell_at(column, row))].second_terrain = terrain;
}

void add_extra_terrains(std::initializer_list<extra_terrain_struct> extras) {
  // Takes off the end record so the new entries land before it. The list is never empty here,
  // because make_los_board leaves the end record in it.
  extra_terrain_array.pop_back();
  for (const extra_terrain_struct& e : extras) {
    extra_terrain_array.push_back(e);
    // Each extra adds one step to its cell's flags, so two extras on one cell add two steps.
    hex_array[static_cast<std::size_t>(e.cell)].flags += hex_extra_terrain_step;
  }
  extra_terrain_array.push_back({cell_list_end, 0});
}
