#include "tests/fuzz/fuzz_seeds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "cards/cards_services.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/history_records.h"
#include "data/settings_lists.h"
#include "extras/info_page_index.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "data/current_files.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/symbol_set.h"
#include "history/history_services.h"
#include "play/play_state.h"
#include "tests/fuzz/install_targets.h"
#include "tests/support/board_fixture.h"
#include "tests/support/drawn_map_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/v1_fixture.h"

namespace {

// A history with a record of every code, each built through the records' description:
// names, texts and raw values holding 253 and 254, a name of exactly 25 bytes, the
// visitor's player byte 255, a value of -2 (FF FF FF FE) and the short flip record of
// older games.
class history_writer {
 public:
  std::string bytes;
  void byte(int b) { bytes.push_back(static_cast<char>(b)); }
  void num(int n) {
    byte(n / 250);
    byte(n % 250);
  }
  void record(int code, record_builder& payload) {
    byte(history_record_mark);
    byte(code);
    const std::vector<std::uint8_t>& b = payload.bytes();
    bytes.append(b.begin(), b.end());
  }
  void record(int code, const record_layout& layout) {
    record_builder empty(layout);
    record(code, empty);
  }
};

// A card record's head: the player byte, the deck, hand or card, the sub-kind.
record_builder card_record(const record_layout& layout, record_field by, int player, record_field subject, int number,
                           record_field sub_kind, int kind) {
  record_builder r(layout);
  r.set(by, player).set(subject, number).set(sub_kind, kind);
  return r;
}
record_builder deck_record(const record_layout& layout, int player, int deck, int kind) {
  namespace head = records::deck_head;
  return card_record(layout, head::by, player, head::deck, deck, head::sub_kind, kind);
}
record_builder hand_record(const record_layout& layout, int player, int hand, int kind) {
  namespace head = records::hand_head;
  return card_record(layout, head::by, player, head::hand, hand, head::sub_kind, kind);
}
record_builder board_card_record(const record_layout& layout, int player, int card, int kind) {
  namespace head = records::board_card_head;
  return card_record(layout, head::by, player, head::card, card, head::sub_kind, kind);
}

// A piece added (codes 2 and 3) or removed (code 23), as the description lays both out.
struct piece_record_fields {
  record_field hidden, piece, piece_class, class_symbol, location, mode, pool, piece_name, class_name;
};
constexpr piece_record_fields added_fields{
    records::piece_added::hidden,     records::piece_added::piece,    records::piece_added::piece_class,
    records::piece_added::class_symbol, records::piece_added::location, records::piece_added::mode,
    records::piece_added::pool,       records::piece_added::piece_name, records::piece_added::class_name};
constexpr piece_record_fields removed_fields{
    records::piece_removed::hidden,     records::piece_removed::piece,    records::piece_removed::piece_class,
    records::piece_removed::class_symbol, records::piece_removed::location, records::piece_removed::how,
    records::piece_removed::pool,       records::piece_removed::piece_name, records::piece_removed::class_name};
record_builder piece_record(const record_layout& layout, const piece_record_fields& f, std::initializer_list<int> head,
                            const std::string& piece_name, const std::string& class_name) {
  record_builder r(layout);
  const record_field fields[] = {f.hidden, f.piece, f.piece_class, f.class_symbol, f.location, f.mode, f.pool};
  std::size_t i = 0;
  for (int value : head) r.set(fields[i++], value);
  r.set_name(f.piece_name, piece_name).set_name(f.class_name, class_name);
  return r;
}

std::string history_of_every_code() {
  const std::string thorn_name = "Th\xFEn \xFD";           // 254 and 253 inside a name
  const std::string long_name = "Twenty-five characters \xFE!";  // exactly 25 bytes, no zero
  history_writer h;
  h.num(3);  // slots: two pieces and the end record
  h.num(0), h.num(10), h.byte(0);
  h.num(1), h.num(63002), h.byte(2);
  h.num(0), h.num(63000), h.byte(0);
  h.num(4);  // the turn

  {
    namespace move = records::move;
    record_builder r(move::layout);
    r.set(move::lowest_hidden, 0).set(move::piece_count, 2).set(move::step_count, 2).set(move::origin, 10);
    r.set(move::piece, 0, 0).set(move::piece_class, 0, 0).set(move::piece_symbol, 0, 3);
    r.set(move::piece, 1, 1).set(move::piece_class, 1, 1).set(move::piece_symbol, 1, 4);
    r.set(move::step, 0, 11).set(move::step, 1, 12);
    h.record(code_move, r);
  }
  {
    namespace combat = records::combat;
    record_builder r(combat::layout);
    r.set(combat::attacker_count, 1).set(combat::defender_count, 1);
    r.set(combat::attacker, 0, 0).set(combat::attacker_class, 0, 0).set(combat::attacker_symbol, 0, 3);
    r.set(combat::attacker_cell, 0, 12);
    r.set(combat::defender, 0, 1).set(combat::defender_class, 0, 1).set(combat::defender_symbol, 0, 4);
    r.set(combat::defender_cell, 0, 13);
    h.record(code_combat, r);
  }
  const record_layout& added = records::piece_added::layout;
  record_builder removed_old = piece_record(added, added_fields, {0, 0, 0, 3, 12, 0, 0}, thorn_name, "Foot");
  h.record(2, removed_old);
  record_builder from_pool = piece_record(added, added_fields, {1, 1, 1, 4, 14, 1, 0}, long_name, thorn_name);
  h.record(code_piece_added, from_pool);
  {
    namespace change = records::class_change;
    record_builder r(change::layout);
    r.set(change::hidden, 0).set(change::piece, 0).set(change::old_class, 0).set(change::old_symbol, 3);
    r.set(change::new_class, 1).set(change::new_symbol, 4).set(change::location, 12);
    r.set_name(change::piece_name, "A").set_name(change::old_class_name, long_name).set_name(change::new_class_name, "");
    h.record(code_class_change, r);
  }
  {
    namespace value = records::value_change;
    const std::uint8_t minus_two[4] = {0xFF, 0xFF, 0xFF, 0xFE}, marks[4] = {0xFD, 0xFE, 0xFD, 0xFE};
    record_builder r(value::layout);
    r.set(value::hidden, 0).set(value::scope, 'U').set(value::slot, 2);
    r.set_word(value::before, minus_two).set(value::kind_before, 1).set_word(value::after, marks).set(value::kind_after, 2);
    r.set(value::index, 1);
    h.record(code_value_change, r);
  }
  {
    namespace dice = records::die_roll;
    record_builder r(dice::layout);
    r.set(dice::dice, 2).set(dice::sides, 6).set(dice::result, 0, 3).set(dice::result, 1, 6).set(dice::comment_flag, 1);
    h.record(code_die_roll, r);
  }
  {
    namespace comment = records::comment;
    record_builder r(comment::layout);
    r.set(comment::author, 255).set(comment::kind, 1).set_text(comment::text, "a\xFE\xFD\xFEz");
    h.record(code_comment, r);
  }
  {
    record_builder r(records::combats_begin::layout);
    r.set(records::combats_begin::combats, 2);
    h.record(8, r);
  }
  h.record(9, records::combats_end::layout);
  {
    namespace deleted = records::class_deleted;
    record_builder r(deleted::layout);
    r.set(deleted::deleted_class, 2).set(deleted::former_symbol, 5);
    h.record(code_class_deleted, r);
  }
  {
    namespace reveals = records::move_reveals;
    record_builder r(reveals::layout);
    r.set(reveals::revealer, 254).set(reveals::piece_count, 2);
    r.set(reveals::owner, 0, 1).set(reveals::piece, 0, 1).set(reveals::owner, 1, 255).set(reveals::piece, 1, 0);
    h.record(code_move_reveals, r);
    record_builder none(reveals::layout);
    none.set(reveals::revealer, 0).set(reveals::piece_count, 0);
    h.record(12, none);
  }
  {
    namespace hiding = records::hidden_change;
    record_builder r(hiding::layout);
    r.set(hiding::by, 255).set(hiding::piece, 1).set(hiding::before, 2).set(hiding::after, 0);
    h.record(code_hidden_change, r);
  }
  {
    const std::uint8_t unread[4] = {0, 1, 0, 2};
    record_builder r(records::pool_deleted::layout);
    r.set_word(records::pool_deleted::unread, unread);
    h.record(14, r);
  }
  {
    namespace added_deck = records::deck_added;
    record_builder r = deck_record(added_deck::layout, 255, 2, added_deck::kind);
    r.set(added_deck::card_count, 10).set(added_deck::visibility, 3);
    h.record(code_deck, r);
    record_builder shuffled = deck_record(records::deck_shuffled::layout, 0, 2, records::deck_shuffled::kind);
    h.record(code_deck, shuffled);
    namespace sorted = records::deck_sorted;
    record_builder s = deck_record(sorted::layout, 0, 2, sorted::kind);
    s.set(sorted::sorted_count, 4).set(sorted::total, 10).set(sorted::placement, 1);
    h.record(code_deck, s);
    namespace dealt = records::cards_dealt;
    record_builder d = deck_record(dealt::layout, 0, 2, dealt::kind);
    d.set(dealt::dealt_count, 6).set(dealt::all_dealt, 0).set(dealt::hand_count, 2);
    h.record(code_deck, d);
    namespace played = records::deck_card_played;
    record_builder p = deck_record(played::layout, 0, 2, played::kind);
    p.set(played::card, 7).set(played::cell, 20).set(played::face, 1);
    h.record(code_deck, p);
  }
  {
    namespace moved = records::hand_card_move;
    const int moves[4][4] = {{moved::taken_from_deck, 'R', 2, 2},
                             {moved::returned_to_deck, 0, 0, 2},
                             {moved::given_to_hand, 1, 0, 4},
                             {moved::taken_from_hand, 2, 2, 4}};
    for (const auto& m : moves) {
      record_builder r = hand_record(moved::layout, 1, 3, m[0]);
      r.set(moved::card, 7).set(moved::position, m[1]).set(moved::hidden, m[2]).set(moved::other, m[3]);
      h.record(code_hand, r);
    }
    record_builder added_hand = hand_record(records::hand_added::layout, 1, 3, records::hand_added::kind);
    added_hand.set(records::hand_added::owner, 201);
    h.record(code_hand, added_hand);
    namespace played = records::hand_card_played;
    record_builder p = hand_record(played::layout, 1, 3, played::kind);
    p.set(played::card, 7).set(played::cell, 21).set(played::face, 0);
    h.record(code_hand, p);
  }
  {
    namespace removed = records::board_card_removed;
    record_builder to_deck = board_card_record(removed::layout, 0, 7, removed::to_deck);
    to_deck.set(removed::cell, 21).set(removed::hidden, 2).set(removed::pool, 2);
    h.record(code_board_card, to_deck);
    record_builder to_hand = board_card_record(removed::layout, 0, 7, removed::to_hand);
    to_hand.set(removed::cell, 21).set(removed::hidden, 0).set(removed::pool, 3);
    h.record(code_board_card, to_hand);
    namespace flipped = records::board_card_flipped;
    record_builder flip = board_card_record(flipped::layout, 0, 7, flipped::kind);
    flip.set(flipped::cell, 21).set(flipped::before, 0).set(flipped::after, 2);
    h.record(code_board_card, flip);
  }
  // The short form of the flip, here and last in the stream.
  const auto short_flip = [&h](int before, int after) {
    namespace flipped = records::board_card_flipped_short;
    record_builder r = board_card_record(flipped::layout, 0, 7, records::board_card_flipped::kind);
    r.set(flipped::before, before).set(flipped::after, after);
    h.record(code_board_card, r);
  };
  short_flip(2, 0);
  {
    record_builder r(records::order_change::layout);
    r.set(records::order_change::from, 0).set(records::order_change::to, 1);
    h.record(code_order_change, r);
  }
  const auto auto_reveal = [&h](int code, int first, int second) {
    namespace reveal = records::auto_reveal;
    record_builder r(reveal::layout);
    r.set(reveal::by, 0).set(reveal::piece_count, 2).set(reveal::hidden, 0, first).set(reveal::hidden, 1, second);
    h.record(code, r);
  };
  auto_reveal(code_los_reveal, 0, 2);
  for (const int code : {20, 21}) {
    namespace pick = records::pool_pick;
    record_builder r(pick::layout);
    r.set(pick::by, 1).set(pick::piece, 1).set(pick::hidden, 2).set(pick::random, code == 20 ? 1 : 0).set(pick::pool, 0);
    h.record(code, r);
  }
  h.record(code_game_saved, records::game_saved::layout);
  record_builder into_pool =
      piece_record(records::piece_removed::layout, removed_fields, {0, 0, 0, 3, 12, 1, 0}, "Foot", thorn_name);
  h.record(code_piece_removed, into_pool);
  {
    namespace group = records::group_placed;
    record_builder r(group::layout);
    r.set(group::total, 2).set(group::location, 15).set(group::by, 255).set(group::entry_count, 1);
    r.set(group::entry_class, 0, 0).set(group::entry_quantity, 0, 2).set(group::first_piece, 2);
    h.record(code_group_placed, r);
  }
  for (const int p : {2, 3}) {
    record_builder r = piece_record(added, added_fields, {0, p, 0, 3, 15, 0, 0}, "", "Foot");
    h.record(code_piece_added, r);
  }
  auto_reveal(code_range_reveal, 1, 0);
  short_flip(0, 2);
  h.byte(history_end_mark);
  return h.bytes;
}

// The fixture game's history with a short game's play behind it, written by the
// recorders: moves, a placing, a group, a flip, a value change, an order change, a
// removal into a pool and a comment.
std::string played_history() {
  auto move = [](int piece, std::initializer_list<int> cells) {
    moving_pieces[1] = piece;
    moving_pieces[2] = -1;
    std::size_t k = 1;
    for (int c : cells) move_path[k++] = c;
    move_path[k] = location_end;
    record_move(0);
    piece_array[static_cast<std::size_t>(piece)].location = *(cells.end() - 1);
  };
  auto place = [](int class_index, int cell) {
    const int p = add_piece();
    piece_array[static_cast<std::size_t>(p)].class_index = class_index;
    piece_array[static_cast<std::size_t>(p)].location = cell;
    record_piece_added(p, class_index, 0, 0, cell);
    return p;
  };
  move(0, {20, 21, 22});
  place(1, 30);
  placement_list = {{2, 0, 0}, {-1, -1, 0}};
  const int first = add_piece();
  record_group_placement(31, first);
  placement_list.clear();
  piece_array[static_cast<std::size_t>(first)].class_index = 0;
  piece_array[static_cast<std::size_t>(first)].location = 31;
  record_piece_added(first, 0, 0, 0, 31);
  place(0, 31);
  record_class_change(2, 1, 0);
  const std::uint8_t before[4] = {0, 0, 0, 6}, after[4] = {0, 0, 0, 9};
  record_value_change('C', 0, before, 1, after, 1, 1);
  move_piece_in_array(1, 0, true);
  record_piece_removed(3, piece_array[3].location, 1, 0);
  record_comment(1, "The ford is held");
  move(1, {40});
  moving_pieces[1] = -1;
  move_path[1] = location_end;
  return std::string(history_buffer.begin(), history_buffer.end());
}

// An .SDX seed: the text, then the terrain and unit counts the fuzz target reads it with.
std::string sdx_seed(const std::string& text, int terrain_count, int unit_count) {
  return text + static_cast<char>(terrain_count) + static_cast<char>(unit_count);
}

// A base-map list of overlays with short and longest names, placements of 0, of the
// largest stored value and between.
std::string base_map_list_seed(std::size_t count) {
  std::vector<base_maps_struct> list(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string name = i % 3 == 2 ? std::string(max_base_map_name, 'N') : "OVERLAY" + std::to_string(i) + ".BMP";
    name.copy(list[i].name, name.size());
    for (int z = 0; z < 3; ++z) {
      list[i].x[z] = static_cast<float>(i * 40 * (z + 1));
      list[i].y[z] = i % 4 == 3 ? 3.9e9f : static_cast<float>(i * 25 * (z + 1));
    }
  }
  return base_map_list_bytes(list);
}

// A version-201 copy of a current game: its replay length in two base-250 digits, the
// file ended where the blocks of later versions begin (the largest cut at a block end
// that reads whole as version 201). Empty when the history is not found in the bytes.
std::string as_version_201(const std::string& bytes, const std::vector<std::uint8_t>& history) {
  const std::string stream(history.begin(), history.end());
  const std::size_t at = bytes.find(stream);
  if (stream.empty() || at == std::string::npos || at < 4 || stream.size() >= 250 * 250) return {};
  std::string old = bytes.substr(0, at - 4);
  old += static_cast<char>(stream.size() / 250);
  old += static_cast<char>(stream.size() % 250);
  old += bytes.substr(at);
  old[1] = 2;
  old[2] = 1;
  for (std::size_t n = old.size(); n > 0; --n) {
    if (static_cast<unsigned char>(old[n - 1]) != 254) continue;
    saved_game_contents game;
    std::vector<game_read_report> reports;
    if (decode_game_file(std::string_view(old).substr(0, n), drawn_terrain_count, game, reports) == game_read_outcome::read &&
        game.blocks_read >= block_turn_names)
      return old.substr(0, n);
  }
  return {};
}

// The card classes of the install targets' card-set slots, a card of each on the board,
// face up, and the back's card face down; the sets are those of the game's base name. Each
// slot's cards lie down a column from the game's view corner, the first slot's in its column.
void add_cards_of_every_slot() {
  const int corner = std::clamp(view_origin_hex, 0, std::max(hex_count - 1, 0));
  for (int slot = 0; slot < fuzz_card_sets; ++slot)
    for (int symbol = 0; symbol <= fuzz_card_types; ++symbol) {
      const int c = add_class();
      const int p = add_piece();
      if (c < 0 || p < 0) return;
      class_struct& k = class_array[static_cast<std::size_t>(c)];
      std::snprintf(k.name, sizeof k.name, "Card %d-%d", slot + 1, symbol);
      k.symbol = symbol;
      k.hidden_symbol = no_hidden_symbol;
      k.owner = owner_all_players;
      std::memset(k.value_kinds, 0, sizeof k.value_kinds);
      k.value_kinds[0] = card_value_kind;
      k.value_kinds[1] = static_cast<std::uint8_t>(slot);
      piece_struct& card = piece_array[static_cast<std::size_t>(p)];
      std::memcpy(card.name, k.name, sizeof card.name);
      card.class_index = c;
      std::memset(card.values, 0, sizeof card.values);
      std::memset(card.value_kinds, 0, sizeof card.value_kinds);
      card.value_kinds[0] = card_value_kind;
      card.value_kinds[1] = owner_all_players;
      card.hidden = symbol == 0 ? 1 : 0;
      card.location = std::min(corner + slot + symbol * map_columns, hex_count - 1);
      card.flags = 0;
    }
  card_set_path = WFilePath("FUZZ");
}

// The boards and games of the install targets, made on the fixed sets the targets read
// them against: the drawn board and game of each set, a board whose hexside and hexline
// lists are out of order and whose hexlines stand at the old angles, and a game old
// enough to have its unit symbols renumbered by the set's .SDX.
void add_install_seeds(std::vector<fuzz_seed>& seeds) {
  for (const std::string world : {fuzz_hex_world, fuzz_square_world}) {
    drawn_map_options options;
    options.compressed_hexes = world == fuzz_hex_world;
    loaded_symbol_set = make_drawn_symbol_set(options);
    symbol_set_path = WFilePath::from_native(world + ".SET");
    make_drawn_test_board(options);
    seeds.push_back({"board_install", "seed-" + world, board_file_bytes(current_board())});

    map_file_path = WFilePath::from_native(world + ".MAP");
    map_version = map_version_read;
    test_game_options game;
    game.hex_count = hex_count;
    game.terrain_count = drawn_terrain_count;
    game.unit_symbol_count = drawn_unit_count;
    make_test_game(game);
    const std::string game_bytes = game_file_bytes(current_game());
    seeds.push_back({"game_install", "seed-" + world, game_bytes});
    if (!options.compressed_hexes) continue;
    add_cards_of_every_slot();
    seeds.push_back({"game_install", "seed-cards", game_file_bytes(current_game())});
    make_test_game(game);

    const std::string old = as_version_201(game_bytes, history_buffer);
    if (!old.empty()) seeds.push_back({"game_install", "seed-version-201", old});
    // The lists backwards (their end records last) and a hexline at an old angle.
    if (hexside_array.size() > 2) std::reverse(hexside_array.begin(), hexside_array.end() - 1);
    if (hexline_array.size() > 2) std::reverse(hexline_array.begin(), hexline_array.end() - 1);
    if (hexline_array.size() > 1) hexline_array[0].directions[0] |= 0x08;
    seeds.push_back({"board_install", "seed-unsorted-old-angles", board_file_bytes(current_board())});
    seeds.push_back({"history_play", "seed-played", played_history()});
  }
  free_symbol_data();
}

// The three settings files as their writers make them: five recent games (one of the
// longest entry, one of letters beyond ASCII), five default folders (empty ones and one of
// the longest), and the preferences as a first start writes them and at the edges of
// their encodings (a number of 63,999, a negative one, a pool flag written from 5).
void add_settings_seeds(std::vector<fuzz_seed>& seeds) {
  seeds.push_back({"recent_games", "seed-five",
                   recent_games_bytes({"/home/player/games/ARDENNES.OPS", "../Game Sets/Kursk 1943/KURSK.OPS",
                                       std::string(longest_recent_game, 'g'), "/srv/p\xC3\xA9riph\xC3\xA9rie/TURN 12.OPS",
                                       "C:\\GAMES\\VXO\\SAVE1.OPS"})});
  seeds.push_back({"recent_games", "seed-one", recent_games_bytes({"/tmp/ONE.OPS"})});

  seeds.push_back({"default_folders", "seed-five",
                   default_folders_bytes({"/home/player/Pictures/", "", "../Game Sets/",
                                          std::string(longest_folder - 1, 'f') + "/", ""})});
  seeds.push_back({"default_folders", "seed-empty", default_folders_bytes({})});

  preference_values first_start;
  const std::int32_t print_settings[5] = {300, 10, 10, 7, 2};
  std::copy(std::begin(print_settings), std::end(print_settings), first_start.print_settings);
  first_start.pool_flags[0] = first_start.pool_flags[1] = 1;
  first_start.sort_classes_alphabetically = 1;
  first_start.roll_dice_automatically = 2;
  first_start.form_back_color = WColor(76, 181, 232);
  first_start.show_new_game_help = 1;
  const std::int32_t window[4] = {330, 320, 620, 440};
  std::copy(std::begin(window), std::end(window), first_start.window);
  first_start.info_box_sizes[0] = first_start.info_box_sizes[1] = -1;
  first_start.auto_load_last_game = 1;
  seeds.push_back({"preferences", "seed-first-start", preferences_bytes(first_start)});

  preference_values edges = first_start;
  edges.print_settings[0] = 63'999;
  edges.print_settings[1] = 50;
  edges.pool_flags[2] = 5;
  edges.right_button_mode = 6;
  edges.form_back_color = WColor(255, 0, 253);
  edges.window[0] = -8;
  edges.window[2] = 2560;
  edges.default_comment_to_text = edges.resizable_forms = 1;
  edges.autosave_minutes = 255;
  edges.info_box_sizes[0] = 180;
  edges.info_box_sizes[1] = 250;
  seeds.push_back({"preferences", "seed-edges", preferences_bytes(edges)});
}

// Info-page indexes as the page windows write them: two records, one at left 59 (the record
// mark) before slot 0's, and one whose name is full length.
void add_info_page_seeds(std::vector<fuzz_seed>& seeds) {
  info_page_record early{3, WString("Orders"), 59, 59, 300, 200};
  info_page_record first{0, WString("Rules;0"), 10, 10, 150, 150};
  info_page_record longest{9, WString(std::string(30, 'n')), 62'499, 0, 50, 50};
  seeds.push_back({"info_page_index", "seed-two",
                   encode_info_page_record(early) + encode_info_page_record(first)});
  seeds.push_back({"info_page_index", "seed-longest-name", encode_info_page_record(longest)});
}

// Class text files: a head of three bytes (layout and delimiter, unit symbols, players and
// facing sets; see fuzz_class_text), then lines of each kind of value, line ends of either
// kind and empty lines between them.
void add_class_text_seeds(std::vector<fuzz_seed>& seeds) {
  const std::string limits = "\x08\x23";
  seeds.push_back({"class_text", "seed-comma",
                   "X" + limits + "Rifle Company,12,1,4,2,Inf,3,1,0,0,0,0,0,0,0,0,0,0,200,30000,0\r\n\r\n"
                                  "A name longer than twenty-five,7,1,-12,2,Armour,3,0,7,9,1,99999,0,0,0,0,0,0,1,3,2\n"});
  std::string fixed = std::string("Tank") + std::string(21, ' ') + "    3" + "1   12" + "2Inf  " + "31    ";
  for (int slot = 3; slot < 8; ++slot) fixed += "0     ";
  fixed += "  200" + std::string("30000") + "  1";
  seeds.push_back({"class_text", "seed-fixed", "\x01" + limits + fixed + "\n" + fixed + "\r\n"});
}

// Version-1 files from the tests' byte writers: a game with every section and a history of
// every record kind, a board with every list and its tail, and a symbol set whose .SET and
// .TER lengths lead its bytes.
void add_v1_seeds(std::vector<fuzz_seed>& seeds) {
  v1_game_fixture game;
  game.classes = {{1, "Infantry", {4, 3, 2, 1, 0, 0}, 0}, {251, "Free", {}, 200}, {2, "Armour", {6, 5, 4, 0, 0, 0}, 1}};
  game.piece_value_names[0] = "FACING";
  game.pieces = {{1, 0, {1, 5, 0, 0, 0, 0}, 0, 0, 3, 0}, {11, 2, {7, 0, 0, 0, 0, 0}, 2, 9, 4, 4}, {10000, 0, {}, 0, 0, 0, 0}};
  game.players = {"Blue", "Red"};
  game.history = v1_hnum(3) + v1_hnum(0) + v1_hnum(4) + v1_hnum(2) + std::string(1, '\x00') + v1_hnum(0) + '\x10' + v1_hnum(3) +
                 '\x14' + "\x0a\x0b\x0c\x0d\x0e\x0f" + '\x10' + v1_hnum(2) + std::string(1, '\x01') + v1_hnum(0) + '\x08' +
                 v1_hnum(1) + '\x12' + std::string(1, '\x01') + v1_hnum(0) + '\x08' + v1_hnum(1) + '\x01' + v1_hnum(1) +
                 '\x08' + v1_hnum(0) + '\x12' + std::string(1, '\x02') + v1_hnum(1) + std::string(1, '\x03') + v1_hnum(1) +
                 v1_hnum(5) + v1_hnum(2) + std::string(1, '\x04') + v1_hnum(0) + v1_hnum(2) + std::string(1, '\x05') +
                 v1_hnum(0) + '\x16' + v1_hnum(3) + v1_hnum(4) + std::string(1, '\x06') + "\x17\x28" + '\x07' + "Dawn" +
                 '\x09' + v1_hnum(1) + '\x10' + v1_hnum(4) + '\x14' + v1_hnum(6) + '\x08';
  game.pools = {"Reserve", "Second"};
  game.pool_pieces = {1, 0, 2, 3, 251, 1};
  game.stacks = {{3, 200, 200}, {4, 0, 1}};
  seeds.push_back({"v1_game", "seed-every-section", game.bytes()});

  v1_board_fixture board;
  board.cells.assign(12, {1, 0, 0});
  board.cells[5] = {2, 3, 0x83};
  board.places = {{5, 1, "BRIDGE"}, {6, 0, "Millbrook"}};
  board.sides = {{5, 29}};
  board.line_types = {{40, {1, 2, 3}, "Road"}, {70, {1, 1, 2}, "Rail"}};
  board.extras = {{{{5, 2}}, {}, {{6, 1}}, {}, {{5, 3}}}};
  board.sections = {{{'A', 'B'}, 0, 2, 0, 3}, {{'C', 'D'}, 2, 2, 0, 3}};
  board.lines = {{6, 1, 0xFC}};
  board.tail = {5, 62, 1, 3};
  seeds.push_back({"v1_board", "seed-every-list", board.bytes() + '\x04'});

  v1_set_fixture set;
  set.units.push_back(v1_set_fixture::unit{"Cavalry", {{{2, 2}, {3, 3}, {4, 4}}}});
  const std::string set_file = set.set_bytes(), terrain = set.terrain_bytes();
  std::string lengths;
  for (std::size_t length : {set_file.size(), terrain.size()}) {
    lengths += static_cast<char>(length / 256);
    lengths += static_cast<char>(length % 256);
  }
  seeds.push_back({"v1_symbol_set", "seed-two-terrains-two-units", lengths + set_file + terrain + set.unit_bytes()});
}

}  // namespace

std::vector<fuzz_seed> make_fuzz_seeds() {
  std::vector<fuzz_seed> seeds;
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    symbol_fixture_options options;
    options.mask_encoding = encoding;
    options.write_strips = false;
    if (auto bytes = encode_symbol_set_file(make_fixture_symbol_set(options), encoding, 1))
      seeds.push_back({"symbol_set", "seed-" + std::to_string(encoding), *bytes});
  }

  symbol_set_path = WFilePath("TESTSYM.SET");
  make_test_board();
  seeds.push_back({"board_file", "seed-12x10", board_file_bytes(current_board())});

  map_file_path = WFilePath("TESTMAP.MAP");
  make_test_game();
  seeds.push_back({"saved_game", "seed-small", game_file_bytes(current_game())});
  seeds.push_back({"other_game", "seed-small", game_file_bytes(current_game())});

  seeds.push_back({"history", "seed-fixture-game", std::string(history_buffer.begin(), history_buffer.end())});
  seeds.push_back({"history", "seed-every-code", history_of_every_code()});
  seeds.push_back({"history", "seed-no-header", std::string(1, '\xFE')});
  seeds.push_back({"history_play", "seed-every-code", history_of_every_code()});

  // Terrain lines first (skipped), then a unit order; line ends of either kind, a line
  // longer than a read piece, a sign and white space before a number.
  seeds.push_back({"sdx", "seed-order", sdx_seed("1\r\n2\r\n3\r\n4\r\n2\r\n5\r\n1\r\n3\r\n", 3, 5)});
  seeds.push_back({"sdx", "seed-mixed-lines", sdx_seed("7\n  +2\n00000000000000000000003\n\t1\r\n-4\n4\n", 1, 4)});
  seeds.push_back({"sdx", "seed-no-terrain", sdx_seed("3\n1\n2\n", 0, 3)});

  // A card set of each mark with an .SDX that orders it, and one whose .SDX repeats a place.
  for (int encoding : {mask_numbers_in_bytes, mask_numbers_in_numbers}) {
    symbol_fixture_options options;
    options.terrain_count = 2;
    options.unit_count = 4;
    options.mask_count = 1;
    options.mask_encoding = encoding;
    if (auto bytes = encode_symbol_set_file(make_fixture_symbol_set(options), encoding, 1)) {
      const std::string head{static_cast<char>(bytes->size() / 256), static_cast<char>(bytes->size() % 256)};
      seeds.push_back({"card_set", "seed-" + std::to_string(encoding), head + *bytes + "1\r\n2\r\n3\r\n1\r\n4\r\n2\r\n"});
      seeds.push_back({"card_set", "seed-repeat-" + std::to_string(encoding), head + *bytes + "1\n2\n2\n2\n3\n4\n"});
    }
  }

  seeds.push_back({"base_map_list", "seed-one", base_map_list_seed(1)});
  seeds.push_back({"base_map_list", "seed-eight", base_map_list_seed(8)});
  add_settings_seeds(seeds);
  add_info_page_seeds(seeds);
  add_class_text_seeds(seeds);
  add_v1_seeds(seeds);

  add_install_seeds(seeds);

  free_game_data();
  free_board_data();
  return seeds;
}
