#pragma once
// Opening and saving the game file named by game_file_path.

// Reads the game named by game_file_path, with a progress window. 1 when read; 0 after
// an error box, or without a message when the file does not begin with 253.
int read_game_file();

// Writes the game to game_file_path, whose extension first becomes ".OPS", with a
// progress window. 1 when written (game_changed is then cleared); 0 after an error box
// when not, and the file that was there is left as it was.
int write_game_file();

// Asks whether the changed game should be saved before it is replaced or the program
// ends. dialog_result: 0 the user cancelled (the caller stops), 2 no, 1 the save was
// asked for (saved, or the name picker cancelled, or no game that can be saved).
void query_save_game();
// Saves the game under a name the user confirms in the name picker (nothing while no
// game can be saved). The game's companion files are not carried along to a new folder.
void save_game_as();
