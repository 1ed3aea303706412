/*
 * Drives the hand ordering form. On creation it reads the hand from dialog_result and its number
 * from dialog_arg, closes at once for anything that is not a hand, and loads the hand's cards into
 * a pick_order. Double clicks move cards between the two lists through that pick_order and then
 * rebuild both lists. Save hands the finished order to move_pieces_to_array_end, while Cancel only
 * closes.
 */
#include "cards/set_card_order_in_hand_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "ui/dialog_values.h"

void set_card_order_in_hand_form::connect_control_events(bool c) {
  wire(c, *oldlist, DoubleClickEvent, &set_card_order_in_hand_form::oldlist_double_click);
  wire(c, *newlist, DoubleClickEvent, &set_card_order_in_hand_form::newlist_double_click);
  wire(c, *ok, ClickEvent, &set_card_order_in_hand_form::ok_click);
  wire(c, *cancel, ClickEvent, &set_card_order_in_hand_form::cancel_click);
}

void set_card_order_in_hand_form::form_created() {
  set_back_color(form_face_color());
  // dialog_arg is shown one higher than it is, so 0 gives the caption "Hand 1: " followed by the
  // hand's name.
  hand_ = dialog_result;
  const int hand_number = dialog_arg;
  if (!is_hand(hand_)) {
    close_window();
    return;
  }
  const pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
  set_text(WString::format("Hand %d: ", hand_number + 1) + record_text(hand.name));
  order_.start(container_cards(hand_));
  // The count follows the cards really there, cancelled or not.
  set_pool_count(hand_, static_cast<int>(order_.old_order().size()));
  fill_lists();
}

void set_card_order_in_hand_form::fill_lists() {
  order_.fill(*oldlist, *newlist, seen_class_name, "** PLACE CARD HERE **");
}

bool set_card_order_in_hand_form::oldlist_double_click(WWindow&, WObject&, WEventData&) {
  // The scroll position is taken before fill_lists rebuilds the lists, so that show_pick can
  // return the old list to where the user was. A negative result from pick means nothing was
  // placed, and the lists are left as they are.
  const int top_row = oldlist->top_row();
  const int placed = order_.pick(oldlist->selected());
  if (placed < 0) return true;
  fill_lists();
  pick_order::show_pick(*oldlist, top_row, *newlist, placed);
  return true;
}

bool set_card_order_in_hand_form::newlist_double_click(WWindow&, WObject&, WEventData&) {
  const int row = newlist->current_row();
  // A row outside the new order, such as -1 when no row is current, is ignored.
  if (row < 0 || row >= static_cast<int>(order_.new_order().size())) return true;
  // A card goes to the bottom of the current order, not back to its old place; an open
  // place stays open.
  order_.put_back(row);
  fill_lists();
  return true;
}

bool set_card_order_in_hand_form::ok_click(WWindow&, WObject&, WEventData&) {
  // The order that finished() returns decides the order in which the hand's pieces are moved to
  // the end of the piece array.
  move_pieces_to_array_end(order_.finished());
  close_window();
  return true;
}

bool set_card_order_in_hand_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
