#pragma once
// The pieces that lie on one cell: which ones the logged-on player sees and in which
// order, where each symbol goes in the cell, when a stack symbol stands for several,
// and the dots, facing marks and cards drawn with them.

#include <cstdint>

#include "platform/wevents.h"

class WCanvas;

// Where the unit symbol placed last was put (left, top, width, height); its status dots
// and selection marks are drawn inside it.
extern WRect symbol_draw_rect;

// Draws the cell's pieces with the cell's top-left corner at (x, y).
void draw_hex_pieces(std::int32_t hex, int x, int y, WCanvas& canvas);
