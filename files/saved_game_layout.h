#pragma once
// What the saved game's reader and writer share about the file's layout beyond
// files/saved_game.h: markers, the smallest size of each counted record, and the
// line-of-sight values a terrain symbol has when the file gives none.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "data/game_data.h"
#include "data/line_of_sight.h"

namespace saved_game_layout {

// Written for a cell or a range of -1 ("none"), which word bytes could hold but the
// program's files never did; any value from 60,000 up reads back as -1.
inline constexpr std::int32_t none_written_as = 63001;
inline constexpr std::int32_t none_read_from = 60000;

inline constexpr std::uint8_t owner_byte_limit = owner_no_players;  // a pool owner byte above it reads as 200

// The smallest number of bytes one record of a counted block takes (every text down to
// its zero byte): a count that promises more records than the bytes left can hold is
// refused before anything is allocated.
inline constexpr std::size_t class_record_bytes = 2 + 1 + 32 + 8 + 1 + 2 + 1;
inline constexpr std::size_t piece_record_bytes = 1 + 2 + 32 + 8 + 1 + 2 + 2 + 1 + 1;
inline constexpr std::size_t player_record_bytes = 1 + 20 + 1 + 2 + 2 + 1 + 1 + 1 + 1;
inline constexpr std::size_t pool_record_bytes = 1 + 1 + 2 + 2;
inline constexpr std::size_t stack_def_record_bytes = 2 + 2 + 3 + 2;
inline constexpr std::size_t facing_set_record_bytes = 1 + 4 + 3;
inline constexpr std::size_t flip_def_record_bytes = 2 + 2;
inline constexpr std::size_t turn_name_record_bytes = 1;
inline constexpr std::size_t los_terrain_record_bytes = 5 * 2 + 3;
inline constexpr std::size_t status_dot_record_bytes = 8;

inline los_terrain_struct default_los_terrain() { return los_terrain_struct{0, 0, 0, 30, 60, {0, 0, 0}}; }

template <std::size_t N>
std::string_view field_text(const char (&field)[N], std::size_t bound) {
  return std::string_view(field, strnlen(field, std::min(bound, N)));
}

}  // namespace saved_game_layout
