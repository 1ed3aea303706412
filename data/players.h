#pragma once
// The players of the game and the alliances between them. A player's index is its
// identity: owner bytes of classes and pools and the history name players by index.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/wstring.h"

// Player flags.
inline constexpr std::uint8_t player_uses_hidden = 1;
inline constexpr std::uint8_t player_place_hidden = 2;  // the player's pieces are placed hidden
inline constexpr std::uint8_t player_pieces_hidden = 4;  // others see the player's pieces as unknown
inline constexpr std::uint8_t player_gamemaster = 8;
// The visitor's player byte in the records (history, comments, print-outs): never the
// value of current_player, which names the visitor visitor_logged_on.
inline constexpr int visitor_player = 255;

// No more than 200 players: owner bytes name players 0 to 199 (200 and 201 mean all and
// none), and a player byte in the history is below 250.
inline constexpr int max_players = 200;

// One player; the first record with an empty name ends the array.
struct player_struct {
  char name[26];
  std::uint8_t password[20];
  std::uint8_t zoom_level;
  std::int32_t last_view_hex;
  std::int32_t default_stack_symbol;  // 30001 none
  char picture_file[51];
  std::uint8_t reveal_range;
  std::uint8_t flags;
  std::uint8_t replay_delay;  // 0 to 20
};

// One row of the alliance matrix: the number of allies and one flag per player. The
// matrix is square and symmetric (an alliance is always mutual), nobody is his own ally,
// and a game read from a file has one spare row for the players' end record.
struct alliance_row_struct {
  std::int32_t ally_count;
  std::vector<std::int32_t> allied;
};

// current_player when it names no player: nobody has logged on, or the visitor has.
inline constexpr std::int32_t nobody_logged_on = -2;
inline constexpr std::int32_t visitor_logged_on = -1;

// The players' state; its member initialisers are the start values.
struct player_data {
  std::vector<player_struct> players;
  std::int32_t current = nobody_logged_on;  // or visitor_logged_on, or a player's index
  std::uint8_t logged_in = 0;  // someone, the visitor included, has logged on
  std::vector<alliance_row_struct> alliances;
};

extern player_data player_state;

constinit inline std::vector<player_struct>& player_array = player_state.players;
constinit inline std::int32_t& current_player = player_state.current;
constinit inline std::uint8_t& player_logged_in = player_state.logged_in;
constinit inline std::vector<alliance_row_struct>& alliance_matrix = player_state.alliances;

// Whether the logged-on one is a player (his index in current_player), not the visitor or nobody.
inline bool logged_on_as_player() { return current_player >= 0; }

// As the program starts: no players, nobody logged on.
inline void reset_player_data() { player_state = player_data{}; }

// ---- the player array -----------------------------------------------------------------

inline constexpr std::int32_t no_default_stack_symbol = 30001;

// The players before the first record with an empty name.
int count_players();
// Writes a new player's values into the record: no name, no password, zoom level 1, view
// at cell 0, no default stack symbol, reveal range 3, no picture, no flags, scroll step 10.
void init_player_record(int index);
// Appends a new player (init_player_record) after the players and a fresh end record
// behind it; the player's index, or -1 with the players as they were when memory ran out.
int append_player_record();
// Takes player d out of the game: the later players move down one place, and every number
// that named one of them follows it (owners of classes, stack definitions, pools, decks
// and hands, and current_player). Pools, decks and hands of d itself become hidden to
// all, so that what d kept hidden stays hidden. The alliance matrix is not touched.
void remove_player_record(int d);

// A picture name as a game file stores it, with any folders in it dropped: the picture is
// only ever looked for in the player-picture and game folders.
std::string_view picture_file_name(std::string_view stored);

// A player's name; "Visitor" for 255; "Unknown" for a negative index or one past the players.
WString player_name(int index);

// ---- alliances -------------------------------------------------------------------------

// Re-creates the alliance matrix with n rows (at least 1), all flags 0.
void alloc_alliance_matrix(int n);
// Whether the player has his row in the alliance matrix.
bool in_alliance_matrix(int player);
// Makes room for player n, just appended: n + 1 rows of n + 1 flags, the earlier players'
// alliances kept, the new player allied with nobody (a matrix made when there is none).
void grow_alliance_matrix(int n);
// Takes a deleted player out of the matrix: his row and his flag in every row go, the later
// players move up one place with their alliances, and each of his allies counts one fewer.
void remove_player_from_alliances(int player);
// Whether a's row of the alliance matrix holds b's flag (false for any player outside it).
bool players_allied(int a, int b);
// Allies or parts two players, in both their rows; an ally count moves only with a flag
// that changes. A player is never his own ally.
void set_alliance(int a, int b, bool allied);
