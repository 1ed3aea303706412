#pragma once
// Auto-reveal: hidden pieces found by the enemy's pieces near them, by each player's reveal
// range or by line of sight, on command or at each step of a move. The operations the rest
// of the program calls are in players/players_services.h; these are the decisions beneath
// them, open to tests.

#include <cstdint>

// 0 when the target cell is one of the two corners a hex grid cuts off the reveal square
// of a spotter, else 1. The target lies within the bounds. A board of squares cuts off
// nothing.
int in_reveal_square(int min_column, int max_column, int min_row, int max_row, int target_column, int target_row,
                     int spotter_column, int spotter_row);
// Whether the target cell lies within a range of the spotter cell: on the board, in its
// reveal square and not one of the square's cut-off corners (range 0: the spotter's cell
// alone).
bool in_reveal_range(std::int32_t spotter_cell, std::int32_t target_cell, int range);

// A piece on a cell of the board: not in a pool, deck or hand, and not a card.
bool board_piece(int piece);
// The owner of the piece's class; 200 (all players, who never spot and are never revealed)
// for a piece or class that names nothing.
int piece_owner(int piece);
