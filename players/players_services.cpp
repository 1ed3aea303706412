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

int piece_visibility(int) { return 3; }

int displayed_symbol(int piece) {
  if (piece < 0 || piece >= static_cast<int>(piece_array.size())) return 30001;
  int c = piece_array[piece].class_index;
  if (c < 0 || c >= static_cast<int>(class_array.size())) return 30001;
  int symbol = class_array[c].symbol;
  return symbol == class_free ? 0 : symbol;
}

int pooled_piece_visibility(int) { return 3; }

void scramble_player_password(int, int) {}
void unscramble_player_password(int, int) {}

void alloc_alliance_matrix(int n) {
  n = std::max(n, 1);
  alliance_matrix.assign(static_cast<std::size_t>(n), alliance_row_struct{0, std::vector<std::int32_t>(static_cast<std::size_t>(n), 0)});
}

int ground_elevation(int) { return 0; }
void single_los_check() {}
void area_los_check() {}
void run_range_auto_reveal() {}
void los_reveal_all() {}

bool log_on_form::create_form(WWindow*) {
  // Until players can log on, everyone plays as the visitor.
  current_player = -1;
  player_logged_in = 1;
  return true;
}
bool select_player_form::create_form(WWindow*) { return false; }
bool player_info_form::create_form(WWindow*) { return false; }

bool get_los_check_values_form::create_form(WWindow*) {
  if (los_mode > 0) los_mode = -los_mode;  // as Cancel
  return false;
}

bool los_terrain_vals_form::create_form(WWindow*) { return false; }
bool los_settings_form::create_form(WWindow*) { return false; }
bool allies_form::create_form(WWindow*) { return false; }
