#pragma once
// Scrolling and zooming the board view, as the main window uses them.
//
// A scroll by cells shifts the composed image of the view (the saved view) and draws
// only the cells of the strip it uncovers, then shows the view and recomputes the scroll
// positions. It redraws the whole view at its new place instead when "Draw Entire Screen
// on Any Redraw" is on, when there is no composed image yet, or when so little of the
// image would stay that drawing it all costs no more; that redraw leaves the scroll
// positions as they were. Zooming always redraws the whole view.

#include <cstdint>

extern std::int32_t scroll_x, scroll_y;  // the column and row at the view's centre

// The view in cells at the current zoom level: the cell step (w, h), the whole cells
// across and down (vc, vr), and the origin's column and row (oc, orow).
struct view_cells {
  int w = 0, h = 0, vc = 0, vr = 0, oc = 0, orow = 0;
};
view_cells current_view();

// Moves the view by n cells (the view's content moves the other way). Right and down
// move an even number of cells (an odd n one more); right stops at the board's last
// columns, left and up at the first column and row. Right and down refuse once two
// columns or rows past the board are in view.
void scroll_right(int n);
void scroll_left(int n);
void scroll_up(int n);
void scroll_down(int n);
// To the board's edges; the right and bottom edges leave two cells of background
// beyond the board.
void scroll_to_right_edge();
void scroll_to_left_edge();
void scroll_to_top_edge();
void scroll_to_bottom_edge();
// Zooms in one level around a point of the view (in view pixels); the new origin's
// column and row are even.
void zoom_in_at_point(int x, int y);
// Zooms out one level, keeping the view's centre, the board's far edges in view and the
// origin's column and row even.
void zoom_out();
// Recomputes scroll_x and scroll_y from view_origin_hex and the view's size, then calls
// scroll_positions_synced.
void sync_scroll_positions();
// Set by the main window while it exists: its scroll bars' thumbs follow scroll_x and
// scroll_y, whatever moved the view (a key, a find, a zoom, a size change).
extern void (*scroll_positions_synced)();
// Makes a cell visible: a visible cell at the edge of a large view is brought two cells
// in, a cell near the view is scrolled to, one farther off is centred in the view (with
// an even first column and row). Clears hex_redraw_suppressed, so that single cells are
// drawn again. True when the cell is in the view afterwards; a cell off the board is
// ignored.
bool scroll_hex_into_view(std::int32_t hex);
