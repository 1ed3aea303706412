#pragma once
// Scrolling and zooming the board view, as the main window uses them.
//
// Scrolling by cells, to the edges and zooming out redraw the whole view at its new place
// (shifting the view's image and drawing only the uncovered cells is not built yet);
// bringing a cell into view does nothing yet.

#include <cstdint>

extern std::int32_t scroll_x, scroll_y;  // the column and row at the view's centre

// Moves the view by n cells (the view's content moves the other way).
void scroll_right(int n);
void scroll_left(int n);
void scroll_up(int n);
void scroll_down(int n);
void scroll_to_right_edge();
void scroll_to_left_edge();
void scroll_to_top_edge();
void scroll_to_bottom_edge();
// Zooms in one level around a point of the view (in view pixels).
void zoom_in_at_point(int x, int y);
// Zooms out one level, keeping the view's centre.
void zoom_out();
// Recomputes scroll_x and scroll_y from view_origin_hex and the view's size.
void sync_scroll_positions();
// Makes a cell visible; true when it is in the view afterwards.
bool scroll_hex_into_view(std::int32_t hex);
