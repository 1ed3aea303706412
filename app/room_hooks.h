#pragma once
// The rooms depend one way: data and the file formats at the bottom, the board drawing
// above them, the subsystems above that, the main window on top. What a lower room needs
// of a higher one while the program runs (close a reset game's windows, load a game's
// companion files, redraw the board, the main window's menus) it calls through a hook
// that the higher room fills. Every hook is filled here, at start-up, and emptied when
// the main window goes, so a reader finds in one file who answers each call.

class main_form;

// Fills every hook; the main window's own hooks reach `form`.
void install_room_hooks(main_form& form);
// Fills the hooks that need no main window (install_room_hooks does too): the test
// programs, which open games without one, call it at their start.
void install_window_free_hooks();
// Empties the hooks that reach the main window.
void remove_room_hooks();
