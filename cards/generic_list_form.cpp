/*
 * Runs the picker as a dialog. It reads the question from card_picker_mode, lists hands or decks,
 * and writes the chosen pool or card back to card_picker_mode, with the row's position in
 * card_picker_position. For a card question, choosing a container does not close the form:
 * list_cards refills the same list with that container's cards and moves mode_ to 5 or 6, so the
 * next accept closes with a card. Every way out goes through close_picker, which remembers the
 * window's place for the next picker.
 */
#include "cards/generic_list_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"

namespace {

// Questions 1 to 4 as callers put them in card_picker_mode. 5 and 6 are internal modes, set once a
// container has been chosen for a card question.
constexpr int pick_hand = 1, pick_hand_card = 2, pick_deck = 3, pick_deck_card = 4;
constexpr int listing_hand_cards = 5, listing_deck_cards = 6;

// Where the picker was last left on the screen, for the next one; none before.
WRect remembered_place{-1, -1, -1, -1};

// Hand owner text, with the all-players and no-players owners shown as All and None.
WString hand_owner_text(std::uint8_t owner) {
  if (owner == owner_all_players) return "All";
  if (owner == owner_no_players) return "None";
  return card_owner_text(owner);
}

}  // namespace

bool generic_list_form::create_form(WWindow* owner) {
  mode_ = card_picker_mode;
  card_picker_mode = -1;  // any way out but a choice answers "nothing"
  // A question outside 1 to 4 opens nothing and returns false, leaving the answer at -1.
  if (mode_ < pick_hand || mode_ > pick_deck_card) return false;
  // The second argument gives modes 1 and 2 the hand picture.
  return __generic_list_form_Base::create_form(owner, mode_ == pick_hand || mode_ == pick_hand_card);
}

void generic_list_form::connect_control_events(bool c) {
  wire(c, *lb, SelectEvent, &generic_list_form::row_selected);
  wire(c, *lb, DoubleClickEvent, &generic_list_form::accept_click);
  wire(c, *ok, ClickEvent, &generic_list_form::accept_click);
  wire(c, *cancel, ClickEvent, &generic_list_form::cancel_click);
  wire(c, *random_button, ClickEvent, &generic_list_form::random_click);
  wire(c, *this, CloseEvent, &generic_list_form::close_box);
}

void generic_list_form::form_created() {
  set_back_color(form_face_color());
  const bool hands = mode_ == pick_hand || mode_ == pick_hand_card;
  set_text(hands ? "Select Hand" : "Select Deck");
  // Each row shows the name, the owner for hands, and the card count. rows_ keeps each row's pool
  // index in the same order.
  for (int pool : card_containers(hands ? pool_kind_hand : pool_kind_deck)) {
    const pool_struct& record = pool_array[static_cast<std::size_t>(pool)];
    WString row = record_text(record.name);
    if (hands) row += " (" + hand_owner_text(record.owner) + ")";
    lb->add(row + WString::format("  %d cards", pool_piece_count(pool)));
    rows_.push_back(pool);
  }
  // A left edge of -1 means no picker has yet been closed while visible.
  if (remembered_place.left != -1) move(remembered_place);
  if (rows_.size() > 1) {
    // With several rows, OK stays disabled until row_selected enables it.
    ok->disable();
    return;
  }
  // One hand or deck is the answer without asking; none leaves only Cancel.
  if (rows_.size() == 1) {
    lb->select(0);
    // For a card question this lists the single container's cards and the picker stays open. For a
    // container question it closes before it is ever shown.
    accept(0, false);
  }
}

bool generic_list_form::row_selected(WWindow&, WObject&, WEventData&) {
  ok->enable();
  return true;
}

bool generic_list_form::accept_click(WWindow&, WObject&, WEventData&) {
  accept(lb->selected(), false);
  return true;
}

void generic_list_form::accept(int row, bool random) {
  // A row out of range, such as -1 with nothing selected, does nothing.
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  const int rows = static_cast<int>(rows_.size());
  if (random) card_picker_position = card_picked_randomly;
  else card_picker_position = row == 0 ? 0 : (row == rows - 1 ? 2 : 1);
  const int chosen = rows_[static_cast<std::size_t>(row)];
  // Only modes 2 and 4 go on to a second stage. In modes 5 and 6 the chosen value is a card and is
  // returned the way a pool would be.
  if (mode_ == pick_hand_card || mode_ == pick_deck_card) {
    list_cards(chosen);
    return;
  }
  card_picker_mode = chosen;
  close_picker();
}

void generic_list_form::list_cards(int pool) {
  const bool hand = mode_ == pick_hand_card;
  lb->clear();
  rows_ = container_cards(pool);
  for (int card : rows_) lb->add(seen_class_name(card));
  // Random needs at least two cards. OK is enabled at once; pressed with no row selected, accept
  // ignores it.
  random_button->enable(rows_.size() > 1);
  ok->enable();
  set_text(hand ? "Select Card From Hand" : "Select Card From Deck");
  // From here on, accept returns a card, not a pool.
  mode_ = hand ? listing_hand_cards : listing_deck_cards;
}

bool generic_list_form::cancel_click(WWindow&, WObject&, WEventData&) {
  card_picker_mode = -1;
  close_picker();
  return true;
}

bool generic_list_form::random_click(WWindow&, WObject&, WEventData&) {
  card_picker_position = card_picked_randomly;
  // With no rows the answer is nothing and the picker closes.
  if (rows_.empty()) {
    card_picker_mode = -1;
    close_picker();
    return true;
  }
  // The row is drawn uniformly from all rows and selected in the list before it is accepted.
  const int row = random_below(static_cast<int>(rows_.size()));
  lb->select(row);
  accept(row, true);
  return true;
}

bool generic_list_form::close_box(WWindow&, WObject&, WEventData&) {
  card_picker_mode = -1;
  close_picker();
  return true;
}

// Reached by every way out; a call after the window has closed does nothing.
void generic_list_form::close_picker() {
  if (!is_open()) return;
  // A picker that answered at once was never seen: its place is not the user's.
  if (visible()) remembered_place = rect();
  close_window();
}
