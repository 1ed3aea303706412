#pragma once
// The saved game (.OPS): one binary file that names the board file the game is played
// on and holds every game record, in 28 blocks each closed by a 254 byte. The board
// itself lives in its own file, loaded before the game.
//
// A file is decoded into a saved_game_contents without touching the game in memory
// (files/saved_game_reader.cpp); read_game_file (files/saved_game_commands.h) then
// installs it (files/saved_game_bridge.h). A damaged file installs only the blocks read whole
// before the damage (the rest of the game stays as reset_game_data left it), so no
// record array is ever half filled. The writer builds the whole file in memory from
// the game (files/saved_game_writer.cpp) and the old file is replaced only when every
// byte was written.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/facing_sets.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/stack_defs.h"
#include "data/status_dots.h"
#include "data/turns.h"
#include "platform/wstring.h"

// Versions, first byte times 100 plus second. Each names the version a change of the
// layout starts at.
inline constexpr int game_version_gamemaster_flag = 203;     // before: a first player named GAMEMASTER lacks flag 8
inline constexpr int game_version_long_replay_length = 204;  // from: the replay length is a base250_long, before a base250_number
inline constexpr int game_version_los_cell_size = 208;       // from: line-of-sight cell size and unit, grid-display byte
inline constexpr int game_version_second_status_dots = 209;  // from: the status dots again at the end of the file
inline constexpr int game_version_current = 209;             // what the writer stores (2, 9)

// Limits of the counted blocks (and max_players of data/players.h).
inline constexpr int max_facing_sets = 254;  // a class names its set by index + 1 in one byte

// A whole file is read at once; a saved game this large is damaged, not played.
inline constexpr std::size_t largest_game_file = std::size_t{1} << 30;
// The longest card-set path and info-page name kept from a file, in bytes: 260 letters,
// each of up to four bytes in a path stored in UTF-8.
inline constexpr int max_game_path = 260 * 4;
// The longest board path kept from a file, in bytes: a path in UTF-8 (a folder named in
// Cyrillic or Chinese) takes two or three bytes a letter, so the 260 letters a path
// had on Windows may take far more; the system's own limit bounds it.
inline constexpr int max_board_path = 4096;

// The blocks in file order.
enum game_block : int {
  block_head = 1, block_turn, block_classes, block_class_values, block_pieces, block_piece_values,
  block_players, block_replay, block_pools, block_stack_defs, block_piece_drawing, block_facing_sets,
  block_view, block_flip_defs, block_status_dots, block_dice, block_turn_names, block_line_of_sight,
  block_elevation, block_card_set, block_pool_owners, block_los_when_moving, block_combat_reveal,
  block_info_page_set, block_info_box_sizes, block_alliances, block_drawing_options,
  block_status_dots_again,
};
inline constexpr int game_block_count = block_status_dots_again;

// The label the error box gives for a block that is damaged or cut short ("" for the
// blocks that cannot fail: the card set and the pool owners are read up to their 254).
const char* game_block_label(int block);

// The line-of-sight settings as the game file keeps them.
struct saved_los_settings {
  std::int32_t mode = 1;
  std::int32_t area_direction = 5;
  std::int32_t spotter_hex = no_los_cell, target_hex = no_los_cell;
  std::int32_t area_radius = 10;
  std::int32_t max_range = -1;
  std::uint8_t degrade_for_range = 1;
  std::int32_t points_to_block = 100;
  WString elevation_text = "5 meters";
  std::uint8_t smoothing = 1;
  std::int32_t cliff_elevation = 2;
  std::int32_t hex_size = 0;
  WString hex_size_units;
  std::vector<los_terrain_struct> terrains;
};

// Everything a saved game holds, in the form the file holds it: player passwords are
// scrambled, and the history is the stream's bytes, its closing 254 included.
struct saved_game_contents {
  std::int32_t version = game_version_current;
  WString board_path;
  // The blocks read whole, in file order (all of them for a game to write). A file of
  // an earlier version that ends early still reads; its later blocks keep their
  // defaults.
  int blocks_read = game_block_count;
  // False only when the reader read every class and piece and none was a card: what
  // links the card sets then has no record to look through.
  bool may_hold_cards = true;

  std::int32_t turn = 0;
  std::vector<class_struct> classes;    // free slots included, end record last
  char class_value_names[8][15] = {};
  std::vector<piece_struct> pieces;     // pieces in use, end record last
  char piece_value_names[8][15] = {};
  std::vector<player_struct> players;   // end record (empty name) last
  std::vector<std::uint8_t> history;
  std::vector<pool_struct> pools;       // free slots included, end record last; owners of block 21
  std::vector<stack_def_struct> stack_defs;
  std::int32_t max_symbols_in_hex = 1;
  std::int32_t combat_class_value_mask = 0, combat_piece_value_mask = 0;
  std::uint8_t fast_draw = 0;
  std::vector<facing_set_struct> facing_sets;
  std::uint8_t scroll_jumps[3] = {10, 6, 2};
  std::uint8_t zoom_level = 0;
  std::int32_t view_origin_hex = 0;
  std::uint8_t sounds_on = 0;
  std::uint8_t player_logged_in = 0;
  std::vector<flip_def_struct> flip_defs;
  std::array<status_dot_struct, status_dot_count> status_dots = {};
  std::uint8_t reveal_when_moving_range = 0, reserved_game_byte = 0;
  std::int32_t dice_count = 1, dice_sides = 6;
  std::vector<turn_name_slot> turn_names;
  saved_los_settings los;
  std::uint8_t use_elevations = 0, right_button_mode = 0;
  WString card_set_path;
  std::uint8_t reveal_when_moving_los = 0, reveal_during_combat = 0;
  WString info_page_name;               // file name, without folder
  std::int32_t info_box_sizes[2] = {0, 0};
  std::vector<alliance_row_struct> alliances;  // one row per player with a name
  std::uint8_t show_hexsides = 1, show_hexlines = 1, show_placenames = 1, show_pieces_markers = 1;
  std::uint8_t symbols_per_hex[3] = {1, 1, 1};
  std::uint8_t grid_display = 0;        // kept from version 208
  std::array<status_dot_struct, status_dot_count> status_dots_again = {};  // from version 209
};

// A box the reader has for the user, in the order met.
struct game_read_report {
  enum kind_t { game_file_error, memory_error, info } kind = game_file_error;
  WString caption;  // of an information box
  WString text;
  friend bool operator==(const game_read_report&, const game_read_report&) = default;
};

enum class game_read_outcome {
  read,         // every block there is was read
  not_current,  // the first byte is not 253: not a current game file; no report
  failed,       // damaged, cut short or out of memory; reported, blocks_read tells how far it got
};

// Progress as the blocks pass (percent of the whole); may be empty.
using game_progress = std::function<void(int)>;

// Decodes a saved game's bytes. terrain_symbol_count is that of the loaded symbol set:
// the line-of-sight records are at least that many. Touches nothing but its arguments.
game_read_outcome decode_game_file(std::string_view bytes, int terrain_symbol_count, saved_game_contents& game,
                                   std::vector<game_read_report>& reports, const game_progress& progress = {});
// A game decoded before its set was known (for no terrain symbols) given the default
// line-of-sight records a decoding for terrain_symbol_count adds: it then installs as that
// decoding would.
void add_default_los_terrains(saved_game_contents& game, int terrain_symbol_count);

// The bytes of a saved game (version 209). Each array is written up to and including its
// end record; an array without one gets one.
std::string game_file_bytes(const saved_game_contents& game, const game_progress& progress = {});
