#include "cards/set_card_order_in_hand_form.h"

#include <algorithm>

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "ui/dialog_values.h"

namespace {

// The rows the new list shows at once: a card placed further down scrolls it.
constexpr int rows_in_view = 7;

// Takes the entry at the index out of the packed list: the later ones move up, the last
// place opens. The entry taken.
int take_out(std::vector<int>& list, std::size_t index) {
  const int entry = list[index];
  std::rotate(list.begin() + static_cast<std::ptrdiff_t>(index), list.begin() + static_cast<std::ptrdiff_t>(index) + 1,
              list.end());
  list.back() = open_place;
  return entry;
}

// Puts the card into the first open place; that place (the list's size when none is open).
std::size_t put_in(std::vector<int>& list, int card) {
  const auto open = std::find(list.begin(), list.end(), open_place);
  if (open != list.end()) *open = card;
  return static_cast<std::size_t>(open - list.begin());
}

}  // namespace

void set_card_order_in_hand_form::connect_control_events(bool c) {
  wire(c, *oldlist, DoubleClickEvent, &set_card_order_in_hand_form::oldlist_double_click);
  wire(c, *newlist, DoubleClickEvent, &set_card_order_in_hand_form::newlist_double_click);
  wire(c, *ok, ClickEvent, &set_card_order_in_hand_form::ok_click);
  wire(c, *cancel, ClickEvent, &set_card_order_in_hand_form::cancel_click);
}

void set_card_order_in_hand_form::form_created() {
  set_back_color(form_back_color.valid ? form_back_color : dialog_face_color);
  hand_ = dialog_result;
  const int hand_number = dialog_arg;
  if (!valid_pool(hand_) || pool_array[static_cast<std::size_t>(hand_)].kind != pool_kind_hand) {
    close_window();
    return;
  }
  pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
  set_text(WString::format("Hand %d: ", hand_number + 1) + record_text(hand.name));
  old_ = container_cards(hand_);
  // The count follows the cards really there, cancelled or not.
  hand.piece_count = static_cast<std::int32_t>(old_.size());
  new_order_.assign(old_.size(), open_place);
  fill_lists();
}

void set_card_order_in_hand_form::fill_lists() {
  oldlist->clear();
  for (int card : old_)
    if (card != open_place) oldlist->add(seen_class_name(card));
  newlist->clear();
  bool first_open = true;
  for (int card : new_order_) {
    if (card != open_place) {
      newlist->add(seen_class_name(card));
    } else {
      newlist->add(first_open ? "** PLACE CARD HERE **" : "Open");
      first_open = false;
    }
  }
}

bool set_card_order_in_hand_form::oldlist_double_click(WWindow&, WObject&, WEventData&) {
  const int row = oldlist->selected();
  if (row < 0 || row >= static_cast<int>(old_.size()) || old_[static_cast<std::size_t>(row)] == open_place) return true;
  const int top_row = oldlist->top_row();
  const int card = take_out(old_, static_cast<std::size_t>(row));
  const std::size_t placed = put_in(new_order_, card);
  fill_lists();
  oldlist->set_top_row(std::min(top_row, std::max(oldlist->count() - 1, 0)));
  newlist->set_top_row(placed <= static_cast<std::size_t>(rows_in_view) ? 0
                                                                        : static_cast<int>(placed) - (rows_in_view - 1));
  return true;
}

bool set_card_order_in_hand_form::newlist_double_click(WWindow&, WObject&, WEventData&) {
  const int row = newlist->current_row();
  if (row < 0 || row >= static_cast<int>(new_order_.size())) return true;
  const int entry = take_out(new_order_, static_cast<std::size_t>(row));
  // A card goes to the bottom of the current order, not back to its old place.
  if (entry != open_place) put_in(old_, entry);
  fill_lists();
  return true;
}

bool set_card_order_in_hand_form::ok_click(WWindow&, WObject&, WEventData&) {
  for (int card : old_)
    if (card != open_place) put_in(new_order_, card);
  move_cards_to_array_end(new_order_);
  close_window();
  return true;
}

bool set_card_order_in_hand_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
