#pragma once
// The main window's three pop-up menus: the hammer menu of the toolbar's build button,
// the right-button menu of the map and the card menu of a cell holding cards.

#include <cstdint>

class main_form;

// Connects (or disconnects) the items of the three pop-up menus to their commands, and
// their InitPopupMenuEvent to the preparations below.
void connect_popup_commands(main_form& form, bool connect);

// The hammer's Edit Class (also Edit > Classes): the class picker on a usable class,
// then the class editor; a new class when the game has none.
void edit_class_command(main_form& form);
// The hammer's Add Pieces (also New > Pieces): a group chosen to place, state
// placing_group; "No Classes Defined" without classes.
void add_pieces_command(main_form& form);

// Greys the right-button menu's items that cannot act on selected_hex.
void prepare_right_button_menu(main_form& form);
// Prompt 15 and the card menu's texts by the cards counted at the click.
void prepare_card_menu(main_form& form);

// The right-button menu's Move All Pieces on selected_hex: the pieces the player may see
// there become the movers, state moving (also a right click in move mode).
void move_all_pieces_command(main_form& form);
// The right-button menu's Add Pieces on selected_hex (also a right click in place mode).
void add_pieces_here_command(main_form& form);
