#pragma once
// The fixture game (tests/support/game_fixture.h) on the 60 by 40 board of the play tests
// that move and place its pieces: its cells by name.

#include <cstdint>

// Two empty cells.
inline constexpr std::int32_t cell_a = 3 * 60 + 4, cell_b = 5 * 60 + 6;

// The cell of the fixture's stack of pieces.
inline constexpr std::int32_t stack_cell = 14;
