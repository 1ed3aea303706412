#include "board/board_state.h"

std::uint8_t zoom_level = 0;
std::int32_t view_origin_hex = 0;
std::uint8_t scroll_jump_by_zoom[3] = {10, 6, 2};
std::int32_t max_symbols_in_hex = 1;
std::vector<stack_def_struct> stack_def_array;
std::array<drawn_piece_entry, drawn_pieces_limit> drawn_pieces = {{{-1, 0, 0, 0}}};
std::array<std::int32_t, listed_pieces_limit> listed_pieces = {-1};

