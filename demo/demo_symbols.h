#pragma once
// The demo game's symbol set "DEMO": terrain drawn as true hexagons with their edges
// (clear ground, woods, two heights of hill, marsh, water, town), overlays (the
// objective star, scattered trees) and the counters of two sides, each with its mask,
// at the three zoom levels. Everything is drawn here; nothing is read from a file.

#include <array>

#include "data/symbol_data.h"

// The square symbol size of each zoom level, farthest first: the cell size follows it.
inline constexpr std::array<int, symbol_zoom_levels> demo_cell_sizes = {20, 40, 64};

// Terrain symbols, by index.
enum demo_terrain : int {
  demo_clear, demo_woods, demo_hill, demo_high_hill, demo_marsh, demo_water, demo_town,
  demo_objective,  // overlays from here on
  demo_scattered_trees,
  demo_terrain_count
};

// Unit symbols, by index: each side's four kinds of counter, then the counter a side's
// hidden pieces show.
enum demo_unit : int {
  demo_blue_infantry, demo_blue_armour, demo_blue_artillery, demo_blue_hq,
  demo_red_infantry, demo_red_armour, demo_red_artillery, demo_red_hq,
  demo_blue_hidden, demo_red_hidden,
  demo_unit_count
};

// Mask symbols, by index.
enum demo_mask : int { demo_mask_hex, demo_mask_star, demo_mask_trees, demo_mask_counter, demo_mask_count };

// The attack, defence and movement a counter prints; its class in the game carries the
// same values. All 0 for the counters of hidden pieces.
struct demo_counter_values {
  int attack, defence, movement;
};
demo_counter_values demo_counter_values_of(int unit);

// The side of a counter in pixels at a zoom level (0 farthest).
int demo_counter_side(int zoom);

// The whole set in memory: records, strip sizes and the nine strips.
symbol_set_state make_demo_symbol_set();
