/*
 * Adds cards to a new deck from the card set in one slot. form_created checks the slot and the
 * deck, counts the set's card records, notes whether classes for this slot already exist, and
 * shrinks the form to its standard part. OK either makes the same number of each card type at
 * once, or opens the custom part, where each Add Card click makes the cards of one type. When no
 * classes exist they are made on demand, with record 0 as the back. finish records the deck once
 * and closes the form.
 */
#include "cards/set_num_cards_to_add_form.h"

#include <cstring>

#include "board/board_render.h"
#include "board/symbol_previews.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "history/recorders.h"
#include "platform/wcanvas.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

namespace {

// These are the codes stored in visibility_ and passed to record_deck_added.
constexpr int visibility_hidden = 0, visibility_player = 1, visibility_all = 3;
constexpr WColor read_only_grey{192, 192, 192};

// Fills class c from the set's record. The class takes the record as its symbol, and its name is
// zeroed before 25 bytes of the card's name are copied in. It is marked as a card of this slot
// through value_kinds[0] and [1], which form_created and next_card_class match on. A new class is
// open to all players.
void init_card_class(int c, int slot, int record) {
  class_struct& k = class_array[static_cast<std::size_t>(c)];
  const card_symbol_struct& card = card_set_symbols[static_cast<std::size_t>(slot)][static_cast<std::size_t>(record)];
  k.symbol = record;
  std::memset(k.name, 0, sizeof k.name);
  std::memcpy(k.name, card.name, 25);
  std::memset(k.values, 0, sizeof k.values);
  std::memset(k.value_kinds, 0, sizeof k.value_kinds);
  k.value_kinds[0] = card_value_kind;
  k.value_kinds[1] = static_cast<std::uint8_t>(slot);
  k.owner = owner_all_players;
  k.hidden_symbol = 0;
  k.facing_set = 0;
}

}  // namespace

void set_num_cards_to_add_form::connect_control_events(bool c) {
  wire(c, *mainok, ClickEvent, &set_num_cards_to_add_form::mainok_click);
  wire(c, *cancel, ClickEvent, &set_num_cards_to_add_form::cancel_click);
  wire(c, *add_this_card, ClickEvent, &set_num_cards_to_add_form::add_this_card_click);
  wire(c, *frame_4, PaintEvent, &set_num_cards_to_add_form::frame_4_paint);
  wire(c, *this, CloseEvent, &set_num_cards_to_add_form::close_box);
}

void set_num_cards_to_add_form::form_created() {
  set_back_color(form_face_color());
  full_height_ = client_size().height;
  slot_ = dialog_result;
  deck_ = dialog_arg;
  if (slot_ < 0 || slot_ >= max_card_sets || !valid_pool(deck_) || card_set_symbols[static_cast<std::size_t>(slot_)].empty()) {
    // Without its set's cards the form has nothing to add.
    show_message("The card symbol set of this deck is not loaded:  \n\rno cards can be added to it.");
    close_window();
    return;
  }
  textb_2->set_text(record_text(pool_array[static_cast<std::size_t>(deck_)].name));
  for (const card_symbol_struct& card : card_set_symbols[static_cast<std::size_t>(slot_)]) {
    if (card.name[0] == 0) break;
    ++records_;
  }
  label_1->set_text(WString::format("(%d card types + card back)", records_ - 1));
  // Only a logged-on player can be the one the cards are known to.
  if (!logged_on_as_player()) known_to_player->disable();
  // The client area ends 35 pixels below frame_1, OK and Cancel whole above its edge.
  resize_client(client_size().width, frame_1->top() + frame_1->height() + 35);
  for (const class_struct& k : class_array) {
    if (is_end_record(k)) break;
    if (!is_free_record(k) && k.value_kinds[0] == card_value_kind && k.value_kinds[1] == slot_) classes_exist_ = true;
  }
}

int set_num_cards_to_add_form::next_card_class(int after) const {
  // The search starts after `after`, or at 0 when `after` is negative, and stops at the end
  // record. For example, with the back at class 5 and cards at 6 and 9, next_card_class(5) gives 6
  // and next_card_class(9) gives -1.
  for (int c = std::max(after + 1, 0); in_class_array(c); ++c) {
    const class_struct& k = class_array[static_cast<std::size_t>(c)];
    if (is_end_record(k)) break;
    if (!is_free_record(k) && k.value_kinds[0] == card_value_kind && k.value_kinds[1] == slot_) return c;
  }
  return -1;
}

int set_num_cards_to_add_form::new_card_class(int record) {
  const int c = add_class();
  if (c < 0) {
    // add_class said why; the card types after it cannot be made.
    show_message("No more card classes can be made:  \n\rthe remaining card types are not added to the deck.");
    finish();
    return -1;
  }
  init_card_class(c, slot_, record);
  // Record 0 is the card back. Its class is kept in deck_back_class, so searches can start after
  // it and skip the back.
  if (record == 0) deck_back_class[static_cast<std::size_t>(slot_)] = c;
  return c;
}

bool set_num_cards_to_add_form::make_cards(int card_class, int count) {
  for (int i = 0; i < count; ++i) {
    // A full deck returns false, which ends the caller's loop over card types.
    if (!check_pool_room(deck_)) return false;
    // next_free_piece_ lets each search start past the last piece made instead of at the start of
    // the array.
    const int p = add_piece_from(next_free_piece_);
    if (p < 0) return true;  // add_piece reported the full piece array; the next type tries again
    next_free_piece_ = p + 1;
    piece_struct& card = piece_array[static_cast<std::size_t>(p)];
    const class_struct& k = class_array[static_cast<std::size_t>(card_class)];
    std::memset(card.name, 0, sizeof card.name);
    std::memcpy(card.name, k.name, 25);
    card.class_index = card_class;
    std::memset(card.values, 0, sizeof card.values);
    card.value_kinds[0] = card_value_kind;
    // The option buttons set each card's visibility. Cards hidden from all, and cards known to one
    // player, lie face down, with value_kinds[1] holding owner_no_players or the current player.
    // Cards known to all lie face up.
    if (all_hidden->checked()) {
      card.value_kinds[1] = owner_no_players;
      card.hidden = card_face_down;
    } else if (known_to_player->checked()) {
      card.value_kinds[1] = static_cast<std::uint8_t>(current_player);
      card.hidden = card_face_down;
    } else {
      card.value_kinds[1] = owner_all_players;
      card.hidden = card_face_up;
    }
    // Both spare and location point at the deck, and raise_pool_count keeps the deck's count in
    // step with each card made.
    card.spare = deck_;
    card.location = deck_;
    card.flags = flag_in_pool;
    card.facing = 0;
    raise_pool_count(deck_);
  }
  return true;
}

bool set_num_cards_to_add_form::mainok_click(WWindow&, WObject&, WEventData&) {
  // From here on, finish records the deck, including after the close box. In custom mode Cancel is
  // disabled further down.
  cancelled_ = false;
  pool_struct& deck = pool_array[static_cast<std::size_t>(deck_)];
  set_record_text(deck.name, textb_2->text(), sizeof deck.name);
  // The deck's owner and visibility_ follow the same option the cards use; the last branch covers
  // all_hidden.
  if (known_to_player->checked()) {
    deck.owner = static_cast<std::uint8_t>(current_player);
    visibility_ = visibility_player;
  } else if (known_to_all->checked()) {
    deck.owner = owner_all_players;
    visibility_ = visibility_all;
  } else {
    deck.owner = owner_no_players;
    visibility_ = visibility_hidden;
  }

  if (standard->checked()) {
    const int each = updown_1->position();
    if (classes_exist_) {
      // Existing classes are walked starting after the card back. The first false from make_cards,
      // meaning a full deck, stops the walk.
      for (int c = next_card_class(deck_back_class[static_cast<std::size_t>(slot_)]); c >= 0; c = next_card_class(c))
        if (!make_cards(c, each)) break;
    } else {
      // A class is made for each record, the back included, but cards are made only for records 1
      // and up. With records_ at 14, that is 14 classes and cards of 13 types. When new_card_class
      // fails it has already closed the form, so the handler returns at once.
      for (int record = 0; record < records_; ++record) {
        const int c = new_card_class(record);
        if (c < 0) return true;
        if (record > 0 && !make_cards(c, each)) break;
      }
    }
    finish();
    return true;
  }

  // Custom: the whole form, one card type at a time.
  resize_client(client_size().width, full_height_);
  for (WTextBox* box : {textb_1, textb_2}) {
    box->set_read_only(true);
    box->set_back_color(read_only_grey);
  }
  // The first step's choices are now frozen: the text boxes become read-only grey and its buttons
  // are disabled, so only the custom controls still act.
  for (WWindow* w : std::initializer_list<WWindow*>{updown_1, standard, optb_1, all_hidden, known_to_player,
                                                     known_to_all, cancel, mainok})
    w->disable();
  label_1->set_fore_color(WColor(128, 128, 128));
  frame_1->hide();
  set_default_button(add_this_card);
  if (classes_exist_) {
    current_class_ = next_card_class(deck_back_class[static_cast<std::size_t>(slot_)]);
    if (current_class_ < 0) {
      finish();
      return true;
    }
  } else {
    // The back class is made first, without cards. With records_ below 2 the set holds only a
    // back, so there is nothing to add.
    if (new_card_class(0) < 0) return true;
    if (records_ < 2) {
      finish();
      return true;
    }
    current_record_ = 1;
    current_class_ = new_card_class(1);
    if (current_class_ < 0) return true;
  }
  show_current_card();
  return true;
}

bool set_num_cards_to_add_form::add_this_card_click(WWindow&, WObject&, WEventData&) {
  // current_class_ is -1 once every type has been handled, so a later click adds nothing.
  if (current_class_ < 0) return true;
  // qty_to_add ranges from 0 to 99, so a count of 0 skips a type.
  if (!make_cards(current_class_, qty_to_add->position())) {
    finish();
    return true;
  }
  // Moves to the next type: the next existing class, or else a new class for the next record until
  // records_ is reached. A result of -1 ends the run through finish.
  if (classes_exist_) {
    current_class_ = next_card_class(current_class_);
  } else if (++current_record_ >= records_) {
    current_class_ = -1;
  } else {
    current_class_ = new_card_class(current_record_);
    if (current_class_ < 0) return true;
  }
  if (current_class_ < 0) {
    finish();
    return true;
  }
  show_current_card();
  return true;
}

void set_num_cards_to_add_form::show_current_card() {
  card_name->set_text(record_text(class_array[static_cast<std::size_t>(current_class_)].name));
  // frame_4_paint is also called directly after the repaint, so the new card's preview is drawn at
  // once.
  frame_4->repaint_window();
  WEventData none;
  frame_4_paint(*this, *frame_4, none);
}

bool set_num_cards_to_add_form::frame_4_paint(WWindow&, WObject&, WEventData&) {
  // Before a card is current there is nothing to preview. A failed bind or a failed draw leaves
  // the frame as it is.
  if (current_class_ < 0 || frame_4 == nullptr) return true;
  WCanvas canvas;
  if (!canvas.bind(*frame_4)) return true;
  WBitmap preview;
  if (draw_class_preview(preview, current_class_, canvas.size()))
    canvas.copy({0, 0, preview.width(), preview.height()}, preview, {0, 0});
  return true;
}

bool set_num_cards_to_add_form::cancel_click(WWindow&, WObject&, WEventData&) {
  cancelled_ = true;
  finish();
  return true;
}

bool set_num_cards_to_add_form::close_box(WWindow&, WObject&, WEventData&) {
  finish();
  return true;
}

void set_num_cards_to_add_form::finish() {
  // A form that is already closed does nothing. Setting cancelled_ before closing keeps a second
  // call from recording the deck again.
  if (!is_open()) return;
  // The deck's piece count at this point is what gets recorded, so cards made before a full deck
  // or a failure still count.
  if (!cancelled_ && valid_pool(deck_))
    record_deck_added(deck_, pool_piece_count(deck_), visibility_);
  cancelled_ = true;  // recorded once
  close_window();
}
