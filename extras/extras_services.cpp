#include "extras/extras_services.h"

WFilePath info_page_set_path;
std::array<ip_array_struct, info_page_slots> info_page_array = {};
std::array<WFormWindow*, info_page_slots> info_page_windows = {};
std::uint8_t info_bitmaps_real_size = 0;
WFormWindow* new_game_help_window = nullptr;

void load_info_page_set() {}
void print_board_image(int) {}
void print_piece_list() {}
void print_class_list() {}

void close_info_page_windows() {
  for (WFormWindow*& window : info_page_windows) {
    delete window;
    window = nullptr;
  }
}

bool info_page::create_form(WWindow*) { return false; }
bool set_form_back_color_form::create_form(WWindow*) { return false; }
bool set_default_dirs_form::create_form(WWindow*) { return false; }
bool new_game_help_form::create_form(WWindow*) { return false; }
bool AboutBox::create_form(WWindow*) { return false; }
