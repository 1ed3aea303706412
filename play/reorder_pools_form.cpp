#include "play/reorder_pools_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "play/pool_pick_forms.h"

WString pool_order_row_text(int pool) {
  if (pool < 0 || pool >= pool_records()) return WString();
  const pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
  WString text = record_text(record.name) + " ";
  if (record.kind == pool_kind_hand) return text + "    [Card Hand]";
  if (record.kind == pool_kind_deck) return text + "    [Card Deck]";
  // What the pool editor's list says it holds: the record's own count would tell another
  // player how many pieces he may not know are in it.
  return text + "(" + pool_holdings_text(pool, true) + ")";
}

void reorder_pools_form::connect_control_events(bool c) {
  wire(c, *symlist, SelectEvent, &reorder_pools_form::symlist_select);
  wire(c, *done_button, ClickEvent, &reorder_pools_form::done_button_click);
  wire(c, *move_up_button, LeftButtonDownEvent, &reorder_pools_form::move_up_button_down);
  wire(c, *move_down_button, LeftButtonDownEvent, &reorder_pools_form::move_down_button_down);
  wire(c, *move_up_button, LeftButtonUpEvent, &reorder_pools_form::move_button_up);
  wire(c, *move_down_button, LeftButtonUpEvent, &reorder_pools_form::move_button_up);
  if (!c) repeat_.release();
}

void reorder_pools_form::form_created() {
  const int n = pool_records();
  if (n == 0) {
    close_window();
    return;
  }
  set_back_color(form_back_color.valid ? form_back_color : dialog_face_color);
  for (int r = 0; r < n; ++r) symlist->add(pool_order_row_text(r));
  reorder_row_ = 0;  // no row is shown selected until one is chosen or moved
  bring_reorder_row_into_view(*symlist, reorder_row_);
}

bool reorder_pools_form::symlist_select(WWindow&, WObject&, WEventData&) {
  reorder_row_ = symlist->selected();
  bring_reorder_row_into_view(*symlist, reorder_row_);
  return true;
}

bool reorder_pools_form::done_button_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

void reorder_pools_form::move(int direction) {
  const int n = symlist->count();
  const int to = reorder_row_ - direction;  // up is towards row 0
  if (reorder_row_ < 0 || reorder_row_ >= n || to < 0 || to >= n) return;
  swap_pool_records(reorder_row_, to);
  // The recorded actions name pools by place, as the pieces do: they follow the move.
  follow_pool_swap(reorder_row_, to, pool_records());
  // Open hand and deck windows hold the indexes the swap just changed.
  close_card_windows();
  game_changed = 1;
  move_reorder_row(*symlist, reorder_row_, to);
  reorder_row_ = to;
}

bool reorder_pools_form::move_up_button_down(WWindow&, WObject&, WEventData&) {
  repeat_.press(+1);
  return true;
}

bool reorder_pools_form::move_down_button_down(WWindow&, WObject&, WEventData&) {
  repeat_.press(-1);
  return true;
}

bool reorder_pools_form::move_button_up(WWindow&, WObject&, WEventData&) {
  repeat_.release();
  return true;
}
