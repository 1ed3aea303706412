// Between the saved game and the program's globals: the game in memory as the writer
// stores it, and a decoded game installed in memory.
#include "files/saved_game_bridge.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "data/board_data.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/facing_sets.h"
#include "data/flips.h"
#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/stack_defs.h"
#include "data/status_dots.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "files/info_page_set_name.h"
#include "files/player_passwords.h"
#include "files/saved_game_layout.h"

std::int32_t player_record_count = 0;
WFilePath converted_board_path;

namespace {

// Puts the plain password fields back after they were scrambled for the file, however
// the copy of the game ends.
class plain_passwords {
 public:
  plain_passwords() {
    saved_.reserve(player_array.size());
    for (const player_struct& p : player_array) saved_.push_back(std::to_array(p.password));
  }
  ~plain_passwords() {
    for (std::size_t i = 0; i < saved_.size() && i < player_array.size(); ++i)
      std::copy(saved_[i].begin(), saved_[i].end(), player_array[i].password);
  }
  plain_passwords(const plain_passwords&) = delete;
  plain_passwords& operator=(const plain_passwords&) = delete;

 private:
  std::vector<std::array<std::uint8_t, 20>> saved_;
};


// A vector of the game for the contents: moved out when the game is being taken.
template <typename T>
std::vector<T> copied_or_taken(std::vector<T>& from, bool take) {
  return take ? std::move(from) : from;
}
// The line-of-sight settings a game keeps, each paired with its field of the saved
// settings: named once for saving them and for installing them.
template <typename Pair>
void pair_los_settings(saved_los_settings& los, Pair pair) {
  pair(los_mode, los.mode);
  pair(los_area_direction, los.area_direction);
  pair(los_spotter_hex, los.spotter_hex);
  pair(los_target_hex, los.target_hex);
  pair(los_area_radius, los.area_radius);
  pair(los_max_range, los.max_range);
  pair(los_degrade_for_range, los.degrade_for_range);
  pair(los_points_to_block, los.points_to_block);
  pair(los_elevation_text, los.elevation_text);
  pair(los_smoothing, los.smoothing);
  pair(los_cliff_elevation, los.cliff_elevation);
  pair(los_hex_size, los.hex_size);
  pair(los_hex_size_units, los.hex_size_units);
}

saved_game_contents game_of_memory(bool take) {
  saved_game_contents game;
  game.board_path = board_path_for_game_file(map_version == 1 ? converted_board_path : map_file_path);
  game.turn = game_turn;
  game.classes = copied_or_taken(class_array, take);
  std::memcpy(game.class_value_names, class_value_names, sizeof class_value_names);
  // Every record the session holds is written in its place, free ones too, so that the
  // game opened again holds the pieces its history names where the session held them, and
  // lays out later records as the session does; only the free records at the array's end
  // past all the history names are left out (piece_records_saved).
  const std::size_t saved = static_cast<std::size_t>(piece_records_saved());
  const auto end = std::find_if(piece_array.begin(), piece_array.end(), [](const piece_struct& p) { return is_end_record(p); });
  const bool ended = end != piece_array.end();
  const piece_struct end_record = ended ? *end : piece_struct{};
  if (take) {
    piece_array.resize(saved);
    game.pieces = std::move(piece_array);
  } else {
    game.pieces.assign(piece_array.begin(), piece_array.begin() + static_cast<std::ptrdiff_t>(saved));
  }
  if (ended) game.pieces.push_back(end_record);
  std::memcpy(game.piece_value_names, piece_value_names, sizeof piece_value_names);

  {
    plain_passwords plain;
    for (std::size_t i = 0; i < player_array.size(); ++i) {
      const int name_length = static_cast<int>(strnlen(player_array[i].name, 25));
      scramble_player_password(static_cast<int>(i), name_length);
      game.players.push_back(player_array[i]);
      if (name_length == 0) break;
    }
  }

  game.history = copied_or_taken(history_buffer, take);
  game.pools = copied_or_taken(pool_array, take);
  game.stack_defs = copied_or_taken(stack_def_array, take);
  game.max_symbols_in_hex = max_symbols_in_hex;
  game.combat_class_value_mask = combat_class_value_mask;
  game.combat_piece_value_mask = combat_piece_value_mask;
  game.fast_draw = fast_draw;
  game.facing_sets = copied_or_taken(facing_set_array, take);
  std::copy(std::begin(scroll_jump_by_zoom), std::end(scroll_jump_by_zoom), game.scroll_jumps);
  game.zoom_level = zoom_level;
  game.view_origin_hex = view_origin_hex;
  game.sounds_on = sounds_on;
  game.player_logged_in = player_logged_in;
  game.flip_defs = copied_or_taken(flip_def_array, take);
  game.status_dots = status_dots;
  game.reveal_when_moving_range = reveal_when_moving_range;
  game.reserved_game_byte = reserved_game_byte;
  game.dice_count = dice_count;
  game.dice_sides = dice_sides;
  game.turn_names = copied_or_taken(turn_name_array, take);

  saved_los_settings& los = game.los;
  pair_los_settings(los, [](const auto& value, auto& field) { field = value; });
  // One record per terrain symbol of the loaded set.
  const std::size_t terrains = static_cast<std::size_t>(std::max(terrain_symbol_count, 0));
  los.terrains.assign(los_terrain_array.begin(), los_terrain_array.begin() + std::min(terrains, los_terrain_array.size()));
  los.terrains.resize(terrains, saved_game_layout::default_los_terrain());

  game.use_elevations = use_elevations;
  game.right_button_mode = right_button_mode;
  game.card_set_path = card_set_path.text();
  game.reveal_when_moving_los = reveal_when_moving_los;
  game.reveal_during_combat = reveal_during_combat;
  // The set's bare name: the reader adds ".IPX" to it.
  game.info_page_name = info_page_set_path.name();
  game.info_box_sizes[0] = info_box_sizes[0];
  game.info_box_sizes[1] = info_box_sizes[1];
  game.alliances = alliance_matrix;
  game.show_hexsides = show_hexsides;
  game.show_hexlines = show_hexlines;
  game.show_placenames = show_placenames;
  game.show_pieces_markers = show_pieces_markers;
  std::copy(std::begin(symbols_per_hex), std::end(symbols_per_hex), game.symbols_per_hex);
  game.grid_display = grid_display;
  game.status_dots_again = status_dots;
  return game;
}

}  // namespace

saved_game_contents current_game() { return game_of_memory(false); }

saved_game_contents take_current_game() { return game_of_memory(true); }

void install_game(saved_game_contents&& game) {
  const int n = game.blocks_read;
  reset_game_data();
  game_version = game.version;

  // The rest is as a new game has it, the turn included.
  game_turn = n >= block_turn ? game.turn : 0;
  if (n >= block_classes) class_array = std::move(game.classes);
  if (n >= block_class_values) std::memcpy(class_value_names, game.class_value_names, sizeof class_value_names);
  if (n >= block_pieces) {
    piece_array = std::move(game.pieces);
    count_pieces_to_array_end();
  }
  if (n >= block_piece_values) std::memcpy(piece_value_names, game.piece_value_names, sizeof piece_value_names);
  if (n >= block_players) {
    player_array = std::move(game.players);
    for (std::size_t i = 0; i < player_array.size(); ++i)
      unscramble_player_password(static_cast<int>(i), static_cast<int>(strnlen(player_array[i].name, 25)));
  }
  player_record_count = static_cast<std::int32_t>(player_array.size());
  alloc_alliance_matrix(player_record_count);
  if (n >= block_replay) {
    history_buffer = std::move(game.history);
    history_records_changed();
  }
  if (n >= block_pools) pool_array = std::move(game.pools);
  if (n >= block_stack_defs) stack_def_array = std::move(game.stack_defs);
  if (n >= block_piece_drawing) {
    max_symbols_in_hex = game.max_symbols_in_hex;
    combat_class_value_mask = game.combat_class_value_mask;
    combat_piece_value_mask = game.combat_piece_value_mask;
    fast_draw = game.fast_draw;
  }
  if (n >= block_facing_sets) facing_set_array = std::move(game.facing_sets);
  if (n >= block_view) {
    std::copy(std::begin(game.scroll_jumps), std::end(game.scroll_jumps), scroll_jump_by_zoom);
    zoom_level = game.zoom_level;
    view_origin_hex = game.view_origin_hex;
    sounds_on = game.sounds_on;
  }
  if (n >= block_flip_defs) {
    player_logged_in = game.player_logged_in;
    flip_def_array = std::move(game.flip_defs);
  }
  if (n >= block_status_dots) status_dots = game.status_dots;
  if (n >= block_dice) {
    reveal_when_moving_range = game.reveal_when_moving_range;
    reserved_game_byte = game.reserved_game_byte;
    dice_count = game.dice_count;
    dice_sides = game.dice_sides;
  }
  if (n >= block_turn_names) turn_name_array = std::move(game.turn_names);

  // A game without line-of-sight settings gets the defaults, one record per terrain symbol.
  saved_los_settings los;
  if (n >= block_line_of_sight) los = std::move(game.los);
  else los.terrains.assign(static_cast<std::size_t>(std::max(terrain_symbol_count, 0)), saved_game_layout::default_los_terrain());
  pair_los_settings(los, [](auto& value, auto& field) { value = std::move(field); });
  // A cell that is not on the loaded board is none.
  auto cell_or_none = [](std::int32_t cell) { return on_board(cell) ? cell : no_los_cell; };
  los_spotter_hex = cell_or_none(los_spotter_hex);
  los_target_hex = cell_or_none(los_target_hex);
  los_terrain_array = std::move(los.terrains);
  if (n < block_line_of_sight) los_spotter_height = los_target_height = 0;

  if (n >= block_elevation) {
    use_elevations = game.use_elevations;
    right_button_mode = game.right_button_mode;
  }
  // A game names its own card set or none: never the one of the game before.
  card_set_path = n >= block_card_set ? WFilePath::from_stored(game.card_set_path) : WFilePath();
  if (n >= block_los_when_moving) reveal_when_moving_los = game.reveal_when_moving_los;
  if (n >= block_combat_reveal) reveal_during_combat = game.reveal_during_combat;
  // Only a file name, its folders dropped: the set lies beside the game file, and its pages
  // are written and deleted there. What is left must be a bare name: "..", a drive or a
  // control character names no set. Games name the set without its extension; older ones
  // wrote it with ".IPX", which is not added twice.
  if (const WString set_name = WFilePath::from_stored(game.info_page_name).file_name();
      n >= block_info_page_set && !game.info_page_name.empty() && bare_info_page_set_name(set_name.str())) {
    const bool has_extension = WFilePath(set_name).extension().upper() == ".IPX";
    info_page_set_path = game_file_path;
    info_page_set_path.set_file_name(has_extension ? set_name : set_name + ".IPX");
  }
  if (n >= block_info_box_sizes) {
    info_box_sizes[0] = game.info_box_sizes[0];
    info_box_sizes[1] = game.info_box_sizes[1];
  }
  if (n >= block_alliances) {
    for (std::size_t i = 0; i < game.alliances.size() && i < alliance_matrix.size(); ++i) {
      alliance_row_struct& row = alliance_matrix[i];
      row.ally_count = game.alliances[i].ally_count;
      for (std::size_t j = 0; j < game.alliances[i].allied.size() && j < row.allied.size(); ++j)
        row.allied[j] = game.alliances[i].allied[j];
    }
  }
  if (n >= block_drawing_options) {
    show_hexsides = game.show_hexsides;
    show_hexlines = game.show_hexlines;
    show_placenames = game.show_placenames;
    show_pieces_markers = game.show_pieces_markers;
    std::copy(std::begin(game.symbols_per_hex), std::end(game.symbols_per_hex), symbols_per_hex);
    if (game.version >= game_version_los_cell_size) grid_display = game.grid_display;
  } else if (n >= block_piece_drawing) {
    std::fill(std::begin(symbols_per_hex), std::end(symbols_per_hex), static_cast<std::uint8_t>(max_symbols_in_hex));
  }
  if (n >= block_status_dots_again) status_dots = game.status_dots_again;
}
