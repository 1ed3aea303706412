#pragma once
// The demo game's board "DEMO": 30 by 20 hexes on two map sheets (West and East). A
// river runs from the north edge to the south edge between the sheets; one road bridges
// it at Caston and a track fords it further south. Woods, two hill masses with their
// elevations, a lake, a marsh, towns with their names (three of them objectives), and
// the title in the south-east corner, an overlay of the base-map list.

#include <cstdint>

#include "platform/wbitmap.h"

inline constexpr int demo_columns = 30;
inline constexpr int demo_rows = 20;

// The overlay's name in the base-map list; its bitmaps are "DEMOTITL-L1.BMP" to "-L3".
inline constexpr const char* demo_title_name = "DEMOTITL.BMP";

inline constexpr std::int32_t demo_cell(int column, int row) { return row * demo_columns + column; }

// Whether a cell lies west of the river.
bool demo_west_of_river(int column, int row);

// Replaces the board in memory with the demo board. The demo symbol set must be the
// loaded set: the cell sizes follow it.
void make_demo_board();

// The title overlay at a zoom level (0 farthest), as large as the cells it covers: a
// framed cartouche of this colour on the board's background (make_demo_board first).
inline constexpr WColor demo_title_color{238, 228, 192};
WBitmap draw_demo_title(int zoom);
