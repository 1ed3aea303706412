/*
 * Two ways of tearing the data down: let_open_game_go hands off to the three free functions, while
 * reset_data_state clears each module's globals in place and leaves the board, players, line of
 * sight and preferences to their own reset functions.
 */
#include "data/data_state.h"

#include <cstring>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/facing_sets.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/stack_defs.h"
#include "data/status_dots.h"
#include "data/symbol_data.h"
#include "data/turns.h"

void let_open_game_go() {
  free_symbol_data();
  free_board_data();
  free_game_data();
}

void reset_data_state() {
  class_array.clear();
  piece_array.clear();
  pool_array.clear();
  piece_count = 0;
  placement_list.clear();
  std::memset(piece_swap_slots, 0, sizeof piece_swap_slots);
  std::memset(class_value_names, 0, sizeof class_value_names);
  std::memset(piece_value_names, 0, sizeof piece_value_names);
  game_changed = 0;
  reserved_game_byte = 0;

  reset_board_data();
  // Assigned directly rather than through free_symbol_data, so the symbol-data hook is not called
  // here.
  loaded_symbol_set = symbol_set_state{};
  symbol_set_kind = 0;
  game_version = 0;

  // One chained assignment gives all three paths the same empty value.
  game_file_path = map_file_path = symbol_set_path = WFilePath();
  opened_board_name = {};
  set_can_save(false);
  game_to_open = open_game_asked;
  game_load_in_progress = 0;
  game_turn = 0;
  turn_name_array.clear();
  facing_set_array.clear();
  flip_def_array.clear();
  stack_def_array.clear();
  status_dots = {};
  reset_player_data();
  reset_line_of_sight_data();
  reset_preferences();
}
