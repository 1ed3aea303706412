/*
 * Builds the fixture game directly in the program's global game records, prints every record a
 * saved game keeps as text, and round-trips the game in memory through the saved-game encoder and
 * decoder. make_test_game resets the data and then fills it in an order that matters: classes
 * before pieces, since each piece copies its class's values, and each record array keeps the
 * closing record that the reset left last. game_record_dump and reopen_saved_game work on whatever
 * game is in memory, so a test can compare the dumps taken before and after a reopen.
 */
#include "tests/support/game_fixture.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <sstream>
#include <vector>

#include "board/board_state.h"
#include "board/status_dots.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "extras/extras_services.h"
#include "files/binary_encoding.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "history/record_payload.h"
#include "pieces/pieces_services.h"
#include "play/play_services.h"
#include "players/players_services.h"
#include "tests/support/test_records.h"

namespace {

// Value slots: 0 attack (number), 1 defence (number), 2 type (text), 3 ready (yes/no),
// 4 morale (number, may be negative).
void set_number(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, std::int32_t n) {
  // The number's four bytes come from split_word_bytes, which leaves them in word_bytes; kind 1
  // tells readers of the slot to take those bytes as a number.
  split_word_bytes(n);
  for (int i = 0; i < 4; ++i) values[slot][i] = static_cast<std::uint8_t>(word_bytes[i]);
  kinds[slot] = 1;
}

// Beside the record fields' own (test_records.h), a text into a value slot.
using ::set_text;
// The slot is zeroed first and then takes at most four bytes of the text: "INF" leaves one zero
// byte, "SUP1" fills all four with none, and a longer text keeps only its first four characters.
// Kind 2 marks a text.
void set_text(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, const char* text) {
  std::memset(values[slot], 0, 4);
  std::memcpy(values[slot], text, std::min<std::size_t>(std::strlen(text), 4));
  kinds[slot] = 2;
}

// The answer is one byte, 1 or 0, at the slot's start, with the other three bytes zero; kind 3
// marks a yes/no.
void set_yes_no(std::uint8_t (&values)[8][4], std::uint8_t (&kinds)[8], int slot, bool yes) {
  std::memset(values[slot], 0, 4);
  values[slot][0] = yes ? 1 : 0;
  kinds[slot] = 3;
}

// Byte 25 of the name is zeroed after the copy, so a name of 25 characters or more, such as
// "Mechanized Infantry Regt.", still ends there. Fields not set here stay zero from the
// value-initialised record.
class_struct make_class(int symbol, const char* name, std::uint8_t owner, int hidden_symbol, std::uint8_t facing_set) {
  class_struct c{};
  c.symbol = symbol;
  set_text(c.name, name);
  c.name[25] = 0;
  c.owner = owner;
  c.hidden_symbol = hidden_symbol;
  c.facing_set = facing_set;
  return c;
}

// class_index must already name a record of class_array, because the piece's values and their
// kinds are copied from that class; this is why make_test_game builds pieces only after
// class_array holds its final order.
piece_struct make_piece(const char* name, int class_index, int location) {
  piece_struct p{};
  set_text(p.name, name);
  p.name[25] = 0;
  p.class_index = class_index;
  p.location = location;
  // A piece starts with the values of its class.
  std::memcpy(p.values, class_array[static_cast<std::size_t>(class_index)].values, sizeof p.values);
  std::memcpy(p.value_kinds, class_array[static_cast<std::size_t>(class_index)].value_kinds, sizeof p.value_kinds);
  return p;
}

// The password is copied as raw bytes, cut to the field's size, with no terminator added; the rest
// of the field stays zero from the value-initialised record.
player_struct make_player(const char* name, const char* password, std::uint8_t zoom, int last_cell, int stack_symbol,
                          const char* picture, std::uint8_t reveal_range, std::uint8_t flags, std::uint8_t delay) {
  player_struct p{};
  set_text(p.name, name);
  std::memcpy(p.password, password, std::min<std::size_t>(std::strlen(password), sizeof p.password));
  p.zoom_level = zoom;
  p.last_view_hex = last_cell;
  p.default_stack_symbol = stack_symbol;
  set_text(p.picture_file, picture);
  p.reveal_range = reveal_range;
  p.flags = flags;
  p.replay_delay = delay;
  return p;
}

// The name is copied without its terminator and cut to the slot's size; the remaining bytes stay
// zero, so a name that fills the slot has no zero at its end.
turn_name_slot turn(const char* name) {
  turn_name_slot slot{};
  std::memcpy(slot.data(), name, std::min(std::strlen(name), slot.size()));
  return slot;
}

}  // namespace

// The extra counts ask for the limits themselves; make_test_game clamps them to the room left
// after its own records, so the caller need not count those.
test_game_options largest_test_game_options() {
  test_game_options options;
  options.hex_count = 200 * 200;
  options.extra_classes = max_classes;  // as many as fit
  options.extra_pieces = max_pieces;
  return options;
}

// The steps run in a fixed order: reset, classes, value names, pieces, pools, players and
// alliances, display and line-of-sight values, and last the history, whose move must agree with
// where the first piece ends up.
void make_test_game(const test_game_options& options) {
  reset_game_data();
  // symbols and cells are kept at least 1 so the modulo never divides by zero. cell wraps every
  // location onto the board: with the default 120 cells cell(14) is 14, with a hex_count of 10 it
  // is 4; symbol numbers wrap the same way.
  const int symbols = std::max(options.unit_symbol_count, 1);
  const int cells = std::max(options.hex_count, 1);
  auto cell = [cells](int c) { return c % cells; };

  // Classes. Slot 4 is free: class indexes stay as they are around it.
  class_struct infantry = make_class(0 % symbols, "Infantry", 0, 5 % symbols, 1);
  // Infantry fills one slot of each kind except morale: attack 4, defence 3, type "INF", ready
  // yes.
  set_number(infantry.values, infantry.value_kinds, 0, 4);
  set_number(infantry.values, infantry.value_kinds, 1, 3);
  set_text(infantry.values, infantry.value_kinds, 2, "INF");
  set_yes_no(infantry.values, infantry.value_kinds, 3, true);
  class_struct cavalry = make_class(1 % symbols, "Cavalry", 1, 5 % symbols, 2);
  set_number(cavalry.values, cavalry.value_kinds, 0, 6);
  set_number(cavalry.values, cavalry.value_kinds, 1, 2);
  set_text(cavalry.values, cavalry.value_kinds, 2, "CAV");
  set_yes_no(cavalry.values, cavalry.value_kinds, 3, false);
  // Index 2, owned by every player and with no hidden symbol; its 25-character name meets the cut
  // at byte 25, and slot 4 holds the negative number -3.
  class_struct artillery = make_class(2 % symbols, "Mechanized Infantry Regt.", owner_all_players, no_hidden_symbol, 0);
  set_number(artillery.values, artillery.value_kinds, 0, 8);
  set_number(artillery.values, artillery.value_kinds, 4, -3);
  class_struct supply = make_class(3 % symbols, "Supply", owner_no_players, no_hidden_symbol, 0);
  set_text(supply.values, supply.value_kinds, 2, "SUP1");  // four characters: no zero
  // The free slot sits at index 4 with class_free as its symbol, so the Leader after it is index
  // 5, the class the General piece names.
  class_struct free_slot = make_class(class_free, "", 0, no_hidden_symbol, 0);
  class_struct leader = make_class(4 % symbols, "Leader", 0, 5 % symbols, 1);
  set_number(leader.values, leader.value_kinds, 0, 1);
  set_number(leader.values, leader.value_kinds, 4, 250000);
  // The last record reset_game_data left in class_array is kept aside and pushed back after the
  // added classes, so it stays the array's last record.
  class_struct end = class_array.back();
  class_array = {infantry, cavalry, artillery, supply, free_slot, leader};
  // Room is counted beside the six fixture records: a request for max_classes adds max_classes -
  // 6, and a negative request adds none.
  const int extra_classes = std::clamp(options.extra_classes, 0, max_classes - static_cast<int>(class_array.size()));
  for (int i = 0; i < extra_classes; ++i) {
    // Extra classes alternate between owners 0 and 1 and cycle through the symbols; snprintf then
    // writes "Class 0", "Class 1" and so on into the name, cut to the field and terminated.
    class_struct c = make_class(i % symbols, "", static_cast<std::uint8_t>(i % 2), no_hidden_symbol, 0);
    std::snprintf(c.name, sizeof c.name, "Class %d", i);
    set_number(c.values, c.value_kinds, 0, i);
    set_text(c.values, c.value_kinds, 2, "XTR");
    class_array.push_back(c);
  }
  class_array.push_back(end);
  // One name per value slot for classes and for pieces; the two lists part from slot 4 on, where
  // classes name Movement Points and pieces Morale and then Steps.
  const char* class_values[8] = {"Attack", "Defence", "Type", "Ready", "Movement Points", "", "", ""};
  const char* piece_values[8] = {"Attack", "Defence", "Type", "Ready", "Morale", "Steps", "", ""};
  for (int i = 0; i < 8; ++i) {
    set_text(class_value_names[i], class_values[i]);
    set_text(piece_value_names[i], piece_values[i]);
  }

  // Pieces: on the board (one stack of three), hidden in two ways, and two in a pool.
  piece_struct end_piece = piece_array.back();
  // As with the classes, the closing record of piece_array was kept aside in end_piece and is
  // appended again after every added piece.
  piece_array.clear();
  // "1st Infantry", "2nd Infantry" and, further down, "General" all stand at cell(14) and form the
  // stack of three.
  piece_array.push_back(make_piece("1st Infantry", 0, cell(14)));
  piece_array.push_back(make_piece("2nd Infantry", 0, cell(14)));
  piece_array.back().facing = 2;
  piece_array.push_back(make_piece("A Cavalry", 1, cell(27)));
  // A Cavalry hides only its information and B Cavalry is fully hidden, the two ways of hiding.
  piece_array.back().hidden = information_hidden;
  piece_array.back().flags = flag_moved;
  piece_array.push_back(make_piece("B Cavalry", 1, cell(40)));
  piece_array.back().hidden = fully_hidden;
  piece_array.push_back(make_piece("Heavy Guns", 2, cell(55)));
  piece_array.back().flags = flag_attacked | flag_defended;
  set_number(piece_array.back().values, piece_array.back().value_kinds, 5, 3);
  // Pool pieces carry flag_in_pool and location 0; there are two of them, the count blue_pool
  // records below.
  piece_array.push_back(make_piece("Reserve Infantry", 0, 0));
  piece_array.back().flags = flag_in_pool;
  piece_array.push_back(make_piece("Reserve Guns", 2, 0));
  piece_array.back().flags = flag_in_pool;
  piece_array.push_back(make_piece("Supply Train", 3, cell(100)));
  piece_array.back().flags = flag_on_top;
  piece_array.back().spare = 7;
  piece_array.push_back(make_piece("General", 5, cell(14)));
  // The same room count as for the classes, taken against max_pieces and the nine fixture pieces.
  const int extra_pieces = std::clamp(options.extra_pieces, 0, max_pieces - static_cast<int>(piece_array.size()));
  for (int i = 0; i < extra_pieces; ++i) {
    // Extra pieces use classes 0 to 3 only, never the free slot 4; they stand at cell(i), so they
    // wrap over the board, and their hidden byte cycles through 0, 1 and 2.
    piece_struct p = make_piece("", i % 4, cell(i));
    std::snprintf(p.name, sizeof p.name, "Unit %d", i);
    p.hidden = static_cast<std::uint8_t>(i % 3);
    piece_array.push_back(p);
  }
  piece_array.push_back(end_piece);
  // The closing record is not counted: nine with the default options, nine plus the extras
  // otherwise.
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;

  pool_struct blue_pool{};
  set_text(blue_pool.name, "Blue Reserve");
  blue_pool.kind = 0;
  blue_pool.deck_state = location_end;
  blue_pool.piece_count = 2;
  blue_pool.owner = 0;
  pool_struct red_pool{};
  set_text(red_pool.name, "Red Reinforcements Pool 1");  // 25 characters: no zero
  red_pool.kind = 1;
  red_pool.deck_state = location_end;
  red_pool.piece_count = 0;
  red_pool.owner = 1;
  pool_struct end_pool = pool_array.back();
  end_pool.owner = owner_all_players;  // as every pool has it before its owner is set
  pool_array = {blue_pool, red_pool, end_pool};

  // Players and their alliances.
  player_array = {
      make_player("Blue", "ALPHA", 1, cell(14), class_free, "blue.bmp", 2, player_uses_hidden, 5),
      make_player("Red", "", 2, cell(55), 6 % symbols, "", 0, player_gamemaster | player_pieces_hidden, 0),
      player_struct{},
  };
  // The count includes the third, all-zero player record, so the alliance matrix gets three rows.
  player_record_count = static_cast<std::int32_t>(player_array.size());
  alloc_alliance_matrix(player_record_count);
  // Blue and Red allied, as the program keeps every alliance: in both rows, nobody his own ally.
  alliance_matrix[0].ally_count = 1;
  alliance_matrix[0].allied[1] = 1;
  alliance_matrix[1].ally_count = 1;
  alliance_matrix[1].allied[0] = 1;

  // Each stack definition holds, in the order game_record_dump prints them, a stack symbol, a
  // required class, three minimums by zoom and an owner.
  stack_def_array = {
      stack_def_struct{6 % symbols, 30000, {2, 3, 4}, owner_all_players},
      stack_def_struct{7 % symbols, 1, {3, 3, 3}, 1},
      stack_def_struct{30000, 30000, {2, 2, 2}, owner_all_players},
  };
  max_symbols_in_hex = 4;
  combat_class_value_mask = 3;
  combat_piece_value_mask = 1;
  fast_draw = 0;

  facing_set_array = {
      facing_set_struct{"Hex Sides", 1, 2, 12, 0, {6, 8, 10}},
      facing_set_struct{"Vertices", 2, 3, 9, 14, {5, 7, 9}},
      facing_set_struct{},
  };
  flip_def_array = {flip_def_struct{1, 0}, flip_def_struct{2, 3}, flip_def_struct{30000, 0}};

  status_dots = {};
  // Each dot's type carries a value slot in its bits from 4 up: slot 0 (Attack) with
  // dot_class_value, slot 5 (Steps, which Heavy Guns sets to 3) with dot_piece_value. Dots not set
  // here stay zeroed by the assignment above.
  status_dots[0] = status_dot_struct{dot_moved, 1, 12, 1, {3, 4, 5}};
  status_dots[1] = status_dot_struct{dot_class_value | (0 << 4), 5, 9, 9, {2, 3, 4}};
  status_dots[2] = status_dot_struct{dot_piece_value | (5 << 4), 3, 10, 5, {0, 3, 5}};

  scroll_jump_by_zoom[0] = 8;
  scroll_jump_by_zoom[1] = 5;
  scroll_jump_by_zoom[2] = 3;
  zoom_level = 1;
  view_origin_hex = cell(13);
  sounds_on = 1;
  player_logged_in = 1;
  reveal_when_moving_range = 1;
  reserved_game_byte = 0;
  dice_count = 2;
  dice_sides = 6;
  reveal_when_moving_los = 1;
  reveal_during_combat = 1;
  use_elevations = 1;
  right_button_mode = 1;
  info_box_sizes[0] = 120;
  info_box_sizes[1] = 240;
  show_hexsides = 1;
  show_hexlines = 1;
  show_placenames = 0;
  show_pieces_markers = 1;
  symbols_per_hex[0] = 4;
  symbols_per_hex[1] = 104;
  symbols_per_hex[2] = 200;
  grid_display = 1;

  turn_name_array = {turn("Set-up"), turn("Morning"), turn("\1"), turn("Evening"), turn_name_slot{}};
  game_turn = 2;

  los_mode = 2;
  los_area_direction = 3;
  los_spotter_hex = cell(14);
  los_target_hex = cell(55);
  los_area_radius = 4;
  los_max_range = 12;
  los_degrade_for_range = 1;
  los_points_to_block = 80;
  los_elevation_text = "10 meters";
  los_smoothing = 1;
  los_cliff_elevation = 3;
  los_hex_size = 250;
  los_hex_size_units = "meters";
  los_terrain_array.clear();
  // One line-of-sight record per terrain symbol, its fields derived from the index: i = 2 gives
  // block points 20, ground level 2, height 2, spotting 32, target 58 and colour 2, 4, 6. A
  // negative terrain_count gives none.
  for (int i = 0; i < std::max(options.terrain_count, 0); ++i)
    los_terrain_array.push_back(los_terrain_struct{i * 10, i, i % 3, 30 + i, 60 - i,
                                                   {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(2 * i),
                                                    static_cast<std::uint8_t>(3 * i)}});

  // A short history: the pieces as they stood, one move of the first piece two cells on,
  // and a game-saved mark.
  start_history();
  // The move starts where the first piece stands, cell(14), and takes it one and then two cells
  // on, wrapped by cell: 15 and 16 on the default board.
  const int from = piece_array[0].location, step1 = cell(from + 1), step2 = cell(from + 2);
  namespace move = records::move;
  // Fields that belong to a moved piece take that piece's entry index (0, the only one) before the
  // value, and step takes the step's index the same way.
  record_builder payload(move::layout);
  payload.set(move::lowest_hidden, 0).set(move::piece_count, 1).set(move::step_count, 2).set(move::origin, from);
  payload.set(move::piece, 0, 0).set(move::piece_class, 0, piece_array[0].class_index);
  payload.set(move::piece_symbol, 0, class_array[0].symbol);
  payload.set(move::step, 0, step1).set(move::step, 1, step2);
  append_record(code_move, payload);
  // The piece is then put where the move ended, so the pieces agree with the last position the
  // history records.
  piece_array[0].location = step2;
  append_history_record(0, code_game_saved);
  game_changed = 1;
}

// Each record becomes one line with fixed labels and its fields in a fixed order, so two dumps
// compared as strings compare the games.
std::string game_record_dump() {
  std::ostringstream out;
  // bytes prints n bytes as decimal numbers separated by commas; a value slot holding "INF" prints
  // as 73,78,70,0.
  auto bytes = [&out](const void* data, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) out << (i ? "," : "") << int(b[i]);
  };
  // text prints the field up to its first zero byte but never past n bytes, so a field with no
  // zero, such as the 25-character pool name, is not read beyond its end.
  auto text = [&out](const char* field, std::size_t n) { out << '"' << std::string(field, strnlen(field, n)) << '"'; };

  out << "turn " << game_turn << "\n";
  for (std::size_t i = 0; i < class_array.size(); ++i) {
    const class_struct& c = class_array[i];
    out << "class " << i << ": " << c.symbol << " ";
    text(c.name, sizeof c.name);
    out << " values ";
    bytes(c.values, sizeof c.values);
    out << " kinds ";
    bytes(c.value_kinds, sizeof c.value_kinds);
    out << " owner " << int(c.owner) << " hidden " << c.hidden_symbol << " facing " << int(c.facing_set) << "\n";
  }
  for (int i = 0; i < 8; ++i) {
    out << "value names " << i << ": ";
    // Value names are read to 15 bytes at most.
    text(class_value_names[i], 15);
    out << " ";
    text(piece_value_names[i], 15);
    out << "\n";
  }
  out << "piece count " << piece_count << "\n";
  for (std::size_t i = 0; i < piece_array.size(); ++i) {
    const piece_struct& p = piece_array[i];
    out << "piece " << i << ": ";
    text(p.name, sizeof p.name);
    out << " class " << p.class_index << " values ";
    bytes(p.values, sizeof p.values);
    out << " kinds ";
    bytes(p.value_kinds, sizeof p.value_kinds);
    out << " hidden " << int(p.hidden) << " spare " << p.spare << " at " << p.location << " flags " << int(p.flags)
        << " facing " << int(p.facing) << "\n";
  }
  for (std::size_t i = 0; i < player_array.size(); ++i) {
    const player_struct& p = player_array[i];
    out << "player " << i << ": ";
    text(p.name, sizeof p.name);
    out << " password ";
    bytes(p.password, sizeof p.password);
    out << " zoom " << int(p.zoom_level) << " cell " << p.last_view_hex << " stack " << p.default_stack_symbol << " ";
    text(p.picture_file, sizeof p.picture_file);
    out << " range " << int(p.reveal_range) << " flags " << int(p.flags) << " delay " << int(p.replay_delay) << "\n";
  }
  out << "history ";
  // The history goes out byte for byte, so any difference in its records shows.
  bytes(history_buffer.data(), history_buffer.size());
  out << "\n";
  for (std::size_t i = 0; i < pool_array.size(); ++i) {
    const pool_struct& p = pool_array[i];
    out << "pool " << i << ": ";
    text(p.name, sizeof p.name);
    out << " kind " << int(p.kind) << " deck " << p.deck_state << " count " << p.piece_count << " owner "
        << int(p.owner) << "\n";
  }
  for (const stack_def_struct& d : stack_def_array) {
    out << "stack " << d.stack_symbol << " class " << d.required_class << " minimum ";
    bytes(d.minimum_by_zoom, 3);
    out << " owner " << d.owner << "\n";
  }
  out << "piece drawing " << max_symbols_in_hex << " " << combat_class_value_mask << " " << combat_piece_value_mask
      << " " << int(fast_draw) << "\n";
  for (const facing_set_struct& s : facing_set_array) {
    out << "facing ";
    text(s.name, sizeof s.name);
    out << " " << int(s.direction) << " " << int(s.display_style) << " " << int(s.fill_color) << " "
        << int(s.outline_color) << " ";
    bytes(s.mark_size, 3);
    out << "\n";
  }
  out << "view ";
  bytes(scroll_jump_by_zoom, 3);
  out << " zoom " << int(zoom_level) << " origin " << view_origin_hex << " sounds " << int(sounds_on) << "\n";
  out << "logged in " << int(player_logged_in) << "\n";
  for (const flip_def_struct& d : flip_def_array) out << "flip " << d.from_class << " to " << d.to_class << "\n";
  for (const status_dot_struct& d : status_dots) {
    out << "dot " << int(d.type) << " " << d.threshold << " " << int(d.color) << " " << int(d.position) << " ";
    bytes(d.size_by_zoom, 3);
    out << "\n";
  }
  // The "dice" line also carries reveal_when_moving_range and reserved_game_byte before the dice
  // count and sides.
  out << "dice " << int(reveal_when_moving_range) << " " << int(reserved_game_byte) << " " << dice_count << " "
      << dice_sides << "\n";
  for (const turn_name_slot& s : turn_name_array) {
    out << "turn name ";
    bytes(s.data(), s.size());
    out << "\n";
  }
  out << "los " << los_mode << " " << los_area_direction << " " << los_spotter_hex << " " << los_target_hex << " "
      << los_area_radius << " " << los_max_range << " " << int(los_degrade_for_range) << " " << los_points_to_block
      << " \"" << los_elevation_text.str() << "\" " << int(los_smoothing) << " " << los_cliff_elevation << " "
      << los_hex_size << " \"" << los_hex_size_units.str() << "\"\n";
  for (const los_terrain_struct& t : los_terrain_array) {
    out << "los terrain " << t.block_points << " " << t.ground_level << " " << t.height_above_ground << " "
        << t.spotting_percent << " " << t.target_percent << " ";
    bytes(t.color, 3);
    out << "\n";
  }
  out << "elevations " << int(use_elevations) << " right button " << int(right_button_mode) << "\n";
  out << "card set \"" << card_set_path.text().str() << "\"\n";
  out << "reveal " << int(reveal_when_moving_los) << " " << int(reveal_during_combat) << "\n";
  out << "info pages \"" << info_page_set_path.text().str() << "\"\n";
  out << "info boxes " << info_box_sizes[0] << " " << info_box_sizes[1] << "\n";
  for (const alliance_row_struct& row : alliance_matrix) {
    out << "allies " << row.ally_count << ":";
    for (std::int32_t flag : row.allied) out << " " << flag;
    out << "\n";
  }
  out << "drawing " << int(show_hexsides) << " " << int(show_hexlines) << " " << int(show_placenames) << " "
      << int(show_pieces_markers) << " ";
  bytes(symbols_per_hex, 3);
  out << " grid " << int(grid_display) << "\n";
  return out.str();
}

// The game in memory is encoded with game_file_bytes and decoded against the board's
// terrain_symbol_count; the decoder's reports are not looked at.
bool reopen_saved_game() {
  saved_game_contents game;
  std::vector<game_read_report> reports;
  if (decode_game_file(game_file_bytes(current_game()), terrain_symbol_count, game, reports) != game_read_outcome::read)
    return false;
  // The game is installed only after a full read, so a failed read returns before anything in
  // memory changes; the cells' piece counts are then rebuilt from the installed pieces.
  install_game(std::move(game));
  rebuild_hex_piece_counts();
  return true;
}
