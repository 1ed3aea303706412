#pragma once
// The game's turn and the names of its turns.

#include <array>
#include <cstdint>
#include <vector>

// One 50-byte slot per turn from 0; a first byte 0 ends the array, 1 means no name.
using turn_name_slot = std::array<char, 50>;

extern std::int32_t game_turn;  // the current turn, 0 to 32,000
extern std::vector<turn_name_slot> turn_name_array;
