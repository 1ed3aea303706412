#pragma once
// Info pages, printing and the preference forms, as the rest of the program uses them.
//

#include <array>
#include <cstdint>

#include "data/current_files.h"
#include "platform/wfilepath.h"
#include "platform/wwindow.h"

// One of the ten info-page slots.
struct ip_array_struct {
  WFilePath page_file;  // S.Tn or S.Bn; empty for an empty slot
  WString name;         // shown by the Info-Pages menu; "Not Named" for a page without a record
  std::int32_t left = 0, top = 0, height = 0, width = 0;  // the page window's rectangle
  std::uint8_t kind = 0;  // 'T' text, 'B' bitmap, 0 none
};

inline constexpr int info_page_slots = 10;

// The extras' program-wide values; the member initialisers are their start values.
struct extras_state_values {
  std::array<ip_array_struct, info_page_slots> info_page_array = {};
  std::array<WFormWindow*, info_page_slots> info_page_windows = {};
  std::uint8_t info_bitmaps_real_size = 0;
  WFormWindow* new_game_help_window = nullptr;
};
extern extras_state_values extras_state;

// The game's info-page set, info_page_set_path, is kept with the game's other files
// (data/current_files.h).
constinit inline std::array<ip_array_struct, info_page_slots>& info_page_array = extras_state.info_page_array;
constinit inline std::array<WFormWindow*, info_page_slots>& info_page_windows = extras_state.info_page_windows;
// 0: bitmap pages are scaled to fit.
constinit inline std::uint8_t& info_bitmaps_real_size = extras_state.info_bitmaps_real_size;
constinit inline WFormWindow*& new_game_help_window = extras_state.new_game_help_window;

// Closes the info-page and new-game help windows and puts every value above back to its
// start value.
void reset_extras_state();

// Fills the slots from the game's set when a game has been opened (extras/info_page_set.h).
void load_info_page_set();
// Closes and deletes every open info-page window, clearing the slots.
void close_info_page_windows();
// A game released: its info-page windows and the new-game help window closed.
void close_game_extras();
// A new game: the info-page windows closed, no info-page set.
void reset_extras_for_new_game();

// The printouts (Printouts > This Screen, Entire Game Board, Pieces, Classes) and the
// preference forms (Preferences > Set Form Background Color, File Directories/Folders).
#include "extras/print_lists.h"
#include "extras/printing.h"
#include "extras/set_default_dirs_form.h"
#include "extras/set_form_back_color_form.h"

// The info-page window (its opener keeps it in info_page_windows and hands it the slot in
// word_bytes[0] and the page file in dialog_caption), the new-game tips kept in
// new_game_help_window, and the about box.
#include "extras/about_box.h"
#include "extras/info_page_form.h"
#include "extras/new_game_help_form.h"
