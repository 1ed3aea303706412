#pragma once
// What the main window's map view, OK and Undo do by interaction state, opening a game,
// and the timed auto-save and auto-load, as the main window uses them.
//
// Not built yet: the clicks on the map by interaction state, OK and Undo do nothing (the
// map-commands work builds them).

class main_form;
struct WEventData;

// Opens the game game_to_open names (-1: asks with the file picker) and logs on.
void load_game_and_log_in(main_form& form);
void on_map_click(main_form& form, WEventData& event);
void on_map_right_click(main_form& form, WEventData& event);
void on_map_mouse_move(main_form& form, WEventData& event);
void ok_command(main_form& form);
// Counts the cards lying on the cell outside any container; top_card_at_click becomes
// the last of them in the piece array (-1 none) and cards_at_click their number.
int count_cards_at(main_form& form, int cell);
void undo_command(main_form& form);
// The start-up timer's first tick: loads the newest game when that preference is on.
void run_startup_load(main_form& form);
// An auto-save tick: a copy of the game under its name with "-AUTOSAVE", then the timer
// armed again for the period. Nothing while no game can be saved.
void run_autosave(main_form& form);
// Arms the auto-save timer for autosave_minutes, two ticks at a time.
void arm_autosave(main_form& form);
