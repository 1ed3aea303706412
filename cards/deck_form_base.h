/*
 * Declares the deck window's controls and binds each member pointer to its dialog id. It derives
 * from WModelessDialog, so the deck window can stay open beside the board, and it closes its
 * window when destroyed.
 */
#pragma once
// The deck window: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __deck_form_Base : public WModelessDialog {
 public:
  __deck_form_Base() {
    connect_form_events();
    bind_controls({{frame_2, 108, "frame_2"},       {frame_3, 109, "frame_3"},
                   {frame_1, 107, "frame_1"},       {pictb_1, 106, "pictb_1"},
                   {label_1, 101, "label_1"},       {deal, 102, "deal"},
                   {shuffle, 103, "shuffle"},       {sort_cards, 104, "sort_cards"},
                   {play_top_card, 105, "play_top_card"}, {delete_cards, 111, "delete_cards"},
                   {pick_up_all, 112, "pick_up_all"}, {rename_this_deck, 113, "rename_this_deck"},
                   {add_new_cards, 114, "add_new_cards"}, {faceup, 110, "faceup"}});
  }
  ~__deck_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Shows the deck's card count, written by deck_form's show_deck_card_count.
  WLabel* label_1 = nullptr;
  WPictureButton* deal = nullptr;
  WPictureButton* shuffle = nullptr;
  WPictureButton* sort_cards = nullptr;
  WPictureButton* play_top_card = nullptr;
  WPictureBox* pictb_1 = nullptr;
  // Painted with the back of the deck's card set.
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  // Face-up choice, mirrored in the pool's deck_state.
  WCheckBox* faceup = nullptr;
  WPictureButton* delete_cards = nullptr;
  WPictureButton* pick_up_all = nullptr;
  WPictureButton* rename_this_deck = nullptr;
  WPictureButton* add_new_cards = nullptr;

 protected:
  void set_properties() override;
};
