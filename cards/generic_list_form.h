#pragma once
// The hand, deck and card picker: every card action that needs another container asks
// it. The caller puts the question into card_picker_mode (1 a hand, 2 a card of a hand, 3
// a deck, 4 a card of a deck) and reads the answer from it afterwards: the pool or the
// card, -1 when nothing was chosen; card_picker_position says where the choice lay. A
// single hand or deck is chosen without asking; the lists have no size limit.

#include <vector>

#include "cards/generic_list_form_base.h"

class generic_list_form : public __generic_list_form_Base {
 public:
  bool create_form(WWindow* owner);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool row_selected(WWindow&, WObject&, WEventData&);
  bool accept_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool random_click(WWindow&, WObject&, WEventData&);
  bool close_box(WWindow&, WObject&, WEventData&);

  // Takes the row as the choice (nothing without one).
  void accept(int row, bool random);
  // The second stage: the cards of the container chosen.
  void list_cards(int pool);
  void close_picker();

  int mode_ = -1;          // the question, then 5 (a card of a hand) or 6 (of a deck)
  std::vector<int> rows_;  // per row, its pool or card
};
