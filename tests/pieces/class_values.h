#pragma once
// A class's value slot set as the flip and class picker tests need it.

#include <cstdint>

#include "data/game_data.h"

// Makes the slot a number and puts a small value (0 to 255) in its lowest byte; the other
// bytes keep what they held.
inline void set_byte_number(class_struct& c, int slot, std::uint8_t value) {
  c.value_kinds[slot] = value_kind_number;
  c.values[slot][3] = value;
}
