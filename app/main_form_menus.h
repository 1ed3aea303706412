#pragma once
// The main window's menu bar, its three pop-up menus and the accelerator keys, as
// resource tables.

#include "platform/wres.h"

// Top-level positions of the menu bar.
inline constexpr int menu_file = 0;
inline constexpr int menu_edit = 1;           // the nine game menus run from Edit to Cards
inline constexpr int menu_printouts = 7;
inline constexpr int menu_cards = 9;
inline constexpr int menu_preferences = 10;
inline constexpr int game_menu_count = 9;

extern const wres::Menu ID_main_form_Mainmenu;
extern const wres::Menu ID_main_form_hammer_menu;
extern const wres::Menu ID_main_form_rmb_options;
extern const wres::Menu ID_main_form_card_menu;
extern const wres::Accelerators ID_MAIN_FORM_MAINMENU;
