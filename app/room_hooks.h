#pragma once
// The rooms depend one way: data and the file formats at the bottom, the board drawing
// above them, the subsystems above that, the main window on top. What a lower room needs
// of a higher one while the program runs (close a reset game's windows, load a game's
// companion files, redraw the board, the main window's menus) it calls through a hook
// that the higher room fills. Every hook is filled here, at start-up, and emptied when
// the main window goes, so a reader finds in one file who answers each call.

class main_form;

// Fills the hooks that reach no main window: what the game's records, the file formats
// and the board ask of the rooms above them. They stay filled for the run of the
// program. A program without the main window (the tests, the tools that make or draw
// games) calls this at its start.
void install_room_hooks();
// Fills every hook: those above, and the main window's own, which reach `form`.
void install_room_hooks(main_form& form);
// Empties the hooks that reach the main window.
void remove_room_hooks();
