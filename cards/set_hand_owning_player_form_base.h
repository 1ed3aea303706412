/*
 * Declares the base of the new-hand name and owner dialog. The constructor wires the form events
 * and binds each control pointer to its layout id, and the destructor closes the window.
 */
#pragma once
// The name and owner of a new hand: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __set_hand_owning_player_form_Base : public WDialog {
 public:
  __set_hand_owning_player_form_Base() {
    connect_form_events();
    // The ids must match the layout: textb_1 is 101 and combo_1 is 102.
    bind_controls({{frame_1, 108, "frame_1"}, {pictb_1, 106, "pictb_1"}, {label_1, 105, "label_1"},
                   {textb_1, 101, "textb_1"}, {label_2, 107, "label_2"}, {combo_1, 102, "combo_1"},
                   {ok, 103, "ok"},           {cancel, 104, "cancel"}});
  }
  ~__set_hand_owning_player_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WTextBox* textb_1 = nullptr;
  WComboBox* combo_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WLabel* label_1 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WLabel* label_2 = nullptr;
  WFrame* frame_1 = nullptr;

 protected:
  void set_properties() override;
};
