/*
 * Lets the user fix cards at the top or bottom of a deck, then shuffles the rest. order_ starts
 * from the deck's current cards, and each double click on the old list moves a card into the new
 * order. finish fills every place still open at random, writes the order to the piece array and
 * records the sort. Cancelling or closing still shuffles, but first resets order_ so every place
 * is open.
 */
#include "cards/set_card_order_in_deck_form.h"

#include <algorithm>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"

void set_card_order_in_deck_form::connect_control_events(bool c) {
  wire(c, *oldlist, DoubleClickEvent, &set_card_order_in_deck_form::oldlist_double_click);
  wire(c, *ok, ClickEvent, &set_card_order_in_deck_form::ok_click);
  wire(c, *cancel, ClickEvent, &set_card_order_in_deck_form::cancel_click);
  wire(c, *this, CloseEvent, &set_card_order_in_deck_form::close_box);
}

void set_card_order_in_deck_form::form_created() {
  set_back_color(form_face_color());
  // Deck number and pool index arrive from deck_form through dialog_result and dialog_arg. An
  // invalid pool closes the window before order_ is started.
  deck_number_ = dialog_result;
  deck_ = dialog_arg;
  if (!valid_pool(deck_)) {
    close_window();
    return;
  }
  const pool_struct& deck = pool_array[static_cast<std::size_t>(deck_)];
  set_text(WString::format("Deck %d: ", deck_number_ + 1) + record_text(deck.name));
  order_.start(container_cards(deck_));
  // The pool's stored count is set to the number of cards actually found.
  set_pool_count(deck_, static_cast<int>(order_.old_order().size()));
  fill_lists();
}

void set_card_order_in_deck_form::fill_lists() { order_.fill(*oldlist, *newlist, seen_class_name, "Open"); }

bool set_card_order_in_deck_form::oldlist_double_click(WWindow&, WObject&, WEventData&) {
  // The old list's scroll position is kept across the refill.
  const int top_row = oldlist->top_row();
  // The cards put on top stack up, the latest the top card; those put at the bottom stack
  // down, the latest the bottom card.
  const bool on_top = top->checked();
  const int placed = on_top ? order_.pick_to_top(oldlist->selected()) : order_.pick_to_bottom(oldlist->selected());
  // A negative result means nothing was placed, and the lists are left alone.
  if (placed < 0) return true;
  fill_lists();
  pick_order::keep_old_list_scroll(*oldlist, top_row);
  newlist->set_top_row(placed);  // the top for a card put on top, else the last row
  return true;
}

bool set_card_order_in_deck_form::ok_click(WWindow&, WObject&, WEventData&) {
  // Only OK keeps the picks; Cancel and the close box reach finish with saved_ false.
  saved_ = true;
  finish();
  return true;
}

bool set_card_order_in_deck_form::cancel_click(WWindow&, WObject&, WEventData&) {
  finish();
  return true;
}

bool set_card_order_in_deck_form::close_box(WWindow&, WObject&, WEventData&) {
  finish();
  return true;
}

void set_card_order_in_deck_form::finish() {
  // Stops a second finish once the window has closed.
  if (!is_open()) return;
  if (!saved_) {
    WMessageBox::show(this,
                      "Because this deck's current card order has been revealed, \n\rthe entire deck will now be "
                      "automatically shuffled.",
                      "Mandatory Deck Shuffle", WMessageBox::OK | WMessageBox::Information);
    // Restarting from the deck's cards clears every pick, so the whole deck is shuffled below.
    order_.start(container_cards(deck_));
  }
  shuffle_open_positions();
  close_window();
}

void set_card_order_in_deck_form::shuffle_open_positions() {
  std::vector<int> order = order_.new_order();
  const int n = static_cast<int>(order.size());
  // Open places are those not yet fixed; placed counts the fixed ones.
  int free = static_cast<int>(std::count(order.begin(), order.end(), pick_order::open));
  const int placed = n - free;
  // 1 when the top place is fixed, 2 when the bottom is, 3 for both, and 0 for an empty deck.
  // Example: [A, open, open, B] gives free 2, placed 2 and flags 3.
  const int flags = (n > 0 && order.front() != pick_order::open ? 1 : 0) + (n > 0 && order.back() != pick_order::open ? 2 : 0);
  // The cards of old_order fill the open places in turn, each going to a uniformly drawn one of
  // those still open; r counts open places to skip. In the example, a first card drawing 1 takes
  // the third place and the next card takes the second.
  for (int card : order_.old_order()) {
    if (free <= 0) break;
    int r = random_below(free);
    for (int& place : order) {
      if (place != pick_order::open) continue;
      if (r-- == 0) {
        place = card;
        break;
      }
    }
    --free;
  }
  // The finished order is written to the piece array, then recorded with the counts and flags.
  move_pieces_to_array_end(order);
  record_deck_sorted(deck_, placed, n, flags);
}
