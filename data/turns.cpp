/*
 * Defines the current turn, starting at 0, and an empty turn-name table.
 */
#include "data/turns.h"

std::int32_t game_turn = 0;
std::vector<turn_name_slot> turn_name_array;
