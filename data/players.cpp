#include "data/players.h"

#include <algorithm>
#include <cstring>

#include "data/game_data.h"
#include "data/growth.h"
#include "data/stack_defs.h"

player_data player_state;

int count_players() {
  int n = 0;
  while (n < static_cast<int>(player_array.size()) && player_array[static_cast<std::size_t>(n)].name[0] != 0) ++n;
  return n;
}

void init_player_record(int index) {
  if (index < 0 || index >= static_cast<int>(player_array.size())) return;
  player_struct& p = player_array[static_cast<std::size_t>(index)];
  std::memset(&p, 0, sizeof p);
  p.zoom_level = 1;
  p.last_view_hex = 0;
  p.default_stack_symbol = no_default_stack_symbol;
  p.reveal_range = 3;
  p.flags = 0;
  p.replay_delay = 10;
}

int append_player_record() {
  const int n = count_players();
  // The players and the two records behind them are made before anything is given up, so
  // a failure leaves the players as they were.
  std::vector<player_struct> grown;
  if (!resize_records(grown, static_cast<std::size_t>(n) + 2)) return -1;
  std::copy(player_array.begin(), player_array.begin() + n, grown.begin());
  player_array.swap(grown);
  init_player_record(n);
  std::memset(&player_array[static_cast<std::size_t>(n) + 1], 0, sizeof(player_struct));
  return n;
}

namespace {

// An owner number after player d has gone: the later players one lower; d itself `gone`.
template <class T>
T renumbered(T owner, int d, T gone) {
  const int o = static_cast<int>(owner);
  if (o < 0 || o >= max_players) return owner;
  if (o == d) return gone;
  return o > d ? static_cast<T>(o - 1) : owner;
}

}  // namespace

void remove_player_record(int d) {
  const int n = count_players();
  if (d < 0 || d >= n) return;

  for (class_struct& c : class_array) {
    if (is_end_record(c)) break;
    c.owner = renumbered<std::uint8_t>(c.owner, d, owner_all_players);
  }
  for (stack_def_struct& s : stack_def_array) {
    if (s.stack_symbol == stack_def_end) break;
    s.owner = renumbered<std::int32_t>(s.owner, d, owner_all_players);
  }
  for (pool_struct& p : pool_array) {
    if (p.piece_count == pool_end) break;
    p.owner = renumbered<std::uint8_t>(p.owner, d, owner_no_players);
  }
  if (current_player > d) --current_player;
  else if (current_player == d) current_player = nobody_logged_on;

  // The later players and the end record move down one place, whole.
  player_array.erase(player_array.begin() + d);
}

std::string_view picture_file_name(std::string_view stored) {
  const std::size_t cut = stored.find_last_of("/\\:");
  return cut == std::string_view::npos ? stored : stored.substr(cut + 1);
}

WString player_name(int index) {
  if (index == visitor_player) return "Visitor";
  if (index < 0) return "Unknown";
  for (std::size_t i = 0; i < player_array.size(); ++i) {
    const player_struct& p = player_array[i];
    if (p.name[0] == 0) break;  // the end of the players
    if (static_cast<int>(i) == index) return WString(p.name, strnlen(p.name, sizeof p.name));
  }
  return "Unknown";
}
