/*
 * Holds the open game's file paths and save state; set_can_save tells the window.
 */
#include "data/current_files.h"

WFilePath game_file_path;
WFilePath map_file_path;
WFilePath symbol_set_path;
WFilePath card_set_path;
WFilePath info_page_set_path;
relative_board_name opened_board_name;
std::uint8_t can_save = 0;
std::int32_t game_to_open = open_game_asked;
std::uint8_t game_load_in_progress = 0;
std::uint8_t game_set_aside = 0;
void (*can_save_changed)() = nullptr;

void set_can_save(bool on) {
  can_save = on ? 1 : 0;
  if (can_save_changed) can_save_changed();
}

WString board_path_for_game_file(const WFilePath& board) {
  // The game file names the board as it was named when opened, but only when it is the board found
  // for that name.
  if (!opened_board_name.found.empty() && board == opened_board_name.found) return opened_board_name.named.text();
  return board.text();
}
