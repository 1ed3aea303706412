#pragma once
// A game set that reads as a map when drawn, for looking at the board drawing: a symbol
// set of drawn hexagons (clear ground, forest, hills, water, marsh, town) with their
// masks, a hexagon grid, woods, town and hill markers and counters; the test board laid
// out with a lake shown by the whole-board base bitmap, a title overlay, a river, a road,
// a border, place names and pieces. Built on the flat fixtures (board_fixture.h,
// game_fixture.h), with their records kept where they serve.

#include <filesystem>

#include "data/symbol_data.h"

struct drawn_map_options {
  int columns = 16;
  int rows = 12;                  // at least 10 by 7
  bool compressed_hexes = true;   // true hexagons on the odd-columns grid; else square cells
};

// Terrain symbols of the drawn set.
enum drawn_terrain : int {
  drawn_clear, drawn_forest, drawn_hills, drawn_water, drawn_marsh, drawn_town,
  drawn_grid, drawn_woods, drawn_town_marker, drawn_hill_marker, drawn_terrain_count
};
inline constexpr int drawn_unit_count = 8;

// The drawn symbol set in memory (cells of 16, 32 and 48 pixels).
symbol_set_state make_drawn_symbol_set(const drawn_map_options& options = {});

// Replaces the board in memory with the test board drawn with the drawn set's terrain
// (the set must be loaded: the cell sizes follow it).
void make_drawn_test_board(const drawn_map_options& options = {});

// Writes the whole set into a folder: DRAWN.SET with its strips and base bitmaps,
// DRAWNMAP.MAP with its base-map list and overlay bitmaps, DRAWN.OPS. The path of the
// game, empty when a file could not be written. Leaves the set, board and game loaded.
std::filesystem::path write_drawn_map_set(const std::filesystem::path& folder, const drawn_map_options& options = {});
