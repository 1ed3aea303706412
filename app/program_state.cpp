#include "app/program_state.h"

#include "app/app_state.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/data_state.h"
#include "extras/extras_services.h"
#include "files/files_state.h"
#include "history/history_services.h"
#include "pieces/pieces_services.h"
#include "play/play_services.h"
#include "play/play_state.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

void reset_program_state() {
  // The windows first: closing them may still read the game.
  reset_extras_state();
  reset_cards_state();
  reset_data_state();
  reset_files_state();
  reset_dialog_values();
  game_sound_path = WFilePath();
  reset_board_state();
  reset_history_state();
  reset_pieces_state();
  reset_play_state();
  reset_play_form_memories();
  reset_app_state();
}

void free_game_in_rooms() {
  clear_game_history();
  close_game_extras();
}

void reset_game_in_rooms() {
  reset_board_for_new_game();
  reset_play_for_new_game();
  // The header reads the records and the turn, which the records have reset already.
  reset_history_for_new_game();
  reset_cards_for_new_game();
  reset_extras_for_new_game();
}
