#pragma once
// What the forms that reorder a list share: the chosen row moves up or down one row at a
// time, the list keeping where it was scrolled and bringing the row into view, and a move
// button held down repeats its move.

#include <functional>

#include "platform/wapp.h"
#include "platform/wcontrols.h"

// The top row of a reorder list that keeps `row` between 4 and 13 rows below it, moving
// the list only when the row lies outside that band; never below 0.
int reorder_top_row(int row, int top);

// Scrolls the list as reorder_top_row says, when it must move.
void bring_reorder_row_into_view(WListBox& list, int row);

// The row's text goes from `from` to `to` (the rows between move by one), the list kept
// where it was scrolled; then the row is brought into view and selected.
void move_reorder_row(WListBox& list, int from, int to);

// A move button held down: the move runs once at the press and, while the button stays
// down, again after 200 ms and then every 100 ms, until it is let go, or until a move
// says the hold is over (it asked something: the box took the mouse, and the button's
// letting go never comes).
class held_move_repeat {
 public:
  // `move` takes the direction given at the press; false ends the hold.
  explicit held_move_repeat(std::function<bool(int direction)> move);
  void press(int direction);
  void release();

 private:
  std::function<bool(int)> move_;
  int direction_ = 0;
  WTimer delay_;   // 200 ms: each tick starts the repeat anew
  WTimer repeat_;  // 100 ms: each tick moves once more
};
