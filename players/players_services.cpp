#include "players/players_services.h"

#include <cstring>

#include "data/game_data.h"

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

void single_los_check() {}
void area_los_check() {}
void run_range_auto_reveal() {}
void los_reveal_all() {}
move_reveal_result auto_reveal_after_move(int, int, bool) { return {}; }

bool get_los_check_values_form::create_form(WWindow*) {
  if (los_mode > 0) los_mode = -los_mode;  // as Cancel
  return false;
}

