#pragma once
// The order of the pools in every list: the form lists the pool records (force pools,
// card hands and card decks) and moves the chosen one up or down a row at a time, at once
// in pool_array and in the pieces the two records hold. Holding a move button repeats
// the move, faster after a short delay. Each move closes the card windows, whose hands
// and decks it renumbers, and marks the game changed.

#include "play/reorder_pools_form_base.h"
#include "platform/wapp.h"
#include "platform/wstring.h"
#include "ui/reorder_list.h"

// A pool's row: its name, then "[Card Hand]", "[Card Deck]", or what it holds as the pool
// editor lists it (pool_holdings_text).
WString pool_order_row_text(int pool);

class reorder_pools_form : public __reorder_pools_form_Base {
 public:
  // The row the move buttons act on: 0 as the form opens.
  int reorder_row() const { return reorder_row_; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool symlist_select(WWindow&, WObject&, WEventData&);
  bool done_button_click(WWindow&, WObject&, WEventData&);
  bool move_up_button_down(WWindow&, WObject&, WEventData&);
  bool move_down_button_down(WWindow&, WObject&, WEventData&);
  bool move_button_up(WWindow&, WObject&, WEventData&);

  // Swaps the current row's pool with the one a row up (+1) or down (-1) and follows it.
  void move(int direction);

  int reorder_row_ = 0;
  held_move_repeat repeat_{[this](int direction) { move(direction); }};
};
