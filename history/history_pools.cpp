// The pool numbers inside the recorded actions, kept in step with the pool array when its
// records are deleted or change places, so that undo and replay go on naming the pools
// the actions named.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/game_data.h"
#include "history/history_services.h"
#include "history/history_walk.h"

namespace {

// Where a record keeps a pool number, and in how many bytes.
struct pool_field {
  std::size_t at;
  bool one_byte;
};

// The pool numbers of one record: the pool a piece came from or went to, the deck or
// hand of a card action and the other deck or hand it names. The walk has checked that
// the payload holds every byte read here.
void pool_fields_of(history_bytes stream, const history_record& r, std::vector<pool_field>& out) {
  const std::size_t p = r.payload;
  switch (r.code) {
    case 2: case 3:  // a piece removed (old form) or added: a pool only when its mode names one
      if (stream[p + 9] != 0) out.push_back({p + 10, true});
      break;
    case code_piece_removed:  // put into a pool when `how` is not 0
      if (stream[p + 9] != 0) out.push_back({p + 10, false});
      break;
    case code_deck:  // every deck action names its deck
      out.push_back({p + 1, false});
      break;
    case code_hand: {  // every hand action names its hand; taking, returning and giving a second pool
      out.push_back({p + 1, false});
      const int kind = stream[p + 3];
      if (kind >= 1 && kind <= 4) out.push_back({p + 8, false});
      break;
    }
    case code_board_card: {  // a card put from the board into a deck or a hand
      const int kind = stream[p + 3];
      if (kind == 1 || kind == 2) out.push_back({p + 7, false});
      break;
    }
    case 20: case 21:  // a pick from a pool, a return to it (older games)
      out.push_back({p + 5, true});
      break;
    default: break;
  }
}

}  // namespace

bool renumber_history_pools(const std::vector<int>& new_number) {
  if (history_buffer.empty()) return true;
  const history_bytes stream(history_buffer.data(), history_buffer.size());
  std::vector<pool_field> fields;
  history_walker walk(stream);
  history_record record;
  // A damaged tail is read by nobody: the records before it follow, it stays as it is.
  while (walk.next(record)) pool_fields_of(stream, record, fields);

  // A one-byte field holds the low byte of its pool: with a pool numbered past the byte's
  // own range, what such a field means is no longer certain.
  const bool bytes_exact = new_number.size() <= history_deleted_pool_byte;
  for (const pool_field& f : fields)
    if (f.one_byte && !bytes_exact) return false;

  bool changed = false;
  for (const pool_field& f : fields) {
    const int old = f.one_byte ? history_buffer[f.at] : history_number(stream, f.at);
    // The deleted-pool numbers, and numbers of no pool at all, name nothing to follow.
    if (old < 0 || static_cast<std::size_t>(old) >= new_number.size()) continue;
    const int now = new_number[static_cast<std::size_t>(old)];
    if (now == old) continue;
    if (f.one_byte) {
      history_buffer[f.at] = now < 0 ? history_deleted_pool_byte : static_cast<std::uint8_t>(now);
    } else {
      const int value = now < 0 ? history_deleted_pool : now;
      history_buffer[f.at] = static_cast<std::uint8_t>(value / 250);
      history_buffer[f.at + 1] = static_cast<std::uint8_t>(value % 250);
    }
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
