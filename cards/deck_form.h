#pragma once
// The window of one deck (modeless): its card back and count, and every action on the
// deck: deal, shuffle, order, play the top card onto the board (the main window finishes
// the play at the next click on the map), delete the deck's cards, pick up every card
// on the board, rename the deck and add cards. Closing it only hides it; any command
// posted to it recounts the deck.

#include "cards/deck_form_base.h"

class deck_form : public __deck_form_Base {
 public:
  // The deck's number and pool index (-1 when there was no deck of the number).
  int deck_number() const { return deck_number_; }
  int deck_pool() const { return deck_; }

  void show_deck_card_count();
  // The title and the count made again as they stand now.
  void show_to_viewer();
  void shuffle_deck();

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool hide_on_close(WWindow&, WObject&, WEventData&);
  bool recount(WWindow&, WObject&, WEventData&);
  bool draw_deck_back(WWindow&, WObject&, WEventData&);
  bool deal_click(WWindow&, WObject&, WEventData&);
  bool shuffle_click(WWindow&, WObject&, WEventData&);
  bool sort_cards_click(WWindow&, WObject&, WEventData&);
  bool play_top_card_click(WWindow&, WObject&, WEventData&);
  bool set_deck_face_up(WWindow&, WObject&, WEventData&);
  bool delete_cards_click(WWindow&, WObject&, WEventData&);
  bool pick_up_all_click(WWindow&, WObject&, WEventData&);
  bool rename_this_deck_click(WWindow&, WObject&, WEventData&);
  bool add_new_cards_click(WWindow&, WObject&, WEventData&);

  void set_deck_window_title();

  int deck_number_ = -1;
  int deck_ = -1;
};
