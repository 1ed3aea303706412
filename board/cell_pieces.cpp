#include "board/cell_pieces.h"

void draw_hex_pieces(std::int32_t, int, int, WCanvas&) {}
