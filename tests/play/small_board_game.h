#pragma once
// A small game on a 10 by 10 square board of two labelled map sections, for the tests of
// finding, cycling and the stacking order. Red is logged on; Blue hides his pieces.
//   North: columns 0-4, labels "C04" (column letters from A, rows from 01);
//   South: columns 5-9, labels "0302" (row then column, numbers from 01).
// Pieces, in array order: Alpha (Red Infantry, cell 12), a nameless Red Infantry (cell 3),
// Spy (Blue Armour, information hidden, cell 7), Ghost (Blue Armour, fully hidden, cell 7),
// Reserve (Red Infantry in pool 0), Bravo (Red Infantry, cell 12, moved), Charlie (Red
// Infantry, cell 12, attacked), Delta (Blue Armour, cell 12), Echo (Red Infantry, cell 12).

#include <cstdio>

#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "history/history_services.h"
#include "play/play_state.h"
#include "tests/support/board_fixture.h"
#include "tests/support/test_records.h"

namespace small_board {

inline constexpr int alpha = 0, nameless = 1, spy = 2, ghost = 3, reserve = 4, bravo = 5, charlie = 6, delta = 7,
                     echo = 8;
inline constexpr int infantry = 0, armour = 1;

inline piece_struct piece(const char* name, int class_index, std::int32_t location, std::uint8_t flags = 0,
                          std::uint8_t hidden = not_hidden) {
  piece_struct p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.class_index = class_index;
  p.location = location;
  p.flags = flags;
  p.hidden = hidden;
  p.value_kinds[0] = value_kind_number;
  p.values[0][3] = 3;
  return p;
}

inline placename_struct place(const char* name, std::int32_t cell) {
  placename_struct p{};
  p.cell = cell;
  std::snprintf(p.name, sizeof p.name, "%s", name);
  return p;
}

inline void make_game() {
  reset_game_data();
  reset_board_data();
  reset_player_data();
  reset_history_state();
  reset_play_state();
  make_blank_board(10, 10, grid_squares);
  map_section_array = {test_section(0, 0, 4, 9, "North", 0x01 | 0x02 | 0x08 | 0x10 | 0x20, 0, 1, 1),
                       test_section(5, 0, 9, 9, "South", 0x01 | 0x04 | 0x08 | 0x10 | 0x20, 0, 1, 2),
                       map_section_struct{}};
  map_section_array[1].column_base = 1;
  board_has_sections = 1;
  placename_array = {place("Ford", 40), place("Abbey", 5), place("Ford", 55), place("", 63000)};

  player_array.clear();
  for (auto [name, flags] : {std::pair{"Red", std::uint8_t{0}}, std::pair{"Blue", player_uses_hidden},
                             std::pair{"", std::uint8_t{0}}}) {
    player_struct p{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.flags = flags;
    p.default_stack_symbol = no_default_stack_symbol;
    player_array.push_back(p);
  }
  current_player = 0;
  class_array.clear();
  for (auto [name, owner] : {std::pair{"Infantry", std::uint8_t{0}}, std::pair{"Armour", std::uint8_t{1}}}) {
    class_array.push_back(test_class(name, 1, owner));
  }
  end_class_array();

  piece_array = {piece("Alpha", infantry, 12),
                 piece("", infantry, 3),
                 piece("Spy", armour, 7, 0, 1),
                 piece("Ghost", armour, 7, 0, 2),
                 piece("Reserve", infantry, 0, flag_in_pool),
                 piece("Bravo", infantry, 12, flag_moved),
                 piece("Charlie", infantry, 12, flag_attacked),
                 piece("Delta", armour, 12),
                 piece("Echo", infantry, 12),
                 piece("", 0, location_end)};
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  hex_piece_counts[12] = 5;
  hex_piece_counts[3] = 1;
  hex_piece_counts[7] = 2;
  pool_array.clear();
  pool_struct pool{};
  std::snprintf(pool.name, sizeof pool.name, "Red Reserve");
  pool.piece_count = 1;
  pool.owner = owner_all_players;
  pool_array.push_back(pool);
  end_pool_array();
  start_history();
  game_changed = 0;
}

}  // namespace small_board
