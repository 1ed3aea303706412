/*
 * Holds the hand window's control pointers and ties each one to its control when the object is
 * built. The constructor first connects the form's events, then binds all fifteen members to the
 * ids of the layout in card_hand_form_base.cpp. The derived hand form adds the actions on top of
 * these members.
 */
#pragma once
// The hand window: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __card_hand_form_Base : public WModelessDialog {
 public:
  __card_hand_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 113, "frame_1"},
                   {frame_2, 114, "frame_2"},
                   {frame_3, 115, "frame_3"},
                   {label_1, 102, "label_1"},
                   {cardlist, 101, "cardlist"},
                   {play_card_to_board, 108, "play_card_to_board"},
                   {return_card_to_deck, 104, "return_card_to_deck"},
                   {take_card_from_deck, 105, "take_card_from_deck"},
                   {give_card_to_other_hand, 107, "give_card_to_other_hand"},
                   {take_card_from_other_hand, 109, "take_card_from_other_hand"},
                   {sort_cards_in_hand, 106, "sort_cards_in_hand"},
                   {rename_hand, 110, "rename_hand"},
                   {pick_up_all, 112, "pick_up_all"},
                   {delete_hand, 111, "delete_hand"},
                   {faceup, 103, "faceup"}});
  }
  // Destroying the object closes its window as well.
  ~__card_hand_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // The hand's cards; fill_hand_card_list in the derived form rebuilds it.
  WListBox* cardlist = nullptr;
  WLabel* label_1 = nullptr;
  WCheckBox* faceup = nullptr;
  WPictureButton* return_card_to_deck = nullptr;
  WPictureButton* take_card_from_deck = nullptr;
  WPictureButton* sort_cards_in_hand = nullptr;
  WPictureButton* give_card_to_other_hand = nullptr;
  WPictureButton* play_card_to_board = nullptr;
  WPictureButton* take_card_from_other_hand = nullptr;
  WPictureButton* rename_hand = nullptr;
  WPictureButton* delete_hand = nullptr;
  WPictureButton* pick_up_all = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;
};
