#pragma once
// The window and looks that a deck's and a hand's card ordering forms share: one layout,
// the deck's with the choice of the top or the bottom and its buttons beside it, the
// hand's with its buttons in the middle and its old list in the card windows' ink.

#include "ui/pick_order_form_base.h"

class __card_order_form_Base : public __pick_order_form_Base {
 protected:
  // Whose cards the form orders.
  enum class holder { deck, hand };
  explicit __card_order_form_Base(holder of);

  void set_properties() override;

 private:
  bool inked_old_list_;
};
