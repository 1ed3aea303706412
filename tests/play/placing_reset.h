#pragma once
// What the placing forms' tests leave behind, cleared for the next test: the placement
// list and the forms' memory, the play state, the dialog values, and the game with its
// players and pieces.

#include "data/game_data.h"
#include "data/players.h"
#include "pieces/pieces_services.h"
#include "play/get_units_to_place_form.h"
#include "play/play_state.h"
#include "ui/dialog_values.h"

inline void reset_placing_and_game() {
  placement_list.clear();
  reset_placing_form_memory();
  reset_play_state();
  reset_dialog_values();
  reset_pieces_state();
  reset_player_data();
  reset_game_data();
}
