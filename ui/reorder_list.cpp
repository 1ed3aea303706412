/*
 * Scrolls a reorder list around its moved row and repeats a held button's move with two timers: a
 * delay_ tick starts repeat_, each repeat_ tick moves once more.
 */
#include "ui/reorder_list.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int hold_delay_ms = 200;
constexpr int repeat_interval_ms = 100;

}  // namespace

int reorder_top_row(int row, int top) {
  const int below = row - top;
  // Row 10 with top 8 lies 2 below, so the top becomes 6; row 25 with top 5 gives top 12.
  if (below <= 3) return std::max(0, row - 4);
  if (below >= 14) return std::max(0, row - 13);
  return top;
}

void bring_reorder_row_into_view(WListBox& list, int row) {
  const int top = reorder_top_row(row, list.top_row());
  if (top != list.top_row()) list.set_top_row(top);
}

void move_reorder_row(WListBox& list, int from, int to) {
  const int top = list.top_row();
  const WString moving = list.row_text(from);
  list.remove(from);
  list.insert(to, moving);
  // The old top comes back first, so the list scrolls only as reorder_top_row says.
  list.set_top_row(top);
  bring_reorder_row_into_view(list, to);
  list.select(to);
}

held_move_repeat::held_move_repeat(std::function<bool(int)> move) : move_(std::move(move)) {
  const WObject::Key key{this, {}};
  delay_.connect(TimerEvent, key, [this](WObject&, WEventData&) {
    repeat_.start(repeat_interval_ms);
    return true;
  });
  repeat_.connect(TimerEvent, key, [this](WObject&, WEventData&) {
    // A move that asked stops both timers.
    if (!move_(direction_)) release();
    return true;
  });
}

void held_move_repeat::press(int direction) {
  direction_ = direction;
  // A move that returns false starts no delay.
  if (move_(direction_)) delay_.start(hold_delay_ms);
}

void held_move_repeat::release() {
  delay_.stop();
  repeat_.stop();
}
