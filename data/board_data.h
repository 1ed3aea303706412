#pragma once
// The board's program-wide values that the game records rely on.

#include <cstdint>
#include <vector>

extern std::int32_t map_columns;
extern std::int32_t map_rows;
extern std::int32_t hex_count;  // map_columns * map_rows; a cell index below it is on the board
// The number of board pieces on each cell (pieces outside pools whose location is the cell).
extern std::vector<std::uint8_t> hex_piece_counts;

// Lowers a cell's piece count by one, unless the cell is off the board or the count is 0.
void lower_hex_piece_count(int cell);
