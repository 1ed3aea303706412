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
// ends. dialog_result: 0 the user cancelled, or the save asked for did not happen (the
// caller stops and the game stays); 2 no; 1 saved, or no game that can be saved.
void query_save_game();
// Saves the game under a name the user confirms in the name picker, carrying its card
// sets (and, when asked, its board and set) and its info pages to a new name or folder.
// True when the game was written; nothing while no game can be saved.
bool save_game_as();
