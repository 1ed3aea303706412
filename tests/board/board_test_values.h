#pragma once
// Values the board tests share: the board's background colour, black, and the stacking
// table's wildcards and end record.

#include <cstdint>

#include "board/stack_defs.h"
#include "data/stack_defs.h"
#include "platform/wcolor.h"

// Palette entry 20, blue (0, 0, 255): no fixture terrain has blue in it.
inline constexpr int background_index = 20;
inline constexpr WColor black{0, 0, 0};

// A stack definition for any class, and for every player.
inline constexpr std::int32_t none = no_required_class;
inline constexpr std::int32_t all = stack_owner_all;
inline constexpr stack_def_struct end_def{stack_def_end, 0, {0, 0, 0}, 0};
