#pragma once
// What a pool is and how its count of pieces moves: the questions every room asks of a
// pool record, asked one way.

#include <cstdint>

#include "data/game_data.h"

// A pool of kind 0 or 1 holds forces (unit pieces); pool_kind_hand and pool_kind_deck hold
// cards. Any other kind byte (a damaged file's) is neither.
inline constexpr std::uint8_t last_force_pool_kind = 1;

// Whether the pool holds cards: a hand or a deck.
inline bool is_card_container(const pool_struct& pool) {
  return pool.kind == pool_kind_hand || pool.kind == pool_kind_deck;
}
bool is_card_container(int pool);
// Whether the pool holds forces: a pool in the game (not a free or end slot) whose kind is
// a force pool's.
bool is_force_pool(int pool);

// Takes one piece out of the pool's count. A free or end slot, an index past the pools or
// a count already 0 is left as it is (false): lowering a free slot's count would turn it
// into an end record.
bool lower_pool_count(int pool);
