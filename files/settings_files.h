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
//
// Several copies of the program may share one settings folder. Each writes what it
// changed onto what the file holds when it writes, read again just before: the game it
// opened goes to the head of the list the file holds, and a preference or folder it did
// not change keeps the value another copy wrote meanwhile. A failed write is reported
// with the file's path and the system's reason.

#include <array>
#include <optional>
#include <string>

#include "data/settings_lists.h"
#include "platform/wfilepath.h"

// Fills recent_game_paths from the recent-games file, keeping only games that still
// exist, and every entry too long to be looked for. No file: the slots stay as they are.
void read_recent_games();

// Puts game_file_path first among the recent games (an equal entry, or else the oldest,
// drops out) and rewrites the recent-games file. A path longer than an entry may be is
// refused with refuse_recent_game_too_long's box, and the file is left as it is.
void update_recent_games();
// A recent game whose path is longer than an entry may be (longest_recent_game): says so
// in a box ("Path Too Long"), that it cannot be opened (`opening`) or is not added to the
// list, and returns true. False, showing nothing, for any other path. The reader keeps
// such an entry in its slot, so it meets this box when it is opened from the list.
bool refuse_recent_game_too_long(const WFilePath& game, bool opening);

// Sets default_paths: the program folder, then the five folders of the default-folders
// file, each one tested and, when it does not exist, replaced by its sub-folder of the
// program folder's parent ("Pictures", "Sounds", "Game Sets", "Player Pics",
// "Video Clips"), or else emptied. The current folder is left in the last folder that
// existed. Without a file (or with one that cannot be read) pictures and sounds are their
// sub-folders of the parent where those exist, else empty, and the current folder stays.
void read_default_folders();

// Writes the five default folders and confirms to the user.
void write_default_folders();

// Sets every preference of the preferences file and the main window's rectangle
// (clamped to the screen). Without a file the defaults apply and the file is written
// at once; a short file sets what it holds.
void read_preferences();

// Writes the preferences file from the current values, onto what another copy of the
// program has written there meanwhile, which this copy then holds too; a failure to write
// it is reported in the "File Error" box with the system's reason, and the old file stays
// as it was.
void write_preferences();

// What this copy of the program held when it last read or wrote the preferences and
// default-folders files: a value that differs from it now is this copy's own change.
struct settings_seen {
  std::optional<preference_values> preferences;  // this copy's preferences then
  bool folders_known = false;                    // the folders below were read or written
  std::array<std::optional<std::string>, default_folder_count> folders_in_file;  // the file's entries then
  std::array<WFilePath, default_folder_count> folders_held;                       // this copy's folders then
};
settings_seen& settings_files_seen();
