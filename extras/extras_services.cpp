#include "extras/extras_services.h"

extras_state_values extras_state;

void reset_extras_state() {
  close_info_page_windows();
  delete new_game_help_window;
  extras_state = extras_state_values{};
}

void print_board_image(int) {}
void print_piece_list() {}
void print_class_list() {}

void close_info_page_windows() {
  for (WFormWindow*& window : info_page_windows) {
    delete window;
    window = nullptr;
  }
}

bool set_form_back_color_form::create_form(WWindow*) { return false; }
bool set_default_dirs_form::create_form(WWindow*) { return false; }
