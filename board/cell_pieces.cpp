#include "board/cell_pieces.h"

WRect symbol_draw_rect;

void draw_hex_pieces(std::int32_t, int, int, WCanvas&) {}
