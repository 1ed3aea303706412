/*
 * Holds the extras' single state, along with the resets that close their windows before the state,
 * slots or info-page set path are cleared.
 */
#include "extras/extras_services.h"

extras_state_values extras_state;

void reset_extras_state() {
  close_info_page_windows();
  delete new_game_help_window;
  extras_state = extras_state_values{};
  info_page_set_path = WFilePath();
}

void close_info_page_windows() {
  for (WFormWindow*& window : info_page_windows) {
    delete window;
    window = nullptr;
  }
}

void close_game_extras() {
  close_info_page_windows();
  delete new_game_help_window;
  new_game_help_window = nullptr;
}

void reset_extras_for_new_game() {
  close_info_page_windows();
  info_page_set_path = WFilePath();
}

