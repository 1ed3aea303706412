#pragma once
// The board view's program-wide values, and the drawing operations the rest of the
// program calls.

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int drawn_pieces_limit = 100;
inline constexpr int listed_pieces_limit = 1000;

// One stack definition; a stack symbol of 30000 ends the table.
struct stack_def_struct {
  std::int32_t stack_symbol;
  std::int32_t required_class;      // 30000 none
  std::uint8_t minimum_by_zoom[3];  // 2 to 6
  std::int32_t owner;               // 200 all players
};

// One piece of the cell drawn last: index (-1 ends), symbol shown, slot, visibility.
struct drawn_piece_entry {
  std::int32_t piece, symbol, slot, visibility;
};

extern std::uint8_t zoom_level;        // 0 farthest to 2 nearest
extern std::int32_t view_origin_hex;
extern std::uint8_t scroll_jump_by_zoom[3];
extern std::int32_t max_symbols_in_hex;
extern std::vector<stack_def_struct> stack_def_array;
extern std::array<drawn_piece_entry, drawn_pieces_limit> drawn_pieces;
// The pieces listed in the piece information box, ended by -1 when there is room.
extern std::array<std::int32_t, listed_pieces_limit> listed_pieces;

// Redraws the whole board view (board/board_render.cpp; the view buffers and the
// region redraws are in board/board_render.h).
void draw_board_view();
