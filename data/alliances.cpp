// The alliance matrix between the players.
//
// An alliance is always mutual: every change sets or clears the flag in both players'
// rows, and a player's flag for himself stays clear. The matrix is square, one row and
// one flag per player (a game read from a file has one spare row for its end record).
#include <algorithm>
#include <cstddef>

#include "data/players.h"

bool in_alliance_matrix(int player) {
  return player >= 0 && static_cast<std::size_t>(player) < alliance_matrix.size();
}

void alloc_alliance_matrix(int n) {
  n = std::max(n, 1);
  alliance_matrix.assign(static_cast<std::size_t>(n),
                         alliance_row_struct{0, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0)});
}

void grow_alliance_matrix(int n) {
  if (n < 0) return;
  if (alliance_matrix.empty()) {
    alloc_alliance_matrix(n + 1);
    return;
  }
  const std::size_t size = static_cast<std::size_t>(n) + 1;
  std::vector<alliance_row_struct> grown(size, alliance_row_struct{0, std::vector<std::int32_t>(size, 0)});
  // The old players keep their rows; the new one (and a spare row he replaces) is nobody's ally.
  for (std::size_t i = 0; i < size - 1 && i < alliance_matrix.size(); ++i) {
    const std::vector<std::int32_t>& old = alliance_matrix[i].allied;
    const auto kept = static_cast<std::ptrdiff_t>(std::min(old.size(), size - 1));
    std::copy_n(old.begin(), kept, grown[i].allied.begin());
    // Counted from the flags kept: a stray flag for the new player's place is not one.
    grown[i].ally_count =
        static_cast<std::int32_t>(std::count_if(old.begin(), old.begin() + kept, [](std::int32_t f) { return f != 0; }));
  }
  alliance_matrix = std::move(grown);
}

void remove_player_from_alliances(int player) {
  if (!in_alliance_matrix(player)) return;
  const auto gone = static_cast<std::size_t>(player);
  alliance_matrix.erase(alliance_matrix.begin() + static_cast<std::ptrdiff_t>(gone));
  for (alliance_row_struct& row : alliance_matrix) {
    if (gone >= row.allied.size()) continue;
    if (row.allied[gone] != 0 && row.ally_count > 0) --row.ally_count;
    row.allied.erase(row.allied.begin() + static_cast<std::ptrdiff_t>(gone));
  }
  if (alliance_matrix.empty()) alloc_alliance_matrix(1);
}

bool players_allied(int a, int b) {
  if (!in_alliance_matrix(a) || b < 0) return false;
  const std::vector<std::int32_t>& flags = alliance_matrix[static_cast<std::size_t>(a)].allied;
  return static_cast<std::size_t>(b) < flags.size() && flags[static_cast<std::size_t>(b)] != 0;
}

void set_alliance(int a, int b, bool allied) {
  if (a == b || !in_alliance_matrix(a) || !in_alliance_matrix(b)) return;
  const auto set_flag = [allied](int row, int column) {
    alliance_row_struct& r = alliance_matrix[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(column) >= r.allied.size()) r.allied.resize(static_cast<std::size_t>(column) + 1, 0);
    std::int32_t& flag = r.allied[static_cast<std::size_t>(column)];
    if ((flag != 0) == allied) return;  // a count moves only with a flag that changes
    flag = allied ? 1 : 0;
    r.ally_count += allied ? 1 : -1;
  };
  set_flag(a, b);
  set_flag(b, a);
}
