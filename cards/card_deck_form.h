#pragma once
// The deck list (Cards > Decks): the game's decks with their owners and card counts. A
// double click opens a deck's window, "Open All" every deck's, "Add New Deck" makes one.

#include <vector>

#include "cards/card_lists_form_base.h"

class card_deck_form : public __card_lists_form_Base {
 public:
  card_deck_form() : __card_lists_form_Base(card_list_kind::decks) {}

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool rewrite_rows(WWindow&, WObject&, WEventData&);
  bool decklist_double_click(WWindow&, WObject&, WEventData&);
  bool done_click(WWindow&, WObject&, WEventData&);
  bool add_new_deck_click(WWindow&, WObject&, WEventData&);
  bool open_all_click(WWindow&, WObject&, WEventData&);

  void fill_deck_list();
  void show_list_colour();

  std::vector<int> decks_;  // per row, the deck's pool index
};

// A deck's row: its name, owner and card count.
WString deck_row_text(int pool);
