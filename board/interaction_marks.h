#pragma once
// The marks that show what the user has chosen so far while moving pieces, picking pieces
// for combat or checking line of sight: the moving pieces inverted, the number of every
// step of the move path, an "A" or "D" box with the count of attackers or defenders on a
// cell, the "S" and "T" of the spotter and the target, and the blocked and visible marks
// of the area check.
//
// The board drawing draws a cell's marks after its pieces whenever the interaction state
// is not normal, so the marks live in the composed image and go when their cells are redrawn
// outside that state. The area check's marks are drawn straight onto the view window
// only, and remembered: a paint of the view that copies the saved view (another window
// opened over it, such as the question after the check) draws them again, until the view
// is drawn anew (a scroll, a zoom, a redraw) or repainted on purpose.
//
// Marks are drawn at the cell's position relative to view_origin_hex: on the back map
// while a region is composed, on the view at the view's own origin.

#include <cstdint>
#include <vector>

#include "data/interaction_state.h"
#include "platform/wgraphics.h"

class WCanvas;

// The marks follow the main window's interaction state (data/interaction_state.h): while
// none is linked the state reads as normal and the board draws no marks.

// Kinds of draw_los_marker.
inline constexpr int los_mark_spotter = 1;
inline constexpr int los_mark_target = 2;
inline constexpr int los_mark_blocked = 10;  // area check: the target cannot be seen
inline constexpr int los_mark_visible = 11;  // area check: the target can be seen

// ---- decisions, open to tests ---------------------------------------------------------

// The side of a cell's marker box for a symbol size s: three quarters of a small symbol,
// else half of what exceeds 12 pixels added to 12, at most 30.
int marker_side(int s);

// What one cell carries in an interaction state.
struct cell_marks {
  bool moving_pieces = false;  // a piece of the moving-pieces list lies on it
  int last_step = -1;          // the last step of the move path on it (0 its start), -1 none
  int attackers = 0;           // listed attacking pieces on it
  int defenders = 0;           // listed defending pieces on it
  bool spotter = false, target = false;
  friend bool operator==(const cell_marks&, const cell_marks&) = default;
};
cell_marks marks_of_cell(std::int32_t hex, interaction_state_code state);

// The count written after "A" or "D": the digit 1 to 9, "*" for ten or more.
char listed_count_mark(int count);

// ---- drawing --------------------------------------------------------------------------

// All marks of one cell in the current interaction state: the moving pieces inverted,
// then the step numbers in path order (a cell passed twice shows the later number), the
// attack and defence boxes, and the spotter's and target's letters.
void draw_interaction_marks(std::int32_t hex, WCanvas& canvas);
// The cells that carry a mark in the current interaction state, in ascending order
// (none while normal): a drawing of many cells finds its marked ones among them.
std::vector<std::int32_t> marked_cells();

// The cell's marker box into hex_draw_pos: x and y of its top-left corner in entries 2
// and 3, its side in entry 4. The box is centred in the cell's symbol square.
void marker_box(std::int32_t hex);

// The mark of a step of the move path on a cell (step 0 the path's start): a filled and
// outlined box, with the number when the box is at least 12 pixels.
void draw_path_step_marker(std::int32_t hex, int step, WCanvas& canvas);
// The attack and defence marks: below a symbol size of 24 a small filled square, else a
// 24-pixel box with "A" or "D" and the count of listed pieces on the cell.
void draw_attacker_marker(std::int32_t hex, WCanvas& canvas);
void draw_defender_marker(std::int32_t hex, WCanvas& canvas);
// A line-of-sight mark (kinds above). The spotter and target marks draw on the canvas;
// the area marks draw straight onto the view window (the canvas only when there is none).
void draw_los_marker(std::int32_t hex, int kind, WCanvas& canvas);
// An area mark (los_mark_blocked or los_mark_visible) in its box, as the pen draws it; and
// the same pixels laid from a stamp made once per kind and side, which draw_los_marker
// uses: an area check lays thousands. Both leave the canvas with the mark's pen.
void stroke_area_mark(int kind, const WRect& box, WCanvas& canvas);
void stamp_area_mark(int kind, const WRect& box, WCanvas& canvas);

// The area marks drawn on the view since they were last forgotten, drawn there again.
void redraw_area_los_marks();
// The area marks are no longer drawn again: the view is drawn anew, or the check's result
// is cleared away.
void forget_area_los_marks();
