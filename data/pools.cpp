#include "data/pools.h"

#include <cstddef>

bool is_card_container(int pool) {
  return valid_pool(pool) && is_card_container(pool_array[static_cast<std::size_t>(pool)]);
}

bool is_force_pool(int pool) {
  if (!valid_pool(pool)) return false;
  const pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
  return record.kind <= last_force_pool_kind && record.piece_count != pool_free;
}

bool lower_pool_count(int pool) {
  if (!valid_pool(pool)) return false;
  std::int32_t& count = pool_array[static_cast<std::size_t>(pool)].piece_count;
  if (count <= 0 || count == pool_free) return false;
  --count;
  return true;
}
