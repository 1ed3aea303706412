#include "cards/set_card_order_in_deck_form.h"

#include <algorithm>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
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
  set_back_color(form_back_color.valid ? form_back_color : dialog_face_color);
  deck_number_ = dialog_result;
  deck_ = dialog_arg;
  if (!valid_pool(deck_)) {
    close_window();
    return;
  }
  pool_struct& deck = pool_array[static_cast<std::size_t>(deck_)];
  set_text(WString::format("Deck %d: ", deck_number_ + 1) + record_text(deck.name));
  old_ = container_cards(deck_);
  deck.piece_count = static_cast<std::int32_t>(old_.size());
  new_order_.assign(old_.size(), open_place);
  fill_lists();
}

void set_card_order_in_deck_form::fill_lists() {
  oldlist->clear();
  for (int card : old_)
    if (card != open_place) oldlist->add(seen_class_name(card));
  newlist->clear();
  for (int card : new_order_) newlist->add(card == open_place ? WString("Open") : seen_class_name(card));
}

bool set_card_order_in_deck_form::oldlist_double_click(WWindow&, WObject&, WEventData&) {
  const int top_row = oldlist->top_row();
  const int row = oldlist->selected();
  if (row < 0) return true;
  const auto first_open = std::find(new_order_.begin(), new_order_.end(), open_place);
  if (first_open == new_order_.end()) return true;  // every place is filled
  int rank = row, card = open_place;
  for (int& entry : old_) {
    if (entry == open_place || rank-- > 0) continue;
    card = entry;
    entry = open_place;
    break;
  }
  if (card == open_place) return true;
  const bool on_top = top->checked();
  if (on_top) {
    // The cards put on top stack up: the latest is the top card.
    std::rotate(new_order_.begin(), first_open, first_open + 1);
    new_order_.front() = card;
  } else {
    const auto last_open = std::find(new_order_.rbegin(), new_order_.rend(), open_place).base() - 1;
    std::rotate(last_open, last_open + 1, new_order_.end());
    new_order_.back() = card;
  }
  fill_lists();
  oldlist->set_top_row(std::min(top_row, std::max(oldlist->count() - 1, 0)));
  newlist->set_top_row(on_top ? 0 : std::max(newlist->count() - 1, 0));
  return true;
}

bool set_card_order_in_deck_form::ok_click(WWindow&, WObject&, WEventData&) {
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
  if (!is_open()) return;
  if (!saved_) {
    WMessageBox::show(this,
                      "Because this deck's current card order has been revealed, \n\rthe entire deck will now be "
                      "automatically shuffled.",
                      "Mandatory Deck Shuffle", WMessageBox::OK | WMessageBox::Information);
    old_ = container_cards(deck_);
    new_order_.assign(old_.size(), open_place);
  }
  shuffle_open_positions();
  close_window();
}

void set_card_order_in_deck_form::shuffle_open_positions() {
  const int n = static_cast<int>(new_order_.size());
  int free = static_cast<int>(std::count(new_order_.begin(), new_order_.end(), open_place));
  const int placed = n - free;
  const int flags = (n > 0 && new_order_.front() != open_place ? 1 : 0) + (n > 0 && new_order_.back() != open_place ? 2 : 0);
  for (int card : old_) {
    if (card == open_place || free <= 0) continue;
    int r = random_below(free);
    for (int& place : new_order_) {
      if (place != open_place) continue;
      if (r-- == 0) {
        place = card;
        break;
      }
    }
    --free;
  }
  move_cards_to_array_end(new_order_);
  record_deck_sorted(deck_, placed, n, flags);
}
