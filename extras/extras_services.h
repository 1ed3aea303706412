#pragma once
// Info pages, printing and the preference forms, as the rest of the program uses them.
//
// Not built yet: info-page sets are not loaded and no info page opens, nothing prints,
// and the colour, default-folder, new-game help and about forms open nothing; the
// extras subsystem builds them.

#include <array>
#include <cstdint>

#include "platform/wfilepath.h"
#include "platform/wwindow.h"

// One of the ten info-page slots.
struct ip_array_struct {
  WFilePath page_file;
  WString name;         // shown by the Info-Pages menu
  std::uint8_t kind;    // 'T' text, 'B' bitmap, 0 none
};

inline constexpr int info_page_slots = 10;

// The extras' program-wide values; the member initialisers are their start values.
struct extras_state_values {
  WFilePath info_page_set_path;
  std::array<ip_array_struct, info_page_slots> info_page_array = {};
  std::array<WFormWindow*, info_page_slots> info_page_windows = {};
  std::uint8_t info_bitmaps_real_size = 0;
  WFormWindow* new_game_help_window = nullptr;
};
extern extras_state_values extras_state;

// The game's info-page set (.IPX), empty for none.
constinit inline WFilePath& info_page_set_path = extras_state.info_page_set_path;
constinit inline std::array<ip_array_struct, info_page_slots>& info_page_array = extras_state.info_page_array;
constinit inline std::array<WFormWindow*, info_page_slots>& info_page_windows = extras_state.info_page_windows;
// 0: bitmap pages are scaled to fit.
constinit inline std::uint8_t& info_bitmaps_real_size = extras_state.info_bitmaps_real_size;
constinit inline WFormWindow*& new_game_help_window = extras_state.new_game_help_window;

// Closes the info-page and new-game help windows and puts every value above back to its
// start value.
void reset_extras_state();

void load_info_page_set();
// 1 prints or saves the current screen, 2 the whole board.
void print_board_image(int what);
void print_piece_list();
void print_class_list();
// Closes and deletes every open info-page window, clearing the slots.
void close_info_page_windows();

// The modeless info-page window of one page slot. Its opener keeps the window object in
// info_page_windows; it takes the slot from word_bytes[0] and the page file from
// dialog_caption (empty: a new page).
class info_page : public WModelessDialog {
 public:
  bool create_form(WWindow* owner);
};
class set_form_back_color_form {
 public:
  bool create_form(WWindow* owner);
};
class set_default_dirs_form {
 public:
  bool create_form(WWindow* owner);
};
// The modeless first-time help of a new game, kept in new_game_help_window.
class new_game_help_form : public WModelessDialog {
 public:
  bool create_form(WWindow* owner);
};
class AboutBox {
 public:
  bool create_form(WWindow* owner);
};
