/*
 * Runs one hand's window. The hand's pool index and its number among the hands arrive through
 * dialog_result and dialog_arg when the form is created, and most handlers first check that the
 * pool is still a hand. The card list is rebuilt from container_cards in pool order, so a row
 * index maps straight to a card. Moves between containers go through transfer, which rewrites this
 * window and posts card_command_play to the other container's window; a recorder then logs the
 * move with the card's position and face. Playing a card, gathering board cards and closing
 * windows after a delete are handed to the main window as posted user events.
 */
#include "cards/card_hand_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "cards/set_card_order_in_hand_form.h"
#include "data/game_data.h"
#include "data/interaction_state.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/edit_text_form.h"
#include "ui/game_sounds.h"
#include "ui/main_window_owner.h"

namespace {

// The bit of the hand's deck_state that stores the Face Up box; form_created reads it back into
// the box, and a played card takes its face from the box.
constexpr std::int32_t face_up_bit = 1;
// What run_card_picker is asked for: a hand, a card in a hand, a deck or a card in a deck.
constexpr int pick_hand = 1, pick_hand_card = 2, pick_deck = 3, pick_deck_card = 4;

}  // namespace

void card_hand_form::connect_control_events(bool c) {
  wire(c, *this, CloseEvent, &card_hand_form::hide_on_close);
  wire(c, *this, ShowEvent, &card_hand_form::refresh_on_show);
  wire(c, *this, UserEvent, &card_hand_form::refresh_on_command);
  wire(c, *cardlist, DoubleClickEvent, &card_hand_form::play_card_click);
  wire(c, *faceup, ClickEvent, &card_hand_form::faceup_click);
  wire(c, *play_card_to_board, ClickEvent, &card_hand_form::play_card_click);
  wire(c, *return_card_to_deck, ClickEvent, &card_hand_form::return_card_to_deck_click);
  wire(c, *take_card_from_deck, ClickEvent, &card_hand_form::take_card_from_deck_click);
  wire(c, *give_card_to_other_hand, ClickEvent, &card_hand_form::give_card_to_other_hand_click);
  wire(c, *take_card_from_other_hand, ClickEvent, &card_hand_form::take_card_from_other_hand_click);
  wire(c, *sort_cards_in_hand, ClickEvent, &card_hand_form::sort_cards_in_hand_click);
  wire(c, *rename_hand, ClickEvent, &card_hand_form::rename_hand_click);
  wire(c, *delete_hand, ClickEvent, &card_hand_form::delete_hand_click);
  wire(c, *pick_up_all, ClickEvent, &card_hand_form::pick_up_all_click);
}

void card_hand_form::form_created() {
  set_back_color(form_face_color());
  hand_ = dialog_result;
  hand_number_ = dialog_arg;
  // If the pool passed in is no longer a hand, the window closes at once and nothing else is set
  // up.
  if (!hand_present()) {
    close_window();
    return;
  }
  set_hand_window_title();
  fill_hand_card_list();
  faceup->set_checked((pool_array[static_cast<std::size_t>(hand_)].deck_state & face_up_bit) != 0);
}

bool card_hand_form::hand_present() const { return is_hand(hand_); }

void card_hand_form::fill_hand_card_list() {
  if (!hand_present() || cardlist == nullptr) return;
  cardlist->clear();
  for (int card : container_cards(hand_)) {
    cardlist->add(seen_class_name(card));
    // A card entering the hand took this face already; one whose play was called off, or
    // one of a game saved before that, takes it now.
    piece_array[static_cast<std::size_t>(card)].hidden = hand_card_face(hand_);
  }
}

void card_hand_form::set_hand_window_title() {
  if (!hand_present()) return;
  const pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
  set_text("Hand: " + record_text(hand.name) + " (" + card_owner_text(hand.owner) + ") " +
           WString::format("%d", pool_piece_count(hand_)) + " Cards");
}

int card_hand_form::selected_hand_card() {
  // With a single card no selection is needed; otherwise an unselected list gives -1 and the
  // message below.
  const int row = cardlist->count() == 1 ? 0 : cardlist->selected();
  if (row >= 0) {
    const std::vector<int> cards = container_cards(hand_);
    // The row can outrun the cards when the hand changed after the list was filled.
    if (row < static_cast<int>(cards.size())) return cards[static_cast<std::size_t>(row)];
    WMessageBox::show(this, "An unidentified error has prevented the top card from being accessed.  Operation aborted.",
                      "Top Card Not Found!", WMessageBox::OK | WMessageBox::Stop);
    return -1;
  }
  WMessageBox::show(this, "You must first pick a card to transfer.", "No Card Selected",
                    WMessageBox::OK | WMessageBox::Stop);
  return -1;
}

int card_hand_form::position_in_hand(int card) const {
  const std::vector<int> cards = container_cards(hand_);
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i] == card) return i == 0 ? 0 : (i + 1 == cards.size() ? 2 : 1);
  return 0;
}

bool card_hand_form::transfer(int card, int target) {
  // The source is read before the move, because afterwards location holds the target.
  const int source = piece_array[static_cast<std::size_t>(card)].location;
  if (!move_card_between_containers(card, target)) return false;
  // The container that is not this hand learns of the move through its window, if it has one, by
  // card_command_play; this window rewrites itself directly.
  const int other = source == hand_ ? target : source;
  if (other != hand_)
    if (WFormWindow* window = container_window(other)) post_user_event(*window, card_command_play);
  set_hand_window_title();
  fill_hand_card_list();
  return true;
}

bool card_hand_form::hide_on_close(WWindow&, WObject&, WEventData&) {
  // Closing only hides the window; the form stays alive, and a later show or user event brings it
  // back refreshed.
  hide();
  return true;
}

void card_hand_form::show_to_viewer() {
  fill_hand_card_list();
  set_hand_window_title();
}

bool card_hand_form::refresh_on_show(WWindow&, WObject&, WEventData&) {
  show_to_viewer();
  return false;
}

bool card_hand_form::refresh_on_command(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;  // the hand went: the main window closes its window
  show_to_viewer();
  show();
  return true;
}

bool card_hand_form::faceup_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  std::int32_t& options = pool_array[static_cast<std::size_t>(hand_)].deck_state;
  // The box's state goes into the hand record and marks the game changed.
  options = faceup->checked() ? (options | face_up_bit) : (options & ~face_up_bit);
  game_changed = 1;
  return true;
}

bool card_hand_form::play_card_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  const int card = selected_hand_card();
  if (card < 0) return true;
  // The card leaves face up or face down as the box says, before the main window places it.
  piece_array[static_cast<std::size_t>(card)].hidden = faceup->checked() ? card_face_up : card_face_down;
  hand_play_form = this;
  WWindow* main = main_window_owner();
  if (main) main->bring_to_top();
  card_command_arg = card;
  // The card number goes through card_command_arg and the interaction state switches to placing a
  // hand card; the window then hides and the main window gets card_command_play.
  if (interaction_state_code* state = linked_interaction_state()) *state = hand_card_placing;
  hide();
  if (main) post_user_event(*main, card_command_play);
  return true;
}

bool card_hand_form::return_card_to_deck_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  const int card = selected_hand_card();
  if (card < 0) return true;
  const std::vector<int> decks = card_containers(pool_kind_deck);
  if (decks.empty()) {
    WMessageBox::show(this, "There is no card deck to return the card to.", "No Card Decks",
                      WMessageBox::OK | WMessageBox::Information);
    return true;
  }
  // With one deck there is nothing to choose; otherwise the picker gives the deck, and give_card
  // ignores a result that is not a deck.
  const int deck = decks.size() == 1 ? decks.front() : run_card_picker(pick_deck, nullptr);
  give_card(card, deck, is_deck, record_card_returned_to_deck);
  return true;
}

bool card_hand_form::take_card_from_deck_click(WWindow&, WObject&, WEventData&) {
  take_card(pick_deck_card, is_deck, record_card_taken_from_deck);
  return true;
}

bool card_hand_form::give_card_to_other_hand_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  const int card = selected_hand_card();
  if (card < 0) return true;
  // Given to this hand itself, the card stays; the give is recorded all the same.
  give_card(card, run_card_picker(pick_hand, nullptr), is_hand, record_card_given_to_hand);
  return true;
}

bool card_hand_form::take_card_from_other_hand_click(WWindow&, WObject&, WEventData&) {
  take_card(pick_hand_card, is_hand, record_card_taken_from_hand);
  return true;
}

void card_hand_form::give_card(int card, int target, pool_question of_kind, card_move_recorder record) {
  // A target that is not of the asked kind ends here with nothing moved or recorded.
  if (!of_kind(target) || !hand_present()) return;
  // The position is taken before the transfer, while the card is still in this hand.
  const int position = position_in_hand(card);
  if (!transfer(card, target)) return;
  record(hand_, card, position, piece_array[static_cast<std::size_t>(card)].hidden, target);
}

void card_hand_form::take_card(int pick, pool_question of_kind, card_move_recorder record) {
  if (!hand_present()) return;
  const int card = run_card_picker(pick, nullptr);
  // The hand is checked again after the picker returns, since it may have gone meanwhile.
  if (!is_card_piece(card) || !hand_present()) return;
  const int source = piece_array[static_cast<std::size_t>(card)].location;
  if (!of_kind(source) || !transfer(card, hand_)) return;
  record(hand_, card, card_picker_position, piece_array[static_cast<std::size_t>(card)].hidden, source);
}

bool card_hand_form::sort_cards_in_hand_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  dialog_result = hand_;
  dialog_arg = hand_number_;
  set_card_order_in_hand_form ordering;
  // dialog_result and dialog_arg pass the hand to the order form, as they passed it to this form.
  ordering.create_form(nullptr);
  if (!is_open()) return true;
  repaint_window();
  fill_hand_card_list();
  return true;
}

bool card_hand_form::rename_hand_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  // The old name is kept so that an unchanged name neither rewrites the record nor marks the game
  // changed.
  const WString before = record_text(pool_array[static_cast<std::size_t>(hand_)].name);
  dialog_text = before;
  edit_text_form entry;
  entry.create_form(nullptr);
  if (!hand_present()) return true;
  if (dialog_text != before) {
    pool_struct& hand = pool_array[static_cast<std::size_t>(hand_)];
    set_record_text(hand.name, dialog_text, sizeof hand.name);
    game_changed = 1;
  }
  if (is_open()) set_hand_window_title();
  return true;
}

bool card_hand_form::delete_hand_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  // Both prompts default to Cancel.
  constexpr unsigned style = WMessageBox::OKCancel | WMessageBox::Exclamation | WMessageBox::DefaultButton2;
  if (WMessageBox::show(this,
                        "When a hand is deleted it has serveral effects.  First, all the cards in this hand will be "
                        "permanently  \n\rremoved from the game.  Secondly, the turn replay file will be cleared, and all "
                        "stored actions will be \n\rlost (which also means you will not be able to UNDO any operation "
                        "prior to this deletion).  \n\r\n\rAre you sure you want to delete this hand?",
                        "Confirm Deletion", style) != WMessageBox::IdOK)
    return true;
  if (WMessageBox::show(this, "Are you DARN sure you want to delete this hand?", "Confirm Deletion Again", style) !=
      WMessageBox::IdOK)
    return true;
  // Checked once more, since the hand may have gone while the prompts were open.
  if (!hand_present()) return true;
  delete_card_hand(hand_);
  hand_ = -1;
  play_delete_sound();
  // The history restarts after the delete, as the first prompt warns, so no earlier action can be
  // undone.
  start_history();
  // Every hand and deck number after this hand may have changed: the main window closes
  // every card window, this one with them.
  hide();
  if (WWindow* main = main_window_owner()) post_user_event(*main, card_command_close_windows);
  return true;
}

bool card_hand_form::pick_up_all_click(WWindow&, WObject&, WEventData&) {
  if (!hand_present()) return true;
  // card_command_gather_to_hand, with this hand in card_command_arg, asks the main window to bring
  // the board's cards into this hand; without a main window nothing is asked.
  hand_play_form = this;
  WWindow* main = main_window_owner();
  if (!main) return true;
  main->bring_to_top();
  card_command_arg = hand_;
  post_user_event(*main, card_command_gather_to_hand);
  return true;
}
