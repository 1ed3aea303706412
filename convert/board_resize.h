#pragma once
// Adding rows and columns at the board's edges, or trimming them off. Everything that
// names a cell by its index follows its cell: the cells, the place names, hexsides,
// hexlines and extra terrains, the map sections, the pieces on the board, the view's
// top-left cell and each player's last viewed cell. What stood on a trimmed cell is
// dropped (a piece's slot becomes free, a view cell becomes cell 0); the line-of-sight
// spotter and target are forgotten.

#include <cstdint>

#include "platform/wstring.h"

// Rows or columns per edge: positive added, negative trimmed.
struct board_edges {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// At most this many rows or columns at one edge in one operation.
inline constexpr int max_edge_change = 50;
inline constexpr int min_board_side = 5;

enum class board_size_check { fits, too_many_cells, too_narrow, too_low, trimmed_away };

// Whether a board of the given size may take the change; the checks in the order the
// user meets them.
board_size_check check_board_size(const board_edges& edges, int columns, int rows);
// The text of the "Size Error" box of a failed check.
WString board_size_error_text(board_size_check check);

// The edge operations, each by n > 0 rows or columns, on the board as it stands.
void trim_rows_at_top(int n);
void trim_rows_at_bottom(int n);
void trim_columns_at_left(int n);
void trim_columns_at_right(int n);
void add_rows_at_top(int n);
void add_rows_at_bottom(int n);
void add_columns_at_left(int n);
void add_columns_at_right(int n);

// The trims first (top, bottom, left, right), then the additions in the same order, on a
// change check_board_size let pass.
void resize_board(const board_edges& edges);
