#pragma once
// Players, visibility, alliances and line of sight, as the rest of the program uses them.
//
// Not built yet: every piece is fully visible to everyone, the log-on and player forms
// open nothing, passwords are kept as they are, and line of sight checks and reveals
// nothing; the players subsystem builds them. The player and alliance records and the
// line-of-sight settings are complete data.

#include <cstdint>
#include <vector>

#include "platform/wstring.h"
#include "platform/wwindow.h"

// Player flags.
inline constexpr std::uint8_t player_uses_hidden = 1;
inline constexpr std::uint8_t player_pieces_hidden = 4;  // others see the player's pieces as unknown
inline constexpr std::uint8_t player_gamemaster = 8;
inline constexpr int visitor_player = 255;

// One player; the first record with an empty name ends the array.
struct player_struct {
  char name[26];
  std::uint8_t password[20];
  std::uint8_t zoom_level;
  std::int32_t last_view_hex;
  std::int32_t default_stack_symbol;  // 30001 none
  char picture_file[51];
  std::uint8_t reveal_range;
  std::uint8_t flags;
  std::uint8_t replay_delay;  // 0 to 20
};

// One row of the alliance matrix: the number of allies and one flag per player.
struct alliance_row_struct {
  std::int32_t ally_count;
  std::vector<std::int32_t> allied;
};

// The line-of-sight values of one terrain symbol.
struct los_terrain_struct {
  std::int32_t block_points;
  std::int32_t ground_level;
  std::int32_t height_above_ground;
  std::int32_t spotting_percent;
  std::int32_t target_percent;
  std::uint8_t color[3];
};

extern std::vector<player_struct> player_array;
extern std::int32_t current_player;   // -2 nobody logged on, -1 the visitor, else a player
extern std::uint8_t player_logged_in; // someone, the visitor included, has logged on
extern std::vector<alliance_row_struct> alliance_matrix;

extern std::int32_t los_mode;            // 1 single check, 2 area check; negative when done
extern std::int32_t los_area_direction;
extern std::int32_t los_spotter_hex, los_target_hex;  // -1 none
extern std::int32_t los_area_radius;
extern std::int32_t los_max_range;       // -1 none
extern std::uint8_t los_degrade_for_range;
extern std::int32_t los_points_to_block;
extern WString los_elevation_text;       // up to 20 characters
extern std::uint8_t los_smoothing;
extern std::int32_t los_cliff_elevation;
extern std::int32_t los_hex_size;
extern WString los_hex_size_units;       // 10 characters
extern std::int32_t los_spotter_height, los_target_height;
extern std::uint8_t use_terrain_elevations;
extern std::vector<los_terrain_struct> los_terrain_array;

// A player's name; "Visitor" for 255; "Unknown" for a negative index or one past the players.
WString player_name(int index);
// 3 all of the piece is shown, 2 its class only, 1 a hidden or default symbol, 0 nothing.
int piece_visibility(int piece);
// The unit symbol the logged-on player sees for the piece; 30001 none.
int displayed_symbol(int piece);
// 3 when the logged-on player may identify a pooled piece, else 0.
int pooled_piece_visibility(int piece);
void scramble_player_password(int player, int name_length);
void unscramble_player_password(int player, int name_length);
// Re-creates the alliance matrix with n rows (at least 1), all flags 0.
void alloc_alliance_matrix(int n);
// The ground elevation of a cell.
int ground_elevation(int cell);
void single_los_check();
void area_los_check();
void run_range_auto_reveal();
void los_reveal_all();

class log_on_form {
 public:
  bool create_form(WWindow* owner);
};
class select_player_form {
 public:
  bool create_form(WWindow* owner);
};
class player_info_form {
 public:
  bool create_form(WWindow* owner);
};
class get_los_check_values_form {
 public:
  bool create_form(WWindow* owner);
};
class los_terrain_vals_form {
 public:
  bool create_form(WWindow* owner);
};
class los_settings_form {
 public:
  bool create_form(WWindow* owner);
};
class allies_form {
 public:
  bool create_form(WWindow* owner);
};
