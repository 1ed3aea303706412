#pragma once
// The three small files in the program folder that belong to the installation rather
// than to a game. All six operations work on the program-wide values of
// data/preferences.h; what a missing preferences file gives comes from its table.
//
// "LASTGAME.LST", the recent games: up to five paths, newest first, each followed by
// a zero byte; no header, count or end mark.
// "VXO_DIRS.LST", the default folders: pictures, sounds, saved games, player pictures
// and video clips, each followed by ';' (an empty folder is ';' alone).
// "VXO_DFLT.LST", the preferences: 33 bytes.
// The bytes of each are decoded and encoded in files/settings_lists.cpp (the values in
// data/settings_lists.h).
//
// Every file is written to a temporary file beside it first, which takes the old
// file's place only when all of it was written, so a failed write never leaves a
// damaged or shortened file behind.

// Fills recent_game_paths from the recent-games file, keeping only games that still
// exist. No file: the slots stay as they are.
void read_recent_games();

// Puts game_file_path first among the recent games (an equal entry, or else the oldest,
// drops out) and rewrites the recent-games file.
void update_recent_games();

// Sets default_paths: the program folder, then the five folders of the default-folders
// file, each one tested and, when it does not exist, replaced by its sub-folder of the
// program folder's parent ("Pictures", "Sounds", "Game Sets", "Player Pics",
// "Video Clips"), or else emptied. The current folder is left in the last folder that
// existed.
void read_default_folders();

// Writes the five default folders and confirms to the user.
void write_default_folders();

// Sets every preference of the preferences file and the main window's rectangle
// (clamped to the screen). Without a file the defaults apply and the file is written
// at once; a short file sets what it holds.
void read_preferences();

// Writes the preferences file from the current values; a failure is silent.
void write_preferences();
