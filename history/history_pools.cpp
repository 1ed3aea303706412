// The pool numbers inside the recorded actions, kept in step with the pool array when its
// records are deleted or change places, so that undo and replay go on naming the pools
// the actions named.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/game_data.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "history/history_services.h"

bool renumber_history_pools(const std::vector<int>& new_number) {
  if (history_buffer.empty()) return true;
  const history_bytes stream(history_buffer.data(), history_buffer.size());
  std::vector<record_pool_field> fields;
  history_walker walk(stream);
  history_record record;
  // A damaged tail is read by nobody: the records before it follow, it stays as it is.
  while (walk.next(record)) record_pool_fields(stream, record, fields);

  // A one-byte field holds the low byte of its pool: with a pool numbered past the byte's
  // own range, what such a field means is no longer certain.
  const bool bytes_exact = new_number.size() <= history_deleted_pool_byte;
  for (const record_pool_field& f : fields)
    if (f.one_byte() && !bytes_exact) return false;

  bool changed = false;
  for (const record_pool_field& f : fields) {
    const int old = decode_record_field(f.field, stream, f.at);
    // The deleted-pool numbers, and numbers of no pool at all, name nothing to follow.
    if (old < 0 || static_cast<std::size_t>(old) >= new_number.size()) continue;
    const int now = new_number[static_cast<std::size_t>(old)];
    if (now == old) continue;
    const int gone = f.one_byte() ? history_deleted_pool_byte : history_deleted_pool;
    encode_record_field(f.field, now < 0 ? gone : now, &history_buffer[f.at]);
    changed = true;
  }
  if (changed) game_changed = 1;
  return true;
}

void follow_pool_deletion(int deleted, int pools_before) {
  if (pools_before <= 0 || deleted < 0 || deleted >= pools_before) return;
  std::vector<int> new_number(static_cast<std::size_t>(pools_before));
  for (int pool = 0; pool < pools_before; ++pool)
    new_number[static_cast<std::size_t>(pool)] = pool < deleted ? pool : pool == deleted ? -1 : pool - 1;
  if (!renumber_history_pools(new_number)) start_history();
}

void follow_pool_swap(int a, int b, int pools) {
  if (a == b || a < 0 || b < 0 || a >= pools || b >= pools) return;
  std::vector<int> new_number(static_cast<std::size_t>(pools));
  for (int pool = 0; pool < pools; ++pool) new_number[static_cast<std::size_t>(pool)] = pool;
  new_number[static_cast<std::size_t>(a)] = b;
  new_number[static_cast<std::size_t>(b)] = a;
  if (!renumber_history_pools(new_number)) start_history();
}
