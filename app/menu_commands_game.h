#pragma once
// The commands of the Game, Info-Pages and Advanced menus, which change how the board is
// shown and what the players see (app/menu_commands_game.cpp), and what they share with
// the menu's other commands and the connection of every item (app/menu_commands.cpp).

#include <cstdint>
#include <span>

class main_form;
class WWindow;

// One item of the main menu and the command it runs.
struct menu_command {
  int id;
  void (*run)(main_form& form);
};

// The Game, Info-Pages and Advanced menus' commands.
std::span<const menu_command> game_menu_commands();

// What the logged-on player may see has changed (another player logged on, the alliances
// or the players were edited): the open deck and hand windows are made again for him, the
// board is drawn anew, and the information boxes show the cell they name as he may see it.
void show_game_to_viewer(main_form& form);

// The turn form, proposing the next turn (mode 0) or keeping this one (1): it may set the
// turn, clear the replay and reset the pieces' flags. The information boxes then show the
// cell they name as it now is.
void run_turn_form(main_form& form, int mode);

// The wait cursor on the window and over the map while the work runs, then the arrow on
// the window and the hand over the map again.
void with_wait_cursor(main_form& form, void (*work)());

// A modal form: constructed, run until it closes (create_form returns then), destroyed.
template <class Form>
void run_form(WWindow* owner) {
  Form form;
  form.create_form(owner);
}

// A switch of the menus: any value other than 0 becomes 0, and 0 becomes 1.
inline void flip(std::uint8_t& value) { value = value ? 0 : 1; }
// Turns one bit of a preference that holds several on or off.
inline void flip(std::uint8_t& value, std::uint8_t bit) { value ^= bit; }
