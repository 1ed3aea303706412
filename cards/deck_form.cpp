/*
 * Runs one deck's window. form_created maps the deck number passed in dialog_result to a pool
 * index, and every button then acts on that index. Dealing, ordering, adding and renaming run
 * dialogs to their end inside the click, passing the deck through dialog_result, dialog_arg or
 * dialog_text, and then refresh the count or title. Playing the top card and gathering all cards
 * hand the work to the main window through card_command_arg and a posted user event. Shuffling
 * moves piece records only through recorded moves, so the history can replay it.
 */
#include "cards/deck_form.h"

#include "board/board_render.h"
#include "board/symbol_previews.h"
#include "cards/cards_services.h"
#include "cards/deal_cards_form.h"
#include "cards/set_card_order_in_deck_form.h"
#include "cards/set_num_cards_to_add_form.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/recorders.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/edit_text_form.h"
#include "ui/game_sounds.h"
#include "ui/main_window_owner.h"

namespace {

// Colour handed to the preview drawing of the deck back in frame_1.
constexpr WColor back_colour{192, 192, 192};
// Bit of the pool's deck_state that holds the face-up choice. form_created reads it into the check
// box, and set_deck_face_up sets or clears it.
constexpr std::int32_t face_up_bit = 1;

}  // namespace

// ShowEvent and UserEvent both go to recount, so showing the window or posting any user event to
// it refreshes the count.
void deck_form::connect_control_events(bool c) {
  wire(c, *this, CloseEvent, &deck_form::hide_on_close);
  wire(c, *this, ShowEvent, &deck_form::recount);
  wire(c, *this, UserEvent, &deck_form::recount);
  wire(c, *frame_1, PaintEvent, &deck_form::draw_deck_back);
  wire(c, *deal, ClickEvent, &deck_form::deal_click);
  wire(c, *shuffle, ClickEvent, &deck_form::shuffle_click);
  wire(c, *sort_cards, ClickEvent, &deck_form::sort_cards_click);
  wire(c, *play_top_card, ClickEvent, &deck_form::play_top_card_click);
  wire(c, *faceup, ClickEvent, &deck_form::set_deck_face_up);
  wire(c, *delete_cards, ClickEvent, &deck_form::delete_cards_click);
  wire(c, *pick_up_all, ClickEvent, &deck_form::pick_up_all_click);
  wire(c, *rename_this_deck, ClickEvent, &deck_form::rename_this_deck_click);
  wire(c, *add_new_cards, ClickEvent, &deck_form::add_new_cards_click);
}

void deck_form::form_created() {
  set_back_color(form_face_color());
  // dialog_result carries the deck number in. A negative pool index from deck_pool_index closes
  // the window before anything reads pool_array.
  deck_number_ = dialog_result;
  deck_ = deck_pool_index(deck_number_);
  if (deck_ < 0) {
    close_window();
    return;
  }
  set_deck_window_title();
  show_deck_card_count();
  faceup->set_checked((pool_array[static_cast<std::size_t>(deck_)].deck_state & face_up_bit) != 0);
}

void deck_form::set_deck_window_title() {
  const pool_struct& deck = pool_array[static_cast<std::size_t>(deck_)];
  // The shown number is one past deck_number_, so deck 0 reads "Deck 1: " followed by its name
  // and, in brackets, its owner.
  set_text(WString::format("Deck %d: ", deck_number_ + 1) + record_text(deck.name) + "  (" +
           card_owner_text(deck.owner) + ")");
}

void deck_form::show_deck_card_count() {
  // Also writes the count back into the pool record. Skipped when the pool is no longer valid or
  // the label is not bound yet.
  if (!valid_pool(deck_) || label_1 == nullptr) return;
  const int count = static_cast<int>(container_cards(deck_).size());
  set_pool_count(deck_, count);
  label_1->set_text(WString::format("This deck currently contains %d cards.", count));
}

void deck_form::show_to_viewer() {
  if (!valid_pool(deck_)) return;
  set_deck_window_title();
  show_deck_card_count();
}

bool deck_form::hide_on_close(WWindow&, WObject&, WEventData&) {
  hide();
  return true;
}

bool deck_form::recount(WWindow&, WObject&, WEventData&) {
  show_deck_card_count();
  return false;
}

bool deck_form::draw_deck_back(WWindow&, WObject&, WEventData&) {
  // With no card set slot, or a canvas that cannot bind to frame_1, the frame stays unpainted; the
  // event counts as handled either way.
  const int slot = deck_card_set_slot(deck_);
  WCanvas canvas;
  if (slot < 0 || !canvas.bind(*frame_1)) return true;
  WBitmap back;
  if (draw_class_preview_colored(back, deck_back_class[static_cast<std::size_t>(slot)], canvas.size(), back_colour))
    canvas.copy({0, 0, back.width(), back.height()}, back, {0, 0});
  return true;
}

void deck_form::shuffle_deck() {
  // Copied once. It gives each place's piece index, and the swaps below never reread it.
  const std::vector<int> cards = container_cards(deck_);
  play_shuffle_sound();
  // Every ordering equally likely: each card in turn takes a random free place. to_place[k]
  // is the card (by its place in the deck) whose record goes to place k.
  const std::size_t m = cards.size();
  std::vector<std::size_t> to_place(m);
  std::vector<bool> taken(m, false);
  // r counts free places to skip, so each card lands on the r-th free place. Example with three
  // cards: card 0 draws 1 and takes place 1, card 1 draws 0 of two and takes place 0, and card 2
  // takes place 2, so to_place is [1, 0, 2].
  int remaining = static_cast<int>(m);
  for (std::size_t card = 0; card < m; ++card) {
    int r = random_below(remaining);
    std::size_t place = 0;
    for (;; ++place) {
      if (taken[place]) continue;
      if (r == 0) break;
      --r;
    }
    to_place[place] = card;
    taken[place] = true;
    --remaining;
  }
  // The cards change places by swaps of two records, each made of recorded order changes:
  // the history names a card by its record, so a replay must follow every card through
  // the shuffle, or it would show a card played later in the place of the one that held
  // its record before. The deck keeps its records, and every piece between two of them is
  // back in its own after each swap.
  std::vector<std::size_t> at(m), place_of(m);  // the card at each place, and each card's place
  // Trace with to_place [1, 0, 2]: place 0 wants card 1 from place 1, so the records at cards[0]
  // and cards[1] swap and card 0 moves to place 1. At place 1, card 0 is already there, and place
  // 2 never moved.
  for (std::size_t i = 0; i < m; ++i) at[i] = place_of[i] = i;
  for (std::size_t place = 0; place < m; ++place) {
    const std::size_t card = to_place[place], from = place_of[card];
    if (from == place) continue;
    // The places before this one are settled, so the card comes from a later one.
    const int low = cards[place], high = cards[from];
    move_piece_in_array(low, high, true);
    // When the two records are next to each other, the first move alone exchanges them.
    if (high - low > 1) move_piece_in_array(high - 1, low, true);
    const std::size_t displaced = at[place];
    at[from] = displaced;
    place_of[displaced] = from;
    at[place] = card;
    place_of[card] = place;
  }
  // One shuffle record, made after all the moves.
  record_deck_shuffled(deck_);
}

bool deck_form::shuffle_click(WWindow&, WObject&, WEventData&) {
  shuffle_deck();
  return true;
}

bool deck_form::play_top_card_click(WWindow&, WObject&, WEventData&) {
  const std::vector<int> cards = container_cards(deck_);
  // An empty deck shows the message and changes nothing.
  if (cards.empty()) {
    WMessageBox::show(this, "An unidentified error has prevented the top card from being accessed.  Operation aborted.",
                      "Top Card Not Found!", WMessageBox::OK | WMessageBox::Stop);
    return true;
  }
  show_deck_card_count();
  // The main window finishes the play using deck_play_form, the card in card_command_arg and the
  // interaction state, all set before the event is posted.
  deck_play_form = this;
  WWindow* main = main_window_owner();
  if (main) main->bring_to_top();
  // hidden becomes 0 for a face-up placement and 2 otherwise, by the check box at the moment of
  // play. The first card container_cards lists is the one played.
  piece_array[static_cast<std::size_t>(cards.front())].hidden = faceup->checked() ? 0 : 2;
  card_command_arg = cards.front();
  if (interaction_state_code* state = linked_interaction_state()) *state = deck_card_placing;
  if (main) post_user_event(*main, card_command_play);
  return true;
}

bool deck_form::set_deck_face_up(WWindow&, WObject&, WEventData&) {
  std::int32_t& options = pool_array[static_cast<std::size_t>(deck_)].deck_state;
  // Only the face-up bit changes; the rest of deck_state is kept.
  options = faceup->checked() ? (options | face_up_bit) : (options & ~face_up_bit);
  game_changed = 1;
  return false;
}

bool deck_form::delete_cards_click(WWindow&, WObject&, WEventData&) {
  const int answer = WMessageBox::show(
      this,
      "Decks themselves can not be deleted, however all cards in this deck will be permanently  \n\rremoved from the "
      "game if you continue with this delete operation (you can not use UNDO  \n\rto bring them back).  \n\r\n\rAre "
      "you sure you want to delete the cards in this deck?",
      "Confirm Deletion", WMessageBox::OKCancel | WMessageBox::Exclamation | WMessageBox::DefaultButton2);
  // Any answer but OK leaves the cards alone.
  if (answer != WMessageBox::IdOK) return true;
  // Each card is marked free, which takes it out of the deck, so the count shown afterwards drops
  // to what is left.
  for (int card : container_cards(deck_)) {
    piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
    mark_piece_free(piece);  // a removed card is in no deck
  }
  game_changed = 1;
  play_delete_sound();
  show_deck_card_count();
  return true;
}

bool deck_form::pick_up_all_click(WWindow&, WObject&, WEventData&) {
  deck_play_form = this;
  WWindow* main = main_window_owner();
  // Without a main window nothing is posted. The pool index, not the deck number, goes in
  // card_command_arg.
  if (!main) return true;
  main->bring_to_top();
  card_command_arg = deck_;
  post_user_event(*main, card_command_gather_to_deck);
  return true;
}

bool deck_form::rename_this_deck_click(WWindow&, WObject&, WEventData&) {
  pool_struct& deck = pool_array[static_cast<std::size_t>(deck_)];
  const WString before = record_text(deck.name);
  dialog_text = before;
  edit_text_form entry;
  // dialog_text carries the name in and the edited name out; the edit dialog runs to its end
  // inside this call.
  entry.create_form(nullptr);
  // The deck may be gone once the dialog closes, so the pool is checked again and pool_array
  // indexed afresh, not through the reference taken before.
  if (!valid_pool(deck_)) return true;
  if (dialog_text != before) {
    // Only a changed name is written, limited by the size of the name field, and only then is the
    // game marked changed.
    set_record_text(pool_array[static_cast<std::size_t>(deck_)].name, dialog_text, sizeof deck.name);
    game_changed = 1;
  }
  if (is_open()) set_deck_window_title();
  return true;
}

bool deck_form::deal_click(WWindow&, WObject&, WEventData&) {
  // The child dialog reads the deck number from dialog_result and the pool index from dialog_arg
  // in its form_created, as set_card_order_in_deck_form does. The count is shown again after it
  // closes.
  dialog_result = deck_number_;
  dialog_arg = deck_;
  deal_cards_form dealing;
  dealing.create_form(nullptr);
  show_deck_card_count();
  return true;
}

bool deck_form::sort_cards_click(WWindow&, WObject&, WEventData&) {
  // Same hand-over as deal_click.
  dialog_result = deck_number_;
  dialog_arg = deck_;
  set_card_order_in_deck_form ordering;
  ordering.create_form(nullptr);
  show_deck_card_count();
  return true;
}

bool deck_form::add_new_cards_click(WWindow&, WObject&, WEventData&) {
  // Here dialog_result carries the deck's card set slot rather than its number. Title and count
  // are refreshed only while this window is open and the deck is still valid.
  dialog_result = deck_card_set_slot(deck_);
  dialog_arg = deck_;
  set_num_cards_to_add_form adding;
  adding.create_form(nullptr);
  if (is_open() && valid_pool(deck_)) {
    set_deck_window_title();
    show_deck_card_count();
  }
  return true;
}
