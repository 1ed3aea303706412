#include "players/players_services.h"

#include <cstring>

#include "data/game_data.h"

std::vector<player_struct> player_array;
std::int32_t current_player = -2;
std::uint8_t player_logged_in = 0;
std::vector<alliance_row_struct> alliance_matrix;

std::int32_t los_mode = 0;
std::int32_t los_area_direction = 0;
std::int32_t los_spotter_hex = -1, los_target_hex = -1;
std::int32_t los_area_radius = 0;
std::int32_t los_max_range = -1;
std::uint8_t los_degrade_for_range = 0;
std::int32_t los_points_to_block = 0;
WString los_elevation_text;
std::uint8_t los_smoothing = 0;
std::int32_t los_cliff_elevation = 0;
std::int32_t los_hex_size = 0;
WString los_hex_size_units;
std::int32_t los_spotter_height = 0, los_target_height = 0;
std::uint8_t use_terrain_elevations = 0;
std::vector<los_terrain_struct> los_terrain_array;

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

bool log_on_form::create_form(WWindow*) { return false; }
bool select_player_form::create_form(WWindow*) { return false; }
bool player_info_form::create_form(WWindow*) { return false; }

bool get_los_check_values_form::create_form(WWindow*) {
  if (los_mode > 0) los_mode = -los_mode;  // as Cancel
  return false;
}

bool los_terrain_vals_form::create_form(WWindow*) { return false; }
bool los_settings_form::create_form(WWindow*) { return false; }
bool allies_form::create_form(WWindow*) { return false; }
