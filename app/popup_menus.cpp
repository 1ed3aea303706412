#include "app/popup_menus.h"

#include "app/main_form.h"

void connect_popup_commands(main_form&, bool) {}
void edit_class_command(main_form&) {}
void add_pieces_command(main_form&) {}
void prepare_right_button_menu(main_form&) {}
void prepare_card_menu(main_form&) {}
void move_all_pieces_command(main_form&) {}
void add_pieces_here_command(main_form&) {}
