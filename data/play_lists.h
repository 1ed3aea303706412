#pragma once
// The pieces and cells of the play under way: the move being made and the pieces picked
// for a combat. The play fills them, the board marks what they hold and the history
// records and replays through them. Used under their own names.

#include <array>
#include <cstdint>

struct play_list_values {
  std::array<std::int32_t, 102> move_path = {63000};
  std::array<std::int32_t, 1000> moving_pieces = {-1, -1};
  std::array<std::int32_t, 500> attacker_list = {-1};
  std::array<std::int32_t, 500> defender_list = {-1};
};

extern play_list_values play_lists;

// The cells of the current move: the start cell, then one per step; 63000 ends it.
constinit inline std::array<std::int32_t, 102>& move_path = play_lists.move_path;
// The pieces being moved, from entry 1, ended by -1.
constinit inline std::array<std::int32_t, 1000>& moving_pieces = play_lists.moving_pieces;
// The pieces picked to attack and to defend, from entry 0, each ended by -1.
constinit inline std::array<std::int32_t, 500>& attacker_list = play_lists.attacker_list;
constinit inline std::array<std::int32_t, 500>& defender_list = play_lists.defender_list;

// Every list above back to its start value.
inline void reset_play_lists() { play_lists = play_list_values{}; }
