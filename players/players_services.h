#pragma once
// Players, visibility, alliances and line of sight, as the rest of the program uses them.
//
// Not built yet: every piece is fully visible to everyone, the log-on and player forms
// open nothing, passwords are kept as they are, and line of sight checks and reveals
// nothing; the players subsystem builds them. The player and alliance records and the
// line-of-sight settings are in data/players.h and data/line_of_sight.h.

#include <cstdint>
#include <vector>

#include "data/line_of_sight.h"
#include "data/players.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"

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
