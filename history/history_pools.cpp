// The pool numbers inside the recorded actions, kept in step with the pool array when its
// records are deleted or change places, so that undo and replay go on naming the pools
// the actions named.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/game_data.h"
#include "data/history_records.h"
#include "data/history_walk.h"
#include "data/pools.h"
#include "history/history_services.h"

namespace {

// A one-byte field holds its pool's number, or the deleted pool's byte for a pool that a
// byte cannot name; an older game may hold the low byte of such a pool's number there, so
// every pool whose number has that low byte may be the one it named. It follows only
// where all of them agree on the byte they become, and that byte reads back as the pool
// the readers take it for (the pool of its own number, or the deleted pool). -1 where it
// cannot follow.
int followed_pool_byte(int byte, const std::vector<int>& new_number) {
  const int pools = static_cast<int>(new_number.size());
  // The deleted pool, and a number of no pool at all, name nothing to follow.
  if (byte == history_deleted_pool_byte || byte >= pools) return byte;
  const int now = new_number[static_cast<std::size_t>(byte)];
  const int wanted = now < 0 ? history_deleted_pool_byte : now;
  if (wanted > 0xFF || (now >= 0 && wanted == history_deleted_pool_byte)) return -1;
  for (int pool = byte + 0x100; pool < pools; pool += 0x100) {
    const int other = new_number[static_cast<std::size_t>(pool)];
    const int other_byte = other < 0 ? history_deleted_pool_byte : other & 0xFF;
    if (other_byte != wanted || (other >= 0 && other_byte == history_deleted_pool_byte)) return -1;
  }
  return wanted;
}

// What a two-byte field becomes: the pool's new number, or the deleted pool.
int followed_pool_number(int old, const std::vector<int>& new_number) {
  if (old < 0 || static_cast<std::size_t>(old) >= new_number.size()) return old;
  const int now = new_number[static_cast<std::size_t>(old)];
  return now < 0 ? history_deleted_pool : now;
}

struct followed_field {
  record_pool_field field;
  int value;  // what the field holds after the renumbering
};

// Each pool field of the records with what it becomes; false when one cannot follow
// exactly. A damaged tail is read by nobody: the records before it follow, it stays as
// it is.
bool follow_pool_fields(const std::vector<int>& new_number, std::vector<followed_field>& out) {
  if (history_buffer.empty()) return true;
  const history_bytes stream(history_buffer.data(), history_buffer.size());
  std::vector<record_pool_field> fields;
  history_walker walk(stream);
  history_record record;
  while (walk.next(record)) record_pool_fields(stream, record, fields);
  for (const record_pool_field& f : fields) {
    const int old = decode_record_field(f.field, stream, f.at);
    const int now = f.one_byte() ? followed_pool_byte(old, new_number) : followed_pool_number(old, new_number);
    if (now < 0) return false;
    if (now != old) out.push_back({f, now});
  }
  return true;
}

// Old pool n becomes n, or n - 1 past the deleted one, which becomes -1.
std::vector<int> numbers_after_deletion(int deleted, int pools_before) {
  std::vector<int> new_number(static_cast<std::size_t>(pools_before));
  for (int pool = 0; pool < pools_before; ++pool)
    new_number[static_cast<std::size_t>(pool)] = pool < deleted ? pool : pool == deleted ? -1 : pool - 1;
  return new_number;
}

std::vector<int> numbers_after_swap(int a, int b, int pools) {
  std::vector<int> new_number(static_cast<std::size_t>(pools));
  for (int pool = 0; pool < pools; ++pool) new_number[static_cast<std::size_t>(pool)] = pool;
  new_number[static_cast<std::size_t>(a)] = b;
  new_number[static_cast<std::size_t>(b)] = a;
  return new_number;
}

bool deletion_in_range(int deleted, int pools_before) {
  return pools_before > 0 && deleted >= 0 && deleted < pools_before;
}

bool swap_in_range(int a, int b, int pools) { return a != b && a >= 0 && b >= 0 && a < pools && b < pools; }

}  // namespace

bool renumber_history_pools(const std::vector<int>& new_number) {
  std::vector<followed_field> changes;
  if (!follow_pool_fields(new_number, changes)) return false;
  for (const followed_field& change : changes)
    encode_record_field(change.field.field, change.value, &history_buffer[change.field.at]);
  if (!changes.empty()) game_changed = 1;
  // The pools noted beside placings whose byte could not name them follow as exactly.
  for (undo_note& note : undo_notes)
    if (note.pool != no_noted_pool) note.pool = followed_pool_number(note.pool, new_number);
  return true;
}

bool history_follows_pool_deletion(int deleted, int pools_before) {
  std::vector<followed_field> changes;
  return !deletion_in_range(deleted, pools_before) ||
         follow_pool_fields(numbers_after_deletion(deleted, pools_before), changes);
}

bool history_follows_pool_swap(int a, int b, int pools) {
  std::vector<followed_field> changes;
  return !swap_in_range(a, b, pools) || follow_pool_fields(numbers_after_swap(a, b, pools), changes);
}

void follow_pool_deletion(int deleted, int pools_before) {
  if (!deletion_in_range(deleted, pools_before)) return;
  if (!renumber_history_pools(numbers_after_deletion(deleted, pools_before))) start_history();
}

bool history_forgets_pool_slot(int slot) {
  const int pools = pool_records();
  if (slot < 0 || slot >= pools) return true;
  std::vector<int> new_number(static_cast<std::size_t>(pools));
  for (int pool = 0; pool < pools; ++pool) new_number[static_cast<std::size_t>(pool)] = pool == slot ? -1 : pool;
  return renumber_history_pools(new_number);
}

int add_new_pool() {
  const int slot = first_free_pool_slot();
  return slot >= 0 && history_forgets_pool_slot(slot) ? slot : append_pool();
}

void follow_pool_swap(int a, int b, int pools) {
  if (!swap_in_range(a, b, pools)) return;
  if (!renumber_history_pools(numbers_after_swap(a, b, pools))) start_history();
}
