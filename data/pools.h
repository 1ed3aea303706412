#pragma once
// What a pool is and how its count of pieces moves: the questions every room asks of a
// pool record, asked one way.
//
// A free slot (piece_count pool_free, as a saved game may hold one among its pools) is no
// pool in the game, yet it keeps the kind byte it was read with. It is no force pool, deck
// or hand anywhere: nothing goes into it, no list shows it (pools_in_use gives a list its
// rows) but the removal form's, a row for each record, which refuses it, and a record naming
// it reads as one naming a pool deleted since. Only taking every
// hand and deck out of the game asks its kind: a free slot of theirs goes with them.

#include <cstdint>
#include <vector>

#include "data/game_data.h"

// Pool kinds, as a record's kind byte holds them. A force pool (of unit pieces) is of
// kind 0 or 1: the pool editor and the version-1 conversion give a new one
// pool_kind_force, a record whose kind nobody set has 0 (the demo's pools keep it). Any
// other kind byte (a damaged file's) is neither a force pool nor a deck or hand.
inline constexpr std::uint8_t pool_kind_unset = 0;
inline constexpr std::uint8_t pool_kind_force = 1;
inline constexpr std::uint8_t pool_kind_hand = 2;
inline constexpr std::uint8_t pool_kind_deck = 3;

// Whether the kind is a force pool's.
inline bool is_force_kind(std::uint8_t kind) { return kind == pool_kind_unset || kind == pool_kind_force; }
// Whether the pool holds cards: a hand or a deck.
inline bool is_card_container(const pool_struct& pool) {
  return pool.kind == pool_kind_hand || pool.kind == pool_kind_deck;
}

// A pool in the game: a record before the end record that is not a free slot.
bool pool_in_use(int pool);
// Whether the pool holds forces: a pool in use whose kind is a force pool's.
bool is_force_pool(int pool);
// A pool in use whose kind is a deck's, a hand's, or either.
bool is_deck(int pool);
bool is_hand(int pool);
bool is_card_container(int pool);
// A record before the end record of a deck's or hand's kind, a free slot too.
bool of_card_kind(int pool);

// The first free slot, the record add_pool hands out before it grows the array; -1 when
// there is none.
int first_free_pool_slot();

// The pools in use, in the order of the pool array: the rows of every list of pools,
// which leaves the free slots out.
std::vector<int> pools_in_use();

// The pieces the pool holds; -1 for a free or end slot or an index past the pools.
int pool_piece_count(int pool);

// Takes one piece out of the pool's count. A free or end slot, an index past the pools or
// a count already 0 is left as it is (false): lowering a free slot's count would turn it
// into an end record.
bool lower_pool_count(int pool);
// Puts one piece into the pool's count. A free or end slot, an index past the pools or a
// count already at pool_piece_limit is left as it is (false): a free slot's count raised
// would read as a pool in use once the counts are made again, and one past the limit as
// the end record.
bool raise_pool_count(int pool);
// Sets the pool's count whole, to the pieces counted in it. A free or end slot, an index
// past the pools or a count outside 0 to pool_piece_limit is left as it is (false).
bool set_pool_count(int pool, int count);

// Takes the slot add_pool gave (a free slot it reuses, or a new one) into use as a pool
// holding no pieces yet: the way a reused free slot becomes a pool again. The end record and
// an index past the pools are left as they are (false).
bool open_pool_slot(int pool);

// Makes the record a pool end record, for a pool array made whole before it is installed
// (a file's pools, a game's first end record): only its count changes.
void mark_pool_end(pool_struct& record);
