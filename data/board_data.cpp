#include "data/board_data.h"

std::int32_t map_columns = 0;
std::int32_t map_rows = 0;
std::int32_t hex_count = 0;
std::vector<std::uint8_t> hex_piece_counts;

void lower_hex_piece_count(int cell) {
  if (cell < 0 || cell >= hex_count || static_cast<std::size_t>(cell) >= hex_piece_counts.size()) return;
  if (hex_piece_counts[static_cast<std::size_t>(cell)] > 0) --hex_piece_counts[static_cast<std::size_t>(cell)];
}
