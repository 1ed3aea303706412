#pragma once
// The game's stack definitions: which stack symbol stands for a cell's pieces. Kept in
// the saved game.

#include <cstdint>
#include <vector>

// One stack definition; a stack symbol of 30000 ends the table.
struct stack_def_struct {
  std::int32_t stack_symbol;
  std::int32_t required_class;      // 30000 none
  std::uint8_t minimum_by_zoom[3];  // 2 to 6
  std::int32_t owner;               // 200 all players
};

extern std::vector<stack_def_struct> stack_def_array;
