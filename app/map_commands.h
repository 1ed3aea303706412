#pragma once
// What the main window's map view, OK and Undo do by interaction state, opening a game,
// and the timed auto-save and auto-load, as the main window uses them.

#include <cstdint>

class main_form;
struct WEventData;

// Opens the game game_to_open names (-1: asks with the file picker) and logs on. True
// when the game it opened is held afterwards, whether or not someone logged on to it.
bool load_game_and_log_in(main_form& form);
// A left click on the map at the event's point, by interaction_state; the right-button
// menu's Zoom In and line-of-sight items call it with the right click's event.
void on_map_click(main_form& form, WEventData& event);
// A right click on the map: ends a move or a combat selection, else acts by
// right_button_mode. The event is kept in right_click_event.
void on_map_right_click(main_form& form, WEventData& event);
// The pointer moved over the map: the information boxes show what lies under it.
void on_map_mouse_move(main_form& form, WEventData& event);
// After an action: the information boxes show the cell they showed, as it now is,
// wherever the pointer is (over a deck or hand window lying on the map, over the view
// beyond the board, off the window). Nothing while the map draws nothing.
void refresh_info_boxes();
// After an action on a cell of the map (a click or a pop-up menu on it): the boxes show
// that cell as it now is. Nothing while the map draws nothing. (Placing a group then puts
// its prompt over the piece box until the pointer moves.)
void show_acted_cell(std::int32_t cell);
// The toolbar's OK: finishes a move or a combat selection, goes on to the next group to
// place, or ends the state; every state but placing a group returns to normal.
void ok_command(main_form& form);
// Counts the cards lying on the cell outside any container; top_card_at_click becomes
// the last of them in the piece array (-1 none) and cards_at_click their number.
int count_cards_at(main_form& form, int cell);
// The zoom state entered from the state it interrupts, which the zoom's click or Undo
// gives back. Entered again before that click (a second Zoom In), the state the first
// entry interrupted stays the one to return to: zoom is never its own way back.
void enter_zoom_mode();
// The toolbar's Undo: the zoom, the last path step or combat pick, or the last action.
void undo_command(main_form& form);
// The start-up timer's first tick: loads the newest game when that preference is on and no
// game has been opened or made, nor is being, since the program started.
void run_startup_load(main_form& form);
// An auto-save tick: a copy of the game under its name with "-AUTOSAVE", then the timer
// armed again for the period. Nothing while no game can be saved. A tick while a replay
// holds the game apart writes nothing and leaves the auto-save waiting.
void run_autosave(main_form& form);
// The auto-save that waited for a replay, run once the replay has put the game back.
void run_waiting_autosave(main_form& form);
// Arms the auto-save timer for autosave_minutes, two ticks at a time.
void arm_autosave(main_form& form);
