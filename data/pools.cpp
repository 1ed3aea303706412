#include "data/pools.h"

#include <cstddef>

namespace {

bool of_kind(int pool, std::uint8_t kind) {
  return valid_pool(pool) && pool_array[static_cast<std::size_t>(pool)].kind == kind;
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

bool is_card_container(int pool) {
  return valid_pool(pool) && is_card_container(pool_array[static_cast<std::size_t>(pool)]);
}

bool lower_pool_count(int pool) {
  if (!pool_in_use(pool)) return false;
  std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].piece_count;
  if (count <= 0) return false;
  --count;
  return true;
}
