#pragma once
// The game's stack definitions: which stack symbol stands for a cell's pieces. Kept in
// the saved game.

#include <cstdint>
#include <vector>

inline constexpr std::int32_t stack_def_end = 30000;      // stack symbol of the end record
inline constexpr std::int32_t no_required_class = 30000;  // a default stack for its owner

// One stack definition; a stack symbol of stack_def_end ends the table.
struct stack_def_struct {
  std::int32_t stack_symbol;
  std::int32_t required_class;      // no_required_class none
  std::uint8_t minimum_by_zoom[3];  // 2 to 6
  std::int32_t owner;               // 200 all players
};

extern std::vector<stack_def_struct> stack_def_array;
