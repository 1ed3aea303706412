#pragma once
// What a click on the map does now: the main window's interaction state, and the values
// of the running game that the main window's commands share.

#include <cstdint>

enum interaction_state_code : std::int32_t {
  normal = 0,
  zoom_in = 1,
  moving = 2,
  combat_pick = 3,
  placing_group = 4,
  undo_preview = 5,
  pool_placing = 6,
  los_spotter = 7,
  area_los = 8,
  los_target = 9,
  deck_card_placing = 10,
  hand_card_placing = 11,
};

extern std::int32_t interaction_state;  // an interaction_state_code
