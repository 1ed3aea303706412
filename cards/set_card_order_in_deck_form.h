#pragma once
// Ordering a deck: the user stacks chosen cards on the top or the bottom of the deck, and
// the cards not chosen fill the open places at random. The form shows the deck's order,
// so leaving it without "Save New Order" shuffles the whole deck. Either way the deck's
// cards end as the last pieces of the piece array, in their new order, and "Deck Sorted"
// is recorded.

#include "cards/card_order_form_base.h"
#include "ui/pick_order.h"

class set_card_order_in_deck_form : public __card_order_form_Base {
 public:
  set_card_order_in_deck_form() : __card_order_form_Base(holder::deck) {}

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool oldlist_double_click(WWindow&, WObject&, WEventData&);
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool close_box(WWindow&, WObject&, WEventData&);

  void fill_lists();
  // The mandatory shuffle when not saved, the new order put into the piece array, the
  // record; then the form closes.
  void finish();
  void shuffle_open_positions();

  int deck_number_ = 0;
  int deck_ = -1;
  pick_order order_;  // the deck's cards, top first
  bool saved_ = false;
};
