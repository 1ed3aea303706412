/*
 * Declares the hand ordering dialog's base. Its constructor wires the form events and binds each
 * control pointer to its layout id, and its destructor closes the window. A derived form adds the
 * behaviour.
 */
#pragma once
// The hand ordering form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __set_card_order_in_hand_form_Base : public WDialog {
 public:
  __set_card_order_in_hand_form_Base() {
    connect_form_events();
    // The ids must match the layout's. Until bind_controls runs, every control pointer is still
    // null.
    bind_controls({{frame_1, 109, "frame_1"}, {pictb_1, 108, "pictb_1"}, {label_3, 105, "label_3"},
                   {label_4, 110, "label_4"}, {oldlist, 101, "oldlist"}, {label_1, 103, "label_1"},
                   {label_2, 104, "label_2"}, {newlist, 102, "newlist"}, {label_5, 111, "label_5"},
                   {ok, 106, "ok"},           {cancel, 107, "cancel"}});
  }
  // The window is closed as the object goes away, whether or not a handler closed it first.
  ~__set_card_order_in_hand_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* oldlist = nullptr;
  WListBox* newlist = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;

 protected:
  void set_properties() override;
};
