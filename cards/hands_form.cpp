/*
 * Fills the hand list from the game's hand pools and acts on it. A double click opens one hand's
 * window and Open All opens every hand's. Adding a hand appends its row without rebuilding the
 * list. hands_ keeps each row's pool index in list order, and the Add and Open All buttons follow
 * the hand count.
 */
#include "cards/hands_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"

// An invalid pool gives an empty row. Example: a hand named North holding three cards reads "North
// (" followed by its owner text, " - 3 Cards)".
WString hand_row_text(int pool) {
  if (!valid_pool(pool)) return WString();
  const pool_struct& hand = pool_array[static_cast<std::size_t>(pool)];
  return record_text(hand.name) + " (" + card_owner_text(hand.owner) + " - " +
         WString::format("%d", pool_piece_count(pool)) + " Cards)";
}

void hands_form::connect_control_events(bool c) {
  wire(c, *list_box, DoubleClickEvent, &hands_form::handlist_double_click);
  wire(c, *cb_1, ClickEvent, &hands_form::done_click);
  wire(c, *cb_2, ClickEvent, &hands_form::add_new_hand_click);
  wire(c, *cb_3, ClickEvent, &hands_form::open_all_click);
}

void hands_form::form_created() {
  set_back_color(form_face_color());
  hands_ = card_containers(pool_kind_hand);
  for (int pool : hands_) list_box->add(hand_row_text(pool));
  // A game that already holds twenty hands takes no more; one with none has none to open.
  if (hands_.size() >= static_cast<std::size_t>(max_hands)) cb_2->disable();
  if (hands_.empty()) cb_3->disable();
}

bool hands_form::handlist_double_click(WWindow&, WObject&, WEventData&) {
  const int row = list_box->selected();
  if (row < 0) return true;
  // The list closes before the hand window opens, and open_hand_window is given the row number.
  close_window();
  open_hand_window(row);
  return true;
}

bool hands_form::done_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool hands_form::add_new_hand_click(WWindow&, WObject&, WEventData&) {
  const int hand = add_card_hand();
  // A negative result means no hand was made, and the list is left as it is; the list is also left
  // alone if this window has closed.
  if (hand < 0 || !is_open()) return true;
  hands_.push_back(hand);
  list_box->add(hand_row_text(hand));
  // Reaching max_hands disables Add at once.
  if (hands_.size() >= static_cast<std::size_t>(max_hands)) cb_2->disable();
  cb_3->enable();  // a hand exists now, the first one too
  return true;
}

bool hands_form::open_all_click(WWindow&, WObject&, WEventData&) {
  const int selected = list_box->selected();
  const int rows = list_box->count();
  for (int k = 0; k < rows; ++k) {
    // Each row is selected before its hand window opens, and the earlier selection is restored
    // afterwards.
    list_box->select(k);
    open_hand_window(k);
  }
  list_box->select(selected);
  close_window();
  return true;
}
