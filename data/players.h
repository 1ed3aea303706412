#pragma once
// The players of the game and the alliances between them. A player's index is its
// identity: owner bytes of classes and pools and the history name players by index.

#include <cstdint>
#include <vector>

// Player flags.
inline constexpr std::uint8_t player_uses_hidden = 1;
inline constexpr std::uint8_t player_pieces_hidden = 4;  // others see the player's pieces as unknown
inline constexpr std::uint8_t player_gamemaster = 8;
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

// One row of the alliance matrix: the number of allies and one flag per player.
struct alliance_row_struct {
  std::int32_t ally_count;
  std::vector<std::int32_t> allied;
};

// The players' state; its member initialisers are the start values.
struct player_data {
  std::vector<player_struct> players;
  std::int32_t current = -2;      // -2 nobody logged on, -1 the visitor, else a player
  std::uint8_t logged_in = 0;     // someone, the visitor included, has logged on
  std::vector<alliance_row_struct> alliances;
};

extern player_data player_state;

constinit inline std::vector<player_struct>& player_array = player_state.players;
constinit inline std::int32_t& current_player = player_state.current;
constinit inline std::uint8_t& player_logged_in = player_state.logged_in;
constinit inline std::vector<alliance_row_struct>& alliance_matrix = player_state.alliances;

// As the program starts: no players, nobody logged on.
inline void reset_player_data() { player_state = player_data{}; }
