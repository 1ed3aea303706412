#pragma once
// A bare board for the line-of-sight tests: cells of one terrain at level 0, the settings
// of a new game, and a few helpers to raise ground and plant terrains.

#include <cstdint>
#include <initializer_list>

#include "data/board_data.h"
#include "data/line_of_sight.h"
#include "platform/wcolor.h"

// Colours the line-of-sight pictures are checked for.
inline constexpr WColor grey(128, 128, 128), black(0, 0, 0);

struct los_board {
  int columns = 10;
  int rows = 10;
  std::uint8_t grid = grid_squares;
  bool compressed = false;
  int terrains = 4;  // terrain symbols with line-of-sight values; terrain 0 everywhere
};

// Replaces the board, the terrain values and the settings (those of a new game:
// points to block 100, unlimited range, degrade and smoothing on, cliff 2).
void make_los_board(const los_board& board);

std::int32_t cell_at(int column, int row);
void set_elevation(int column, int row, std::int32_t level);
// The terrain's line-of-sight values: block points, height above ground and the two
// shares (the ground level stays 0).
void set_terrain_values(int terrain, std::int32_t block_points, std::int32_t height, std::int32_t spotting = 30,
                        std::int32_t target = 60);
void set_primary(int column, int row, std::int32_t terrain);
void set_secondary(int column, int row, std::int32_t terrain);
// Appends extra terrains to the board's list (its end record kept last) and counts them
// in the cells' flags.
void add_extra_terrains(std::initializer_list<extra_terrain_struct> extras);
