/*
 * Declares the add-cards dialog base. The constructor wires the form events and binds each control
 * pointer to its layout id, and the destructor closes the window. set_properties gives the inputs
 * their limits, defaults and fonts.
 */
#pragma once
// The add-cards form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __set_num_cards_to_add_form_Base : public WDialog {
 public:
  __set_num_cards_to_add_form_Base() {
    connect_form_events();
    // The ids must match the layout. frame_1 (119) is the standard part's outer frame, and its
    // bottom sets the short form's height. frame_4 (122) is the inner preview frame that is drawn
    // into.
    bind_controls({{frame_1, 119, "frame_1"},           {frame_2, 120, "frame_2"},
                   {frame_3, 121, "frame_3"},           {frame_5, 123, "frame_5"},
                   {frame_6, 124, "frame_6"},           {frame_7, 125, "frame_7"},
                   {label_2, 105, "label_2"},           {textb_2, 106, "textb_2"},
                   {standard, 108, "standard"},         {textb_1, 101, "textb_1"},
                   {updown_1, 102, "updown_1"},         {optb_1, 109, "optb_1"},
                   {label_1, 104, "label_1"},           {all_hidden, 110, "all_hidden"},
                   {known_to_player, 111, "known_to_player"}, {known_to_all, 112, "known_to_all"},
                   {mainok, 103, "mainok"},             {cancel, 107, "cancel"},
                   {label_3, 113, "label_3"},           {frame_4, 122, "frame_4"},
                   {card_name, 115, "card_name"},       {label_4, 118, "label_4"},
                   {card_qty_text, 116, "card_qty_text"}, {qty_to_add, 117, "qty_to_add"},
                   {add_this_card, 114, "add_this_card"}});
  }
  ~__set_num_cards_to_add_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WTextBox* textb_1 = nullptr;
  // updown_1 holds how many cards of each type the standard mode adds, and OK reads its position.
  WUpDown* updown_1 = nullptr;
  WCommandButton* mainok = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WTextBox* textb_2 = nullptr;
  WCommandButton* cancel = nullptr;
  WOptionButton* standard = nullptr;
  WOptionButton* optb_1 = nullptr;
  WOptionButton* all_hidden = nullptr;
  WOptionButton* known_to_player = nullptr;
  WOptionButton* known_to_all = nullptr;
  WLabel* label_3 = nullptr;
  WCommandButton* add_this_card = nullptr;
  WLabel* card_name = nullptr;
  WTextBox* card_qty_text = nullptr;
  // qty_to_add holds the count for the card type on show, and each Add Card click reads it.
  WUpDown* qty_to_add = nullptr;
  WLabel* label_4 = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WFrame* frame_4 = nullptr;
  WFrame* frame_5 = nullptr;
  WFrame* frame_6 = nullptr;
  WFrame* frame_7 = nullptr;

 protected:
  void set_properties() override;
};
