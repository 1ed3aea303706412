#include "app/map_commands.h"

void load_game_and_log_in(main_form&) {}
void on_map_click(main_form&, WEventData&) {}
void on_map_right_click(main_form&, WEventData&) {}
void on_map_mouse_move(main_form&, WEventData&) {}
void ok_command(main_form&) {}
void undo_command(main_form&) {}
void run_startup_load(main_form&) {}
void run_autosave(main_form&) {}
