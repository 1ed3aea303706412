#pragma once
// Opening and saving the game file named by game_file_path.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "files/read_ahead.h"
#include "files/saved_game.h"
#include "platform/files.h"
#include "platform/wfilepath.h"

// A game file read and decoded as it stands on the disk, with what the reader has to say.
// Which version of a game file was read or written: the file as it stood (taken before its
// bytes were read, so that a change while reading shows as one) and a digest of its bytes.
// A save asks before it replaces another version.
struct game_file_version {
  std::optional<wfile::file_identity> identity;
  std::size_t digest = 0;  // std::hash of the bytes
};

struct game_file_decoding {
  bool opened = false;   // its bytes could be read
  bool decoded = false;  // they begin with 253, and were decoded
  game_file_version version;
  game_read_outcome outcome = game_read_outcome::not_current;
  saved_game_contents game;
  std::vector<game_read_report> reports;
};

// A game file read ahead for an opening, while it loads the board and its set: the game's
// file is most of what an opening reads. The set is not known yet: the game is decoded for
// no terrain symbols (read_game_file gives it the records the set asks for).
game_file_decoding decode_game_file_ahead(const WFilePath& path);
using game_read_ahead = read_ahead<game_file_decoding>;

// Reads the game named by game_file_path, with a progress window. 1 when read; 0 after
// an error box, or without a message when the file does not begin with 253. A read ahead
// of that file is taken instead of reading it again. may_hold_cards, when given, is set
// false when no class or piece read is a card.
int read_game_file(game_read_ahead* ahead = nullptr, bool* may_hold_cards = nullptr);
// Whether the game named by game_file_path, read ahead, reads whole (waiting for it).
// When it does not, says so as read_game_file would, with the same boxes, and touches
// nothing in memory: an opening can give up before it lets go of the open game. True when
// nothing was read ahead of that file (it is read in its turn).
bool game_file_reads_whole(game_read_ahead& ahead);

// While a replay holds the game apart (game_set_aside), says in an error box ("Replay In
// Progress") that the game cannot be saved now, and returns true: the save asked for is
// not made. False, showing nothing, otherwise.
bool refuse_save_during_replay();

// What a write of the game is: the game into its own file, or a copy of it (the auto-save)
// that leaves the game's file and what is known of it alone.
enum class game_write { game_file, copy };
// What the auto-save's copy adds to the game's file name. An opening takes it off again, so
// that a game opened from its copy is saved under its own name.
inline constexpr const char* autosave_ending = "-AUTOSAVE";

// Writes the game to game_file_path, whose extension first becomes ".OPS", with a
// progress window. 1 when written (game_changed is then cleared); 0 after an error box
// when not, and the file that was there is left as it was; 0 after the box of
// refuse_save_during_replay while a replay holds the game apart.
//
// Another copy of the program may have the same game open (another player, another
// screen): when the game's own file no longer holds the bytes this program last read or
// wrote there, the user is asked first ("Game File Changed Since Opened"), and No writes
// nothing and returns 0 without an error box. A file put back in place with the same
// bytes (a copy, a folder synchronised) asks nothing.
int write_game_file(game_write what = game_write::game_file);

// Forgets which version of which file the open game was read from or saved to (tests, and
// the reset of files/).
void forget_game_file_version();

// Asks whether the changed game should be saved before it is replaced or the program
// ends. dialog_result: 0 the user cancelled, or the save asked for did not happen (the
// caller stops and the game stays; so while a replay holds the game apart, after the box
// of refuse_save_during_replay); 2 no; 1 saved, or no game that can be saved.
void query_save_game();
// Saves the game under a name the user confirms in the name picker, carrying its card
// sets (and, when asked, its board and set) and its info pages to a new name or folder.
// True when the game was written; nothing while no game can be saved.
bool save_game_as();
