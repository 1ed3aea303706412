#pragma once
// Facing: the facing sets of the game (which directions a class's pieces may face and
// how the facing is marked), the facing codes a piece holds, the choice of a code by a
// click on the picture of a cell, and the geometry of the mark drawn on the board.
//
// A class's facing byte is its set's index plus one (0 none); a piece's facing byte is
// one of the codes below (0 none). Codes by cell kind: squares 1-4 sides N E S W, 5-8
// corners NE SE SW NW; flat-topped hexes 10-15 sides N NE SE S SW NW, 20-25 vertices NE
// E SE SW W NW; pointed-top hexes 30-35 sides NE E SE SW W NW, 40-45 vertices N NE SE S
// SW NW. Any other value counts as none.

#include <array>
#include <cstdint>

#include "data/facing_sets.h"
#include "platform/wgraphics.h"
#include "platform/wstring.h"

class WCanvas;

inline constexpr int max_facing_set_count = 250;  // sets the editor may add

// Set directions and display styles.
inline constexpr std::uint8_t facing_sides = 1, facing_vertices = 2, facing_both = 3;
inline constexpr std::uint8_t mark_none = 0, mark_piece_edge = 1, mark_offset_arrow = 2, mark_overlay_arrow = 3,
                              mark_hex_edge = 4;
inline constexpr int max_mark_size = 40;

// ---- the sets ----------------------------------------------------------------------

// The sets before the end record (a direction of 0) or the array's end.
int facing_set_count();
// The set a class's facing byte names; null for none, for a class outside the array, and
// for a byte that names no set of the array (a damaged or foreign file).
const facing_set_struct* facing_set_of_class(std::int32_t class_index);
// Appends a set (direction 1, the end record behind it) and returns its index; -1 after
// the "Limit Reached Error" box at 250 sets, or the "Memory Allocation Error" box, the
// sets left as they were.
int add_facing_set();
// The first of the first 250 sets whose name equals the text exactly (case counts, at
// most 25 characters compared); -1 for none.
int find_facing_set(const WString& name);
WString facing_set_name(const facing_set_struct& set);

// The 17 colour names of the editor's lists, and their palette indexes.
inline constexpr int facing_colour_count = 17;
extern const std::array<const char*, facing_colour_count> facing_colour_names;
int colour_number_to_palette_index(int position);       // 0 for a position outside the table
int palette_index_to_colour_number(int palette_index);  // 0 ("Black") for an index not in it

// ---- the codes ---------------------------------------------------------------------

enum class compass { none, N, NE, E, SE, S, SW, W, NW };
compass facing_compass(int code);
// The "Current Facing" label of a code ("None" for none or an unknown value).
const char* facing_label(int code);
// The label the cell picture shows for a code, and where (picture pixels); none for 0.
struct facing_picture_label {
  int code;
  const char* text;
  WPoint at;
};
const facing_picture_label* picture_label_of(int code);
// The labels the picture shows for a grid and a set direction: "NONE" first, then the
// sides (direction 1 or 3), then the vertices (2 or 3) of the grid's cell kind. The
// count is written to `count`.
const facing_picture_label* const* picture_labels(int grid, int direction, int& count);

// The code a click at (x, y) on the 200 by 200 picture chooses: none in the centre box,
// else by the click's angle from the centre. direction 0 chooses nothing (-1).
int facing_choice_at(int grid, int direction, int x, int y);
// The same by an angle in degrees, counted counter-clockwise from east, -180 to 180.
int facing_choice_by_angle(int grid, int direction, double degrees);

// ---- the mark ----------------------------------------------------------------------

// A mark's polygon: up to six corner points.
struct facing_mark_shape {
  std::array<WPoint, 6> points{};
  int count = 0;
  friend bool operator==(const facing_mark_shape&, const facing_mark_shape&) = default;
};
// The mark of a facing code in a display style, of size c: `symbol` is the rectangle of
// the piece's symbol (piece edge and the arrows), `cell` the cell's top-left corner and h
// its size (hex edge). Empty for style 0 or above 4, size 0, or a code without a
// direction.
facing_mark_shape facing_mark(int style, int code, int c, const WRect& symbol, WPoint cell, int h);
// The bar of the piece-edge style on the side of direction d (N, E, S, W) or the corner
// bracket of a diagonal d, for an anchor and a size.
facing_mark_shape edge_mark(compass d, WPoint anchor, int c);
// The edge triangle of the hex-edge style: its tip on the anchor, pointing in direction d.
facing_mark_shape edge_triangle(int code, compass d, WPoint anchor, int c);

// Fills the shape in the palette colour `fill` and outlines it one pixel wide in `outline`.
void draw_mark_shape(const facing_mark_shape& shape, int fill, int outline, WCanvas& canvas);
// The same pixels through a stamp of the shape made once and copied like a symbol: the
// board's way, as it draws thousands of marks at each redraw.
void stamp_mark_shape(const facing_mark_shape& shape, int fill, int outline, WCanvas& canvas);

// Draws the facing mark of a piece whose symbol was drawn in the slot of the cell at
// (x, y), on the canvas the board is drawn on.
void draw_facing_mark(int piece, int x, int y, int class_index, int slot, WCanvas& canvas);
