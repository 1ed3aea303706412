#pragma once
// The hand, deck and card picker: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __generic_list_form_Base : public WDialog {
 public:
  __generic_list_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 107, "frame_1"}, {pictb_1, 105, "pictb_1"}, {label_1, 106, "label_1"},
                   {lb, 101, "lb"},           {ok, 102, "ok"},           {random_button, 104, "random_button"},
                   {cancel, 103, "cancel"}});
  }
  ~__generic_list_form_Base() override { close_window(); }
  // Hands (modes 1 and 2) show the hand picture, decks the deck picture.
  bool create_form(WWindow* owner, bool hands);

  WListBox* lb = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WCommandButton* random_button = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WLabel* label_1 = nullptr;
  WFrame* frame_1 = nullptr;

 protected:
  void set_properties() override;
};
