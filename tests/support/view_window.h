#pragma once
// The board view on a window image, for the drawing tests.

#include <cstdint>

#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wevents.h"

// Makes the view width by height, drawing on `window` (made with its frame of one pixel
// each side) through `canvas`; the view's buffers are made again at the next draw.
void open_test_view(WBitmap& window, WCanvas& canvas, int width, int height);

// Every layer of the board drawn, none of it left out for speed: hexsides, hexlines, place
// names, the pieces' markers and the grid.
void show_every_board_layer();

// The whole board drawn into `picture` by the program's whole-board drawing, from a view of
// width by height (its buffers made for it): 1 when drawn, 0 when not.
int draw_whole_board(int width, int height, WBitmap& picture);

// A point well inside a cell at the current view: the middle of the points around its
// corner that lie on it. Fails the test when that point lies in another cell.
WPoint point_in_cell(std::int32_t cell);

// A cell as the drawn board view (saved_view_bitmap) showed it: the view, and where the
// cell stood in it.
struct drawn_cell {
  WBitmap view;
  WRect at;

  // The cell as the view shows it now.
  static drawn_cell now(std::int32_t cell);
  // Both views show the cell alike, compared over the part of it both show, which must
  // be at least its top half (an action shown may scroll the cell to the view's edge).
  // When either view shows less, the test fails: the answer would mean nothing.
  bool same_as(const drawn_cell& other) const;
};
