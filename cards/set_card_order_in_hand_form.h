#pragma once
// Ordering a hand: the user moves cards one at a time from the hand's order into the next
// open place of a new order (and back, to the bottom of the old one); "Save New Order"
// fills the open places with the cards left, in their order, and moves the hand's cards
// to the end of the piece array in the new order, each move recorded.

#include <vector>

#include "cards/card_order_form_base.h"
#include "ui/pick_order.h"

class set_card_order_in_hand_form : public __card_order_form_Base {
 public:
  set_card_order_in_hand_form() : __card_order_form_Base(holder::hand) {}

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool oldlist_double_click(WWindow&, WObject&, WEventData&);
  bool newlist_double_click(WWindow&, WObject&, WEventData&);
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  void fill_lists();

  int hand_ = -1;
  pick_order order_;  // the hand's cards
};
