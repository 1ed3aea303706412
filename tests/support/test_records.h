#pragma once
// Records as the tests write them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/game_data.h"

// A text into a record's fixed field, zero-filled past it (no end zero when it fills the field).
template <std::size_t N>
void set_text(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, std::min(std::strlen(text), N));
}

// A class record of the name, symbol and owner, with no symbol of its own for its hidden
// pieces; every other field zero.
inline class_struct test_class(const char* name, std::int32_t symbol, std::uint8_t owner = 0) {
  class_struct c{};
  set_record_text(c.name, name);
  c.symbol = symbol;
  c.owner = owner;
  c.hidden_symbol = no_hidden_symbol;
  return c;
}

// A pool record of the name and kind, held by the owner and counting `piece_count` pieces,
// its deck state a new pool's.
inline pool_struct test_pool(const char* name, std::uint8_t kind, std::uint8_t owner = owner_all_players,
                             std::int32_t piece_count = 0) {
  pool_struct pool{};
  set_record_text(pool.name, name, sizeof pool.name);
  pool.kind = kind;
  pool.deck_state = new_deck_state;
  pool.piece_count = piece_count;
  pool.owner = owner;
  return pool;
}

// The end record put behind the classes.
inline void end_class_array() {
  class_struct end{};
  end.symbol = class_end;
  class_array.push_back(end);
}

// The end record put behind the pools.
inline void end_pool_array() {
  pool_struct end{};
  end.piece_count = pool_end;
  pool_array.push_back(end);
}

// The end record put behind the pieces, and piece_count made to count the pieces.
inline void end_piece_array() {
  piece_array.push_back(piece_end_record());
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
}

// The record of the piece of that name among the pieces, or -1.
inline int index_of(const std::vector<piece_struct>& pieces, const char* name) {
  for (std::size_t p = 0; p < pieces.size(); ++p)
    if (std::strncmp(pieces[p].name, name, sizeof pieces[p].name) == 0) return static_cast<int>(p);
  return -1;
}
