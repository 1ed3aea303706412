#pragma once
// Dealing: a deck's cards go round-robin from the top to the ticked hands, a number each
// or the whole deck shared evenly (the rest kept in the deck). The number is kept as the
// deck's default for the next deal, one "Cards Dealt From Deck" is recorded, and the open
// windows of the hands dealt to show their new cards.

#include <vector>

#include "cards/deal_cards_form_base.h"

class deal_cards_form : public __deal_cards_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool choose_number(WWindow&, WObject&, WEventData&);
  bool deal_cards(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);

  // Moves the card from its deck into the hand, giving it the hand's face.
  void deal_card_to_checked_hand(int card, int hand);
  // The byte of the deck's card-back class that keeps the default number, or null.
  std::uint8_t* default_number_byte() const;

  int deck_number_ = -1;
  int deck_ = -1;
  std::vector<int> hands_;  // per hand box, its hand's pool index
};
