/*
 * Defines the game's record arrays and shared state, and rebuilds the per-cell and per-pool piece
 * counts from where the pieces lie.
 */
#include "data/game_data.h"

#include <algorithm>

#include "data/board_data.h"

std::vector<class_struct> class_array;
std::vector<piece_struct> piece_array;
std::vector<pool_struct> pool_array;
std::int32_t piece_count = 0;
std::vector<placement_entry> placement_list;
piece_struct piece_swap_slots[2] = {};
char class_value_names[8][15] = {};
char piece_value_names[8][15] = {};
std::uint8_t game_changed = 0;
std::uint8_t reserved_game_byte = 0;

void rebuild_hex_piece_counts() {
  // Each cell's count starts at zero, and a negative hex_count gives an empty table; only records
  // before piece_count are read.
  hex_piece_counts.assign(static_cast<std::size_t>(std::max(hex_count, 0)), 0);
  const int records = counted_piece_records();
  for (int p = 0; p < records; ++p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (on_a_cell(piece)) ++hex_piece_counts[static_cast<std::size_t>(piece.location)];
  }
}

void rebuild_pool_piece_counts() {
  const int pools = pool_records();
  for (int i = 0; i < pools; ++i) {
    pool_struct& pool = pool_array[static_cast<std::size_t>(i)];
    // Free slots keep pool_free so they stay free. The second pass counts only pieces in the game
    // whose pool index lies before the end record: with 3 pools, a piece at location 5 adds
    // nothing.
    if (pool.piece_count != pool_free) pool.piece_count = 0;
  }
  for_each_piece_in_game([pools](int p) {
    const piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
    if (!in_a_pool(piece) || piece.location < 0 || piece.location >= pools) return;
    pool_struct& pool = pool_array[static_cast<std::size_t>(piece.location)];
    if (pool.piece_count != pool_free) ++pool.piece_count;
  });
}
