#pragma once
// The files of the loaded game, board and symbol set.

#include <cstdint>

#include "platform/wfilepath.h"

extern WFilePath game_file_path;   // empty while no game is loaded
extern WFilePath map_file_path;
extern WFilePath symbol_set_path;
// Folder and base name of the game's card-set files (base + "-C" + slot number), empty
// while no base is known; the card sets are cards/'s, and put back by reset_cards_state.
extern WFilePath card_set_path;
// The game's info-page set (.IPX), empty for none; the pages are extras/'s, and put back
// by reset_extras_state.
extern WFilePath info_page_set_path;
// A board that the open game's file names by a path relative to a folder (the folder the
// program was in as the game opened): the path as named, and where the board was found.
// The game holds the board where it was found, as the working folder changes once the game
// has opened, and its file goes on naming the board as it did.
struct relative_board_name {
  WFilePath named, found;
};
extern relative_board_name opened_board_name;
// The board path a game file is written with for the board at `board`.
WString board_path_for_game_file(const WFilePath& board);
extern std::uint8_t can_save;      // a game is open and may be saved: change it by set_can_save
extern std::int32_t game_to_open;  // the game the next opening opens: open_game_asked, a recent game's place, open_game_file_path
// game_to_open but a recent game's place (0 to 4, the newest first): the user picks the
// game; the game is game_file_path as it stands.
inline constexpr std::int32_t open_game_asked = -1;
inline constexpr std::int32_t open_game_file_path = -3;
// Whether game_to_open names one of the five recent games.
inline bool opens_recent_game() { return game_to_open >= 0 && game_to_open <= 4; }
extern std::uint8_t game_load_in_progress;  // a game is being opened or made: not one to auto-save
// A replay holds the game's pieces and classes apart while it plays (history/replay.h):
// the records in memory are the replay's, not the game, and no save may write them.
extern std::uint8_t game_set_aside;

// Sets can_save and lets the window know: its Save items and button follow it, whatever
// opened, made, refused or released the game.
void set_can_save(bool on);
// Set by the main window while it exists; called after every set_can_save.
extern void (*can_save_changed)();
