#pragma once
// The window of one hand (modeless): the hand's cards as the logged-on player may see
// them, and every action on the hand: play a card onto the board (the main window
// finishes the play at the next click on the map), return a card to a deck, take one from
// a deck, give one to another hand, take one from another hand, order the hand, rename
// it, delete it with its cards, and pick up every card on the board. Closing it only
// hides it; any command posted to it shows its hand again.

#include <cstdint>
#include <vector>

#include "cards/card_hand_form_base.h"

class card_hand_form : public __card_hand_form_Base {
 public:
  // The hand's pool index and number.
  int hand_pool() const { return hand_; }
  int hand_number() const { return hand_number_; }

  // The list made again from the hand, each card's face as the hand's owner rule says.
  void fill_hand_card_list();
  // The list and the title made again as the logged-on player may see them now.
  void show_to_viewer();
  void set_hand_window_title();
  // The card of the selected row (of the only row, selected or not); -1 with a box when
  // there is none.
  int selected_hand_card();

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool hide_on_close(WWindow&, WObject&, WEventData&);
  bool refresh_on_show(WWindow&, WObject&, WEventData&);
  bool refresh_on_command(WWindow&, WObject&, WEventData&);
  bool faceup_click(WWindow&, WObject&, WEventData&);
  bool play_card_click(WWindow&, WObject&, WEventData&);
  bool return_card_to_deck_click(WWindow&, WObject&, WEventData&);
  bool take_card_from_deck_click(WWindow&, WObject&, WEventData&);
  bool give_card_to_other_hand_click(WWindow&, WObject&, WEventData&);
  bool take_card_from_other_hand_click(WWindow&, WObject&, WEventData&);
  bool sort_cards_in_hand_click(WWindow&, WObject&, WEventData&);
  bool rename_hand_click(WWindow&, WObject&, WEventData&);
  bool delete_hand_click(WWindow&, WObject&, WEventData&);
  bool pick_up_all_click(WWindow&, WObject&, WEventData&);

  // The hand is still a hand of the game (its pool may have gone meanwhile).
  bool hand_present() const;
  // Moves the card from its deck or hand into the target and tells the other window;
  // false when it could not move.
  bool transfer(int card, int target);
  // The card's place in this hand: 0 the top, 2 the bottom of two or more, 1 between.
  int position_in_hand(int card) const;

  // A history recorder of a card leaving or joining this hand: the hand, the card, its
  // place in the hand, its hidden state and the other deck or hand.
  using card_move_recorder = void (*)(int hand, int card, int position, int hidden, int other);
  // Which pools a card may come from or go to: is_deck or is_hand (data/pools.h).
  using pool_question = bool (*)(int pool);
  // The hand's card moved into the target, when `of_kind` takes it, and recorded.
  void give_card(int card, int target, pool_question of_kind, card_move_recorder record);
  // The card the picker `pick` chooses out of a deck or hand that `of_kind` takes, moved
  // into this hand and recorded.
  void take_card(int pick, pool_question of_kind, card_move_recorder record);

  int hand_ = -1;
  int hand_number_ = -1;
};
