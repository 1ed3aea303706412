/*
 * Runs the deck list window. form_created copies the game's deck pool indices into decks_, capped
 * at max_decks, and fill_deck_list turns each one into a row with deck_row_text, so a row number
 * is both a place in decks_ and the number handed to open_deck_window. Rows are rewritten on focus
 * and on paint, so owners and card counts follow changes made elsewhere. Adding a deck appends it
 * to decks_ and updates the buttons and the list colour. A double click and Open All close this
 * window before opening deck windows.
 */
#include "cards/card_deck_form.h"

#include "board/board_render.h"
#include "cards/card_list_colors.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"

namespace {

constexpr WColor empty_back{192, 192, 192};  // no deck yet

}  // namespace

WString deck_row_text(int pool) {
  if (!valid_pool(pool)) return WString();
  const pool_struct& deck = pool_array[static_cast<std::size_t>(pool)];
  // For example, a deck named Main that is open to all and holds 52 cards reads "Main (Open to All
  // - 52 Cards)".
  return record_text(deck.name) + " (" + card_owner_text(deck.owner) + " - " +
         WString::format("%d", pool_piece_count(pool)) + " Cards)";
}

void card_deck_form::connect_control_events(bool c) {
  wire(c, *this, GotFocusEvent, &card_deck_form::rewrite_rows);
  wire(c, *this, PaintEvent, &card_deck_form::rewrite_rows);
  wire(c, *list_box, DoubleClickEvent, &card_deck_form::decklist_double_click);
  wire(c, *cb_1, ClickEvent, &card_deck_form::done_click);
  wire(c, *cb_2, ClickEvent, &card_deck_form::add_new_deck_click);
  wire(c, *cb_3, ClickEvent, &card_deck_form::open_all_click);
}

void card_deck_form::form_created() {
  set_back_color(form_face_color());
  decks_ = card_containers(pool_kind_deck);
  if (decks_.size() > static_cast<std::size_t>(max_decks)) decks_.resize(max_decks);
  fill_deck_list();
  if (decks_.size() >= static_cast<std::size_t>(max_decks)) cb_2->disable();
  if (decks_.empty()) cb_3->disable();
  show_list_colour();
}

void card_deck_form::show_list_colour() { list_box->set_back_color(decks_.empty() ? empty_back : tool_tip_background); }

void card_deck_form::fill_deck_list() {
  const int selected = list_box->selected();
  list_box->clear();
  for (int pool : decks_) list_box->add(deck_row_text(pool));
  // The selection is kept by row number, so it survives a rewrite only while that row still
  // exists.
  if (selected >= 0 && selected < list_box->count()) list_box->select(selected);
}

bool card_deck_form::rewrite_rows(WWindow&, WObject&, WEventData&) {
  fill_deck_list();
  return false;
}

bool card_deck_form::decklist_double_click(WWindow&, WObject&, WEventData&) {
  const int row = list_box->selected();
  if (row < 0) return true;
  close_window();
  open_deck_window(row);
  return true;
}

bool card_deck_form::done_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool card_deck_form::add_new_deck_click(WWindow&, WObject&, WEventData&) {
  const int deck = create_card_deck();
  // Nothing changes if no deck was made, or if this window closed while the deck was being made.
  if (deck < 0 || !is_open()) return true;
  decks_.push_back(deck);
  fill_deck_list();
  if (decks_.size() >= static_cast<std::size_t>(max_decks)) cb_2->disable();
  cb_3->enable();  // a deck exists now, the first one too
  show_list_colour();
  repaint_window();
  return true;
}

bool card_deck_form::open_all_click(WWindow&, WObject&, WEventData&) {
  const int rows = list_box->count();
  close_window();
  for (int k = 0; k < rows; ++k) open_deck_window(k);
  return true;
}
