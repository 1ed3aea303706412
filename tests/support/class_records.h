#pragma once
// A class record as the tests write them: its name, symbol and owner, and no symbol of
// its own for its hidden pieces; every other field zero.

#include <cstdint>

#include "data/game_data.h"

inline class_struct test_class(const char* name, std::int32_t symbol, std::uint8_t owner = 0) {
  class_struct c{};
  set_record_text(c.name, name);
  c.symbol = symbol;
  c.owner = owner;
  c.hidden_symbol = no_hidden_symbol;
  return c;
}
