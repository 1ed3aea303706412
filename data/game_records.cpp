#include "data/game_data.h"

std::vector<class_struct> class_array;
std::vector<piece_struct> piece_array;
std::vector<pool_struct> pool_array;
std::int32_t piece_count = 0;
std::vector<placement_entry> placement_list;
piece_struct piece_swap_slots[2] = {};
char class_value_names[8][15] = {};
char piece_value_names[8][15] = {};
std::uint8_t game_changed = 0;
std::uint8_t reserved_game_byte = 0;
