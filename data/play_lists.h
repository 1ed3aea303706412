#pragma once
// The pieces and cells of the play under way: the move being made and the pieces picked
// for a combat. The play fills them, the board marks what they hold and the history
// records and replays through them. Used under their own names.

#include <array>
#include <cstdint>

#include "data/game_data.h"

// The most steps of one move's path (clicks beyond them are ignored), the most pieces one
// move takes along, and the most pieces on each side of a combat.
inline constexpr int most_move_steps = 100;
inline constexpr int most_moving_pieces = 998;
inline constexpr int most_combat_side = 499;

// Ends the cells of a move's path (the end record's location, as the replay's records of
// a path have always held it).
inline constexpr std::int32_t move_path_end = location_end;

struct play_list_values {
  std::array<std::int32_t, most_move_steps + 2> move_path = {move_path_end};
  std::array<std::int32_t, most_moving_pieces + 2> moving_pieces = {-1, -1};
  std::array<std::int32_t, most_combat_side + 1> attacker_list = {-1};
  std::array<std::int32_t, most_combat_side + 1> defender_list = {-1};
};

extern play_list_values play_lists;

// The cells of the current move: the start cell, then one per step; move_path_end ends it.
constinit inline std::array<std::int32_t, most_move_steps + 2>& move_path = play_lists.move_path;
// The pieces being moved, from entry 1, ended by -1.
constinit inline std::array<std::int32_t, most_moving_pieces + 2>& moving_pieces = play_lists.moving_pieces;
// The pieces picked to attack and to defend, from entry 0, each ended by -1.
constinit inline std::array<std::int32_t, most_combat_side + 1>& attacker_list = play_lists.attacker_list;
constinit inline std::array<std::int32_t, most_combat_side + 1>& defender_list = play_lists.defender_list;

// Every list above back to its start value.
inline void reset_play_lists() { play_lists = play_list_values{}; }
