/*
 * Resets the globals the file readers, writers and pickers keep between calls, each set directly
 * or through its own module's setter, such as set_picture_budget or forget_game_file_version.
 */
#include "files/files_state.h"

#include "files/binary_encoding.h"
#include "files/board_load.h"
#include "files/file_pickers.h"
#include "files/picture_loader.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "files/settings_files.h"
#include "files/symbol_set.h"

void reset_files_state() {
  file_picked = 0;
  board_picker_start = WFilePath();
  dialog_left = dialog_top = 0;
  player_record_count = 0;
  converted_board_path = WFilePath();
  overlays_looked_up_from = WFilePath();
  split_word_bytes(0);
  symbol_progress = nullptr;  // the window belongs to the load that opened it
  set_picture_budget(picture_budget);
  forget_game_file_version();
  // Assigning {} through the accessor empties its record of settings files already read.
  settings_files_seen() = {};
}
