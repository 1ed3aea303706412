#include "ui/reorder_form.h"

reorder_form::reorder_form(const wres::Dialog& layout, int* kept_row)
    : __reorder_form_Base(layout), row_(kept_row ? kept_row : &own_row_) {}

void reorder_form::connect_control_events(bool connect) {
  wire(connect, *symlist, SelectEvent, &reorder_form::symlist_select);
  wire(connect, *done_button, ClickEvent, &reorder_form::done_button_click);
  wire(connect, *move_up_button, LeftButtonDownEvent, &reorder_form::move_up_button_down);
  wire(connect, *move_down_button, LeftButtonDownEvent, &reorder_form::move_down_button_down);
  wire(connect, *move_up_button, LeftButtonUpEvent, &reorder_form::move_button_up);
  wire(connect, *move_down_button, LeftButtonUpEvent, &reorder_form::move_button_up);
  if (!connect) repeat_.release();
}

void reorder_form::form_created() {
  const int n = entry_count();
  if (n == 0) {
    close_window();
    return;
  }
  for (int r = 0; r < n; ++r) symlist->add(row_text(r));
  symlist->select(-1);
  if (row_ == &own_row_) own_row_ = 0;
  bring_reorder_row_into_view(*symlist, *row_);
}

bool reorder_form::symlist_select(WWindow&, WObject&, WEventData&) {
  *row_ = symlist->selected();
  bring_reorder_row_into_view(*symlist, *row_);
  return true;
}

bool reorder_form::done_button_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool reorder_form::move(int direction) {
  const int n = symlist->count();
  const int row = *row_;
  const int to = row - direction;  // up is towards row 0
  // A row kept from an opening with more entries points past the list: nothing moves
  // until a row is chosen.
  if (row < 0 || row >= n || to < 0 || to >= n) return true;
  const bool asking = swap_needs_asking(row, to);
  if (asking) {
    // The box takes the mouse: no repeat runs while it is open, nor after it.
    repeat_.release();
    if (!swap_agreed(row, to)) return false;
  }
  swap_entries(row, to);
  // The rows trade places; the list keeps where it was scrolled to.
  move_reorder_row(*symlist, row, to);
  *row_ = to;
  return !asking;
}

bool reorder_form::move_up_button_down(WWindow&, WObject&, WEventData&) {
  repeat_.press(+1);
  return true;
}

bool reorder_form::move_down_button_down(WWindow&, WObject&, WEventData&) {
  repeat_.press(-1);
  return true;
}

bool reorder_form::move_button_up(WWindow&, WObject&, WEventData&) {
  repeat_.release();
  return true;
}
