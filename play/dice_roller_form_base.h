/*
 * Declares the dice roller's dialog class. It holds a typed pointer for every control of the
 * template in dice_roller_form_base.cpp. The constructor connects the form events and pairs each
 * pointer with its control ID and name. create_form shows the window, and set_properties adjusts
 * fonts, colour and the up-down controls.
 */
#pragma once
// The dice roller: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __RollDiceForm_Base : public WDialog {
 public:
  __RollDiceForm_Base() {
    connect_form_events();
    // Each entry pairs a member pointer with the ID used in the dialog template and the member's
    // own name. A control added to the template needs an entry here, or its pointer stays null.
    bind_controls({{frame_1, 112, "frame_1"},
                   {frame_2, 113, "frame_2"},
                   {frame_3, 114, "frame_3"},
                   {frame_4, 115, "frame_4"},
                   {pictb_1, 116, "pictb_1"},
                   {label_4, 110, "label_4"},
                   {pictb_2, 117, "pictb_2"},
                   {label_1, 108, "label_1"},
                   {sides_per_die_text_box, 103, "sides_per_die_text_box"},
                   {updown_sides, 101, "updown_sides"},
                   {label_3, 109, "label_3"},
                   {number_to_roll_text_box, 104, "number_to_roll_text_box"},
                   {updown_number, 102, "updown_number"},
                   {roll_now_button, 106, "roll_now_button"},
                   {cancel_button, 105, "cancel_button"},
                   {pictb_3, 118, "pictb_3"},
                   {label_2, 111, "label_2"},
                   {pictb_4, 119, "pictb_4"},
                   {results_box, 107, "results_box"},
                   {done_button, 120, "done_button"},
                   {gen_comment_button, 121, "gen_comment_button"}});
  }
  // Closing the window in the destructor means a form that leaves its scope also leaves the
  // screen.
  ~__RollDiceForm_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // All control pointers start null and are only good once bind_controls has matched them to the
  // created window.
  WFrame *frame_1 = nullptr, *frame_2 = nullptr, *frame_3 = nullptr, *frame_4 = nullptr;
  WPictureBox *pictb_1 = nullptr, *pictb_2 = nullptr, *pictb_3 = nullptr, *pictb_4 = nullptr;
  WLabel *label_1 = nullptr, *label_2 = nullptr, *label_3 = nullptr, *label_4 = nullptr;
  WTextBox* sides_per_die_text_box = nullptr;
  WTextBox* number_to_roll_text_box = nullptr;
  WUpDown* updown_sides = nullptr;
  WUpDown* updown_number = nullptr;
  WCommandButton* roll_now_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WTextBox* results_box = nullptr;
  WCommandButton* done_button = nullptr;
  WCommandButton* gen_comment_button = nullptr;

 protected:
  // Protected override: it uses the bound control pointers, so it has to run after binding.
  void set_properties() override;
};
