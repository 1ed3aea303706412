#pragma once
// Opening and saving the game file named by game_file_path.

// Reads the game named by game_file_path, with a progress window. 1 when read; 0 after
// an error box, or without a message when the file does not begin with 253.
int read_game_file();

// Writes the game to game_file_path, whose extension first becomes ".OPS", with a
// progress window. 1 when written (game_changed is then cleared); 0 after an error box
// when not, and the file that was there is left as it was.
int write_game_file();
