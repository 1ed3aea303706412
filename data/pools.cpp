/*
 * Answers questions about a pool index from pool_array, and changes pool counts only through
 * count_in_use, so a count change never alters a free slot, the end record or an out-of-range
 * index. The kind tests go through pool_in_use first, except of_card_kind, which also accepts a
 * free slot.
 */
#include "data/pools.h"

#include <cstddef>

namespace {

bool of_kind(int pool, std::uint8_t kind) {
  return pool_in_use(pool) && pool_array[static_cast<std::size_t>(pool)].kind == kind;
}

// The count of a pool in use, to be changed; null for any other index.
std::int32_t* count_in_use(int pool) {
  return pool_in_use(pool) ? &pool_array[static_cast<std::size_t>(pool)].piece_count : nullptr;
}

}  // namespace

bool pool_in_use(int pool) {
  return valid_pool(pool) && pool_array[static_cast<std::size_t>(pool)].piece_count != pool_free;
}

bool is_force_pool(int pool) {
  return pool_in_use(pool) && is_force_kind(pool_array[static_cast<std::size_t>(pool)].kind);
}

bool is_deck(int pool) { return of_kind(pool, pool_kind_deck); }
bool is_hand(int pool) { return of_kind(pool, pool_kind_hand); }

// Reaches the pool_struct overload through of_card_kind, after pool_in_use has ruled out a free
// slot.
bool is_card_container(int pool) { return pool_in_use(pool) && of_card_kind(pool); }

bool of_card_kind(int pool) {
  return valid_pool(pool) && is_card_container(pool_array[static_cast<std::size_t>(pool)]);
}

int first_free_pool_slot() {
  for (int pool = 0; pool < pool_records(); ++pool)
    if (!pool_in_use(pool)) return pool;
  // -1 also when every record before pool_records() is in use.
  return -1;
}

std::vector<int> pools_in_use() {
  std::vector<int> pools;
  for (int pool = 0; pool < pool_records(); ++pool)
    if (pool_in_use(pool)) pools.push_back(pool);
  return pools;
}

int pool_piece_count(int pool) {
  const std::int32_t* count = count_in_use(pool);
  return count ? *count : -1;
}

bool lower_pool_count(int pool) {
  std::int32_t* count = count_in_use(pool);
  // A count of 0 is refused, so counts never go negative.
  if (!count || *count <= 0) return false;
  --*count;
  return true;
}

bool raise_pool_count(int pool) {
  std::int32_t* count = count_in_use(pool);
  if (!count || *count >= pool_piece_limit) return false;
  ++*count;
  return true;
}

bool set_pool_count(int pool, int count) {
  std::int32_t* held = count_in_use(pool);
  if (!held || count < 0 || count > pool_piece_limit) return false;
  *held = count;
  return true;
}

bool open_pool_slot(int pool) {
  if (!valid_pool(pool)) return false;
  // Writing 0 over pool_free is what turns a free slot back into a pool in use.
  pool_array[static_cast<std::size_t>(pool)].piece_count = 0;
  return true;
}

void mark_pool_end(pool_struct& record) { record.piece_count = pool_end; }
