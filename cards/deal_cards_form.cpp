/*
 * Runs the deal dialog for one deck. The caller sets dialog_result to the deck number and
 * dialog_arg to its pool index before the form is made. form_created gives each hand a ticked box
 * and fits the form to them. choose_number moves the option to a fixed count whenever the count is
 * edited. deal_cards hands the deck's cards out round-robin through deal_card_to_checked_hand. The
 * chosen count is written back, through default_number_byte, as the start value of the next deal.
 */
#include "cards/deal_cards_form.h"

#include "board/board_render.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "ui/game_sounds.h"

namespace {

// The value-kind byte of a deck's card-back class that keeps the number to deal.
constexpr int default_number_slot = 3;
// The sound and pause that end each of the first rounds.
constexpr int rounds_with_pause = 10;
constexpr int round_pause_ms = 200;
constexpr std::uint8_t sound_bit = 8;

// Sounds play when the setting is exactly 1 or has sound_bit set: 9 plays, 2 does not.
bool deal_sounds_on() { return sounds_on == 1 || (sounds_on & sound_bit) != 0; }

}  // namespace

void deal_cards_form::connect_control_events(bool c) {
  wire(c, *num_text, UpdateEvent, &deal_cards_form::choose_number);
  wire(c, *num_to_deal, DeltaPositionEvent, &deal_cards_form::choose_number);
  wire(c, *ok, ClickEvent, &deal_cards_form::deal_cards);
  wire(c, *cancel, ClickEvent, &deal_cards_form::cancel_click);
}

// The deck's card-set slot picks its card-back class from deck_back_class, and the default count
// lives in that class's value_kinds byte, so any deck with the same back class reads and writes
// the same byte. The result is null when the slot is out of range or the back class has no record.
std::uint8_t* deal_cards_form::default_number_byte() const {
  const int slot = deck_card_set_slot(deck_);
  if (slot < 0 || slot >= max_card_sets) return nullptr;
  const std::int32_t back = deck_back_class[static_cast<std::size_t>(slot)];
  class_struct* back_class = class_record(back);
  return back_class ? &back_class->value_kinds[default_number_slot] : nullptr;
}

void deal_cards_form::form_created() {
  set_back_color(form_face_color());
  deck_number_ = dialog_result;
  // dialog_arg gives the deck's pool index, which is_deck checks before any box is filled.
  deck_ = dialog_arg;
  const std::array<WCheckBox*, 20> boxes = hand_boxes();
  // Every box starts hidden, so boxes beyond the game's hands stay out of sight once the form is
  // shortened.
  for (WCheckBox* box : boxes) box->hide();
  if (!is_deck(deck_)) {
    close_window();
    return;
  }
  // Box i belongs to hands_[i]; at most twenty hands get a box, and each one starts ticked.
  for (int hand : card_containers(pool_kind_hand)) {
    if (hands_.size() >= boxes.size()) break;
    WCheckBox* box = boxes[hands_.size()];
    box->set_text(record_text(pool_array[static_cast<std::size_t>(hand)].name));
    box->show();
    box->set_checked(true);
    hands_.push_back(hand);
  }
  if (hands_.empty()) {
    WMessageBox::show(nullptr, "You must first create one or more card hands to receive cards dealt from a deck.",
                      "No Card Hands Defined", WMessageBox::OK | WMessageBox::Information);
    close_window();
    return;
  }
  const std::uint8_t* byte = default_number_byte();
  // A stored 0, or no byte at all, selects dealing the whole deck; any other value preselects that
  // count.
  const int start = byte ? *byte : 0;
  num_to_deal->set_position(start);
  num_text->set_text(WString::format("%d", num_to_deal->position()));
  deal_some->set_checked(start != 0);
  deal_all->set_checked(start == 0);

  // The form ends below the last row of hands.
  const int rows = (static_cast<int>(hands_.size()) - 1) / 2;
  // Two hands share a row of 12 dialog units. Three hands give rows 1, height 120 and a group box
  // 40 units tall from 76; twenty hands give rows 9 and the full 216.
  const int height = 108 + 12 * rows;
  const WRect client = dialog_to_pixels(0, 0, resource()->width, height);
  resize_client(client.width, client.height);
  const WRect group = dialog_to_pixels(4, 76, 292, height - 80);
  groupb_2->move(group.left, group.top, group.width, group.height);
}

// Typing or spinning a count means a fixed number per hand, so the option buttons follow the
// control.
bool deal_cards_form::choose_number(WWindow&, WObject&, WEventData&) {
  deal_some->set_checked(true);
  deal_all->set_checked(false);
  return false;
}

void deal_cards_form::deal_card_to_checked_hand(int card, int hand) {
  piece_struct& piece = piece_array[static_cast<std::size_t>(card)];
  // The hand's count is raised before the old place's count is lowered, so a full hand leaves the
  // card and both counts as they were.
  if (!raise_pool_count(hand)) return;  // a hand at its limit takes no more
  lower_pool_count(piece.location);
  piece.location = hand;
  piece.hidden = hand_card_face(hand);
}

bool deal_cards_form::deal_cards(WWindow&, WObject&, WEventData&) {
  const std::array<WCheckBox*, 20> boxes = hand_boxes();
  std::vector<int> ticked;
  for (std::size_t box = 0; box < hands_.size(); ++box)
    if (boxes[box]->checked()) ticked.push_back(hands_[box]);
  const int k = static_cast<int>(ticked.size());
  // Nothing can be shared among no hands.
  if (k == 0) {
    WMessageBox::show(this, "Tick one or more hands to receive the cards.", "No Hands Selected",
                      WMessageBox::OK | WMessageBox::Exclamation);
    return true;
  }
  const std::vector<int> cards = container_cards(deck_);
  const int deck_cards = static_cast<int>(cards.size());
  // The deck's stored count is set to the cards actually found in it before any arithmetic uses
  // it.
  set_pool_count(deck_, deck_cards);
  // Only the low 16 bits of the up-down position are read, as a signed value.
  int n = static_cast<std::int16_t>(num_to_deal->position() & 0xFFFF);
  int all = 0;
  constexpr unsigned ask = WMessageBox::OKCancel | WMessageBox::Question;
  // Asking for more than the deck holds falls back to an even share. With 52 cards, 3 hands and 20
  // each, 60 > 52, so each hand gets 17 and one card stays. Cancelling changes nothing.
  if (static_cast<long long>(n) * k > deck_cards) {
    if (WMessageBox::show(this,
                          "The deck does not have enough cards to deal out the selected quantity to each hand.  \n\rIf "
                          "you continue, VXO will evenly deal out as many cards as are in the deck,  \n\r(any extra "
                          "cards will be kept in the deck), \n\r\n\rDeal out cards now?",
                          "Not Enough Cards in Deck", ask) != WMessageBox::IdOK)
      return true;
    n = deck_cards / k;
  } else if (deal_all->checked()) {
    all = 1;
    // Dealing the whole deck warns of a widow: 52 cards to 3 hands leaves 52 % 3 = 1 in the deck.
    if (deck_cards % k != 0 &&
        WMessageBox::show(this,
                          WString::format("After dealing out all of the cards, a widow of %d", deck_cards % k) +
                              "will remain.  \n\r\n\rDo you want to continue?",
                          "Widow Will Remain", ask) != WMessageBox::IdOK)
      return true;
    n = deck_cards / k;
  }
  // A negative count deals nothing.
  const int total = n < 0 ? 0 : n * k;
  int dealt = 0, turn = 0;
  // Cards go from the top, one to each ticked hand in box order, and dealt counts every card
  // handed out. A sound and pause follow each completed round while dealt / k is below
  // rounds_with_pause. The final round is silent because the loop breaks first: with k = 2 and 4
  // cards, only round one sounds.
  for (int card : cards) {
    if (dealt >= total) break;
    deal_card_to_checked_hand(card, ticked[static_cast<std::size_t>(turn)]);
    if (++dealt >= total) break;
    if (++turn == k) {
      turn = 0;
      if (deal_sounds_on() && dealt / k < rounds_with_pause) {
        play_card_sound();
        pause_ms(round_pause_ms);
      }
    }
  }
  // The saved default is 0 for ALL, else the low byte of n, which after a shortage is the reduced
  // share.
  if (std::uint8_t* byte = default_number_byte()) *byte = deal_all->checked() ? 0 : static_cast<std::uint8_t>(n & 0xFF);
  game_changed = 1;
  close_window();
  // The record takes the deck, the cards dealt, whether ALL was chosen and the number of hands
  // ticked.
  record_cards_dealt(deck_, dealt, all, k);
  // The hands dealt to show their new cards at once.
  for (int hand : ticked)
    if (WFormWindow* window = container_window(hand)) post_user_event(*window, card_command_play);
  return true;
}

bool deal_cards_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
