#include "demo/demo_game.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "board/board_state.h"
#include "board/status_dots.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/stack_defs.h"
#include "data/status_dots.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "demo/demo_board.h"
#include "demo/demo_symbols.h"
#include "files/binary_encoding.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "play/play_state.h"
#include "players/players_services.h"

namespace {

constexpr std::uint8_t yellow = 17;  // palette
constexpr std::int32_t no_stack_symbol = class_free;

// The text into a fixed field, cut so that a zero ends it.
void set_name(std::span<char> field, const char* text) {
  std::fill(field.begin(), field.end(), '\0');
  std::memcpy(field.data(), text, std::min(std::strlen(text), field.size() - 1));
}

void set_number(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, std::int32_t n) {
  split_word_bytes(n);
  for (int i = 0; i < 4; ++i) values[slot][i] = static_cast<std::uint8_t>(word_bytes[i]);
  kinds[slot] = value_kind_number;
}

struct class_design {
  const char* name;
  int symbol, hidden_symbol;
  std::uint8_t owner;
};
constexpr class_design class_designs[demo_class_count] = {
    {"Blue Infantry", demo_blue_infantry, demo_blue_hidden, demo_blue},
    {"Blue Armour", demo_blue_armour, demo_blue_hidden, demo_blue},
    {"Blue Artillery", demo_blue_artillery, demo_blue_hidden, demo_blue},
    {"Blue Headquarters", demo_blue_hq, demo_blue_hidden, demo_blue},
    {"Red Infantry", demo_red_infantry, demo_red_hidden, demo_red},
    {"Red Armour", demo_red_armour, demo_red_hidden, demo_red},
    {"Red Artillery", demo_red_artillery, demo_red_hidden, demo_red},
    {"Red Headquarters", demo_red_hq, demo_red_hidden, demo_red},
};

class_struct make_class(const class_design& design) {
  class_struct c{};
  c.symbol = design.symbol;
  set_name(c.name, design.name);
  // The counter prints the values its class carries.
  const demo_counter_values v = demo_counter_values_of(design.symbol);
  set_number(c.values, c.value_kinds, demo_attack_slot, v.attack);
  set_number(c.values, c.value_kinds, demo_defence_slot, v.defence);
  set_number(c.values, c.value_kinds, demo_movement_slot, v.movement);
  c.owner = design.owner;
  c.hidden_symbol = design.hidden_symbol;
  c.facing_set = 0;
  return c;
}

// A piece of a class on a cell, or in a force pool; it starts with its class's values.
struct piece_design {
  const char* name;
  int class_index;
  int column, row;  // -1: in its side's force pool
};
constexpr piece_design piece_designs[] = {
    // Blue holds the river line and the roads behind it.
    {"Blue HQ", demo_class_blue_hq, 5, 10},
    {"1/4 Rifles", demo_class_blue_infantry, 14, 10},
    {"2/4 Rifles", demo_class_blue_infantry, 13, 7},
    {"3/4 Rifles", demo_class_blue_infantry, 15, 13},
    {"4/4 Rifles", demo_class_blue_infantry, 6, 3},
    {"Fallow Mill Guard", demo_class_blue_infantry, 8, 17},
    {"1st Lancers", demo_class_blue_armour, 10, 10},
    {"4th Field Battery", demo_class_blue_artillery, 9, 8},
    {"5/4 Rifles", demo_class_blue_infantry, -1, -1},
    {"2nd Lancers", demo_class_blue_armour, -1, -1},
    {"5th Field Battery", demo_class_blue_artillery, -1, -1},
    // Red gathers east of the river around Brenfield.
    {"Red HQ", demo_class_red_hq, 22, 9},
    {"1st Grenadiers", demo_class_red_infantry, 21, 9},
    {"2nd Grenadiers", demo_class_red_infantry, 17, 8},
    {"3rd Grenadiers", demo_class_red_infantry, 19, 12},
    {"4th Grenadiers", demo_class_red_infantry, 21, 3},
    {"Eastwatch Guard", demo_class_red_infantry, 26, 15},
    {"1st Dragoons", demo_class_red_armour, 23, 10},
    {"2nd Dragoons", demo_class_red_armour, 20, 7},
    {"Red Heavy Guns", demo_class_red_artillery, 20, 13},
    {"5th Grenadiers", demo_class_red_infantry, -1, -1},
    {"3rd Dragoons", demo_class_red_armour, -1, -1},
    {"2nd Heavy Guns", demo_class_red_artillery, -1, -1},
};

bool blue_class(int class_index) { return class_index <= demo_class_blue_hq; }

piece_struct make_piece(const piece_design& design) {
  piece_struct p{};
  set_name(p.name, design.name);
  p.class_index = design.class_index;
  const class_struct& c = class_array[static_cast<std::size_t>(design.class_index)];
  std::memcpy(p.values, c.values, sizeof p.values);
  std::memcpy(p.value_kinds, c.value_kinds, sizeof p.value_kinds);
  if (design.column < 0) {
    p.flags = flag_in_pool;
    p.location = blue_class(design.class_index) ? demo_blue : demo_red;
  } else {
    p.location = demo_cell(design.column, design.row);
  }
  return p;
}

pool_struct force_pool(const char* name, std::uint8_t owner, std::int32_t pieces) {
  pool_struct pool{};
  set_name(pool.name, name);
  pool.kind = pool_kind_unset;  // a force pool too
  pool.deck_state = new_deck_state;
  pool.piece_count = pieces;
  pool.owner = owner;
  return pool;
}

player_struct player(const char* name, std::int32_t view_cell) {
  player_struct p{};
  set_name(p.name, name);
  p.zoom_level = 1;
  p.last_view_hex = view_cell;
  p.default_stack_symbol = no_stack_symbol;
  p.replay_delay = 5;
  return p;
}

turn_name_slot turn(const char* name) {
  turn_name_slot slot{};
  set_name(slot, name);
  return slot;
}

int piece_named(const char* name) {
  for (int p = 0; p < counted_piece_records(); ++p)
    if (std::strcmp(piece_array[static_cast<std::size_t>(p)].name, name) == 0) return p;
  return -1;
}

// A move as finishing a move records and makes it: the record while the pieces still
// stand at the start, then the pieces on the last cell, marked as moved.
void demo_move(const char* name, std::initializer_list<std::int32_t> path) {
  const int p = piece_named(name);
  moving_pieces[1] = p;
  moving_pieces[2] = -1;
  std::size_t k = 1;
  for (const std::int32_t cell : path) move_path[k++] = cell;
  move_path[k] = move_path_end;
  record_move(0);
  piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
  piece.location = *(path.end() - 1);
  piece.flags |= flag_moved;
  moving_pieces[1] = -1;
  move_path[1] = move_path_end;
}

// The first turn: Blue's lancers ride for the ford and a rifle company comes up from the
// reinforcements, Red's grenadiers step back and its dragoons go hidden, then the rifles
// attack the grenadiers and the die is rolled.
void play_demo_history() {
  current_player = demo_blue;
  demo_move("1st Lancers", {demo_cell(11, 10), demo_cell(12, 10), demo_cell(13, 11)});
  const int rifles = piece_named("5/4 Rifles");
  const std::int32_t landing = demo_cell(12, 9);
  record_piece_added(rifles, demo_class_blue_infantry, 1, demo_blue, landing);
  piece_struct& placed = piece_array[static_cast<std::size_t>(rifles)];
  placed.location = landing;
  placed.flags &= static_cast<std::uint8_t>(~flag_in_pool);
  lower_pool_count(demo_blue);

  current_player = demo_red;
  demo_move("2nd Grenadiers", {demo_cell(18, 8), demo_cell(18, 7)});
  const int dragoons = piece_named("1st Dragoons");
  record_hidden_change(current_player, dragoons, not_hidden, fully_hidden);
  piece_array[static_cast<std::size_t>(dragoons)].hidden = fully_hidden;

  current_player = demo_blue;
  const int attacker = piece_named("2/4 Rifles"), defender = piece_named("2nd Grenadiers");
  attacker_list = {attacker, -1};
  defender_list = {defender, -1};
  record_combat();
  piece_array[static_cast<std::size_t>(attacker)].flags |= flag_attacked;
  piece_array[static_cast<std::size_t>(defender)].flags |= flag_defended;
  attacker_list[0] = -1;
  defender_list[0] = -1;
  const int roll[] = {5};
  record_die_roll(dice_sides, roll);
  current_player = nobody_logged_on;
  rebuild_hex_piece_counts();
}

}  // namespace

void make_demo_game() {
  reset_game_data();

  const class_struct end_class = class_array.back();
  class_array.clear();
  for (const class_design& design : class_designs) class_array.push_back(make_class(design));
  class_array.push_back(end_class);
  const char* value_names[8] = {"Attack", "Defence", "Movement", "", "", "", "", ""};
  for (int i = 0; i < 8; ++i) {
    set_name(class_value_names[i], value_names[i]);
    set_name(piece_value_names[i], value_names[i]);
  }

  const piece_struct end_piece = piece_array.back();
  piece_array.clear();
  std::int32_t pooled[2] = {0, 0};
  for (const piece_design& design : piece_designs) {
    piece_array.push_back(make_piece(design));
    if (in_a_pool(piece_array.back())) ++pooled[piece_array.back().location];
  }
  piece_array.push_back(end_piece);
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  rebuild_hex_piece_counts();

  pool_struct end_pool = pool_array.back();
  end_pool.owner = owner_all_players;
  pool_array = {force_pool("Blue Reinforcements", demo_blue, pooled[demo_blue]),
                force_pool("Red Reinforcements", demo_red, pooled[demo_red]), end_pool};

  // Two players without passwords, opposed: nobody is allied with anybody.
  player_array = {player("Blue", demo_cell(0, 2)), player("Red", demo_cell(12, 0)), player_struct{}};
  player_record_count = static_cast<std::int32_t>(player_array.size());
  alloc_alliance_matrix(player_record_count);

  // A combat totals attack and defence; a piece that moved shows a yellow dot.
  combat_class_value_mask = (1 << demo_attack_slot) | (1 << demo_defence_slot);
  combat_piece_value_mask = 0;
  status_dots = {};
  status_dots[0] = status_dot_struct{dot_moved, 1, yellow, dot_top_left, {0, 4, 6}};
  dice_count = 1;
  dice_sides = 6;

  // One counter a cell at every zoom level: a stack shows its top piece.
  std::fill(std::begin(symbols_per_hex), std::end(symbols_per_hex), std::uint8_t{1});
  max_symbols_in_hex = 1;
  show_hexsides = show_hexlines = show_placenames = 1;
  show_pieces_markers = 1;
  grid_display = 2;  // the set has no grid symbol: its cells draw their own edges
  use_elevations = 1;
  sounds_on = 1;
  zoom_level = 1;
  view_origin_hex = 0;
  player_logged_in = 0;

  turn_name_array = {turn("Set-up"), turn("Day 1, Morning"), turn("Day 1, Afternoon"), turn("Day 1, Evening"),
                     turn("Day 2, Morning"), turn("Day 2, Afternoon"), turn_name_slot{}};
  game_turn = 1;

  // Line of sight: woods and towns stand a level above their ground and block most of a
  // view through them; the cells' elevations make the hills.
  reset_los_settings();
  los_elevation_text = "10 meters";
  los_hex_size = 500;
  los_hex_size_units = "meters";
  for (const int blocking : {demo_woods, demo_town})
    if (blocking < terrain_symbol_count) los_terrain_array[static_cast<std::size_t>(blocking)] = {60, 0, 1, 30, 60, {0, 0, 0}};

  // The history: the pieces as they stood at the start, a short game's play recorded by
  // the program's own recorders as each action records itself, and the game saved.
  start_history();
  play_demo_history();
  record_game_saved();
  game_changed = 0;
}
