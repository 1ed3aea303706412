#pragma once
// The add-cards form: given a card-set slot (dialog_result) and a deck (dialog_arg), it
// names the deck, sets who knows its new cards, and adds cards: the same number of each
// card type, or (custom) a number per type, one type after the other. A deck whose set
// has no classes yet gets them here, the card back first. Closing after OK records
// "New Deck Added"; Cancel before OK leaves the deck as it was.

#include "cards/set_num_cards_to_add_form_base.h"

class set_num_cards_to_add_form : public __set_num_cards_to_add_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool mainok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool add_this_card_click(WWindow&, WObject&, WEventData&);
  bool frame_4_paint(WWindow&, WObject&, WEventData&);
  bool close_box(WWindow&, WObject&, WEventData&);

  // The next card class of the slot after the class, in class-array order; -1 for none.
  int next_card_class(int after) const;
  // A new class for card record i of the set, -1 (with the form closed) when none is made.
  int new_card_class(int record);
  // Makes `count` cards of the class in the deck; false when the pieces or the deck are full.
  bool make_cards(int card_class, int count);
  void show_current_card();
  // Records the deck (after OK, unless cancelled) and closes the form.
  void finish();

  int full_height_ = 0;  // of the client area
  int slot_ = 0;
  int deck_ = -1;
  int records_ = 0;  // the set's card records, the back included
  bool classes_exist_ = false;
  int current_class_ = -1;
  int current_record_ = 0;
  bool cancelled_ = true;  // until OK
  int visibility_ = 0;
  int next_free_piece_ = 0;
};
