#pragma once
// Players, visibility, alliances and line of sight, as the rest of the program uses them.
//
// The line-of-sight computation is players/los_check.h, the geometry and ground levels
// players/los_path.h, the checks on the map players/los_map_checks.h and auto-reveal
// players/auto_reveal.h.
// The player and alliance records, with the players' names and the alliance matrix's
// rules, and the line-of-sight settings are in data/players.h and data/line_of_sight.h;
// which pieces a player may see in data/visibility.h; a player's picture in
// files/player_pictures.h.

#include <cstdint>
#include <vector>

#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/visibility.h"
#include "files/player_passwords.h"
#include "files/player_pictures.h"
#include "players/los_path.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"

// The single check between los_spotter_hex and los_target_hex, shown with its result;
// then, by the user's choice (los_pick_again), the target, the spotter or both let go
// (-1), or both and the mode ended (los_mode negated). A cell off the board counts as none
// and nothing is checked.
void single_los_check();
// Marks every cell of the area around los_spotter_hex (los_area_direction and
// los_area_radius) as seen or blocked straight on the map window; both cells end at -1.
void area_los_check();
// Hides every owned piece on the board, reveals each that an enemy piece has within its
// owner's reveal range, records it (code 25) and redraws the view. Nothing without pieces
// on the board.
void run_range_auto_reveal();
// The same by line of sight between every two enemy pieces, recorded as code 19 even
// when nothing changed.
void los_reveal_all();
// What auto-reveal found for a piece that moved onto a cell: the pieces it revealed and
// the reveal records it appended to the history (as record_move_reveals counts them).
struct move_reveal_result {
  int revealed = 0;
  int records = 0;
};
// With auto-reveal when moving on (by range and/or by line of sight), reveals the enemy
// pieces that are not allied and that the piece discovers from the cell, records them,
// and redraws their cells when redraw is set. Nothing for a card or with both off.
move_reveal_result auto_reveal_after_move(int piece, int cell, bool redraw);

// The log-on dialog and the player list (Edit > Players).
#include "players/log_on_form.h"
#include "players/select_player_form.h"
// The line-of-sight check form and the result form of a single check.
#include "players/get_los_check_values_form.h"
#include "players/show_los_xsection_form.h"
// The line-of-sight settings form (Game > "LOS: Set Characteristics").
#include "players/los_settings_form.h"
// The terrain line-of-sight values form (Game > "LOS: Set Terrain Values").
#include "players/los_terrain_vals_form.h"
// The alliances form (Advanced > "Set Player Alliances").
#include "players/allies_form.h"

// ---- players, the player editor and passwords ------------------------------------------

// Appends a new player to the game (the alliance matrix grows with it); its index, or -1
// after the memory error box, with the players as they were.
int add_player_record();
// Deletes player d from the player list, after the refusals and the confirmation the user
// is shown (the logged-on player, a class or a stack definition of his, the question, his
// password); true when the player was deleted. The replay starts afresh, and every number
// naming a later player (owners, alliances, current_player) follows it down.
bool delete_player(int d);

// Asks a new password (dialog_text holds the answer). With index >= 0 the answer is stored
// as that player's password; the number of characters the answer holds (stored: up to 20).
int enter_player_password(int index);
// Asks the player's password with up to three tries, in the prompt mode in dialog_result
// (1 log-on, 2 the old password; 0 counts as 1): 1 right or no password, 0 after the
// third wrong answer, -1 when the user cancelled or gave no answer.
int verify_player_password(int index);

// The player editor: dialog_result the player to edit, or count_players() for a new one.
// It leaves in dialog_result the player saved, or -1 when nothing was saved (cancelled).
#include "players/player_info_form.h"
