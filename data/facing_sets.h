#pragma once
// The game's facing sets: how a piece's facing is shown.

#include <cstdint>
#include <vector>

// One facing set; a direction of 0 ends the array.
struct facing_set_struct {
  char name[25];
  std::uint8_t direction;      // 1 flat sides, 2 vertex, 3 both; 0 ends the array
  std::uint8_t display_style;  // 0 none, 1 piece edge, 2 offset arrow, 3 overlay arrow, 4 hex edge
  std::uint8_t fill_color;     // palette index
  std::uint8_t outline_color;  // palette index
  std::uint8_t mark_size[3];   // per zoom level, at most 40
};

extern std::vector<facing_set_struct> facing_set_array;  // empty: the game has none
