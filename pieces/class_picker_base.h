#pragma once
// The class picker: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __get_unit_class_Base : public WDialog {
 public:
  __get_unit_class_Base() {
    connect_form_events();
    bind_controls({{frame_1, 112, "frame_1"}, {frame_3, 113, "frame_3"}, {label_1, 101, "label_1"},
                   {textb_1, 102, "textb_1"}, {label_2, 103, "label_2"}, {lb_1, 104, "lb_1"},
                   {pic_frame, 105, "pic_frame"}, {show_pieces, 106, "show_pieces"},
                   {show_cards, 107, "show_cards"}, {sort_box, 108, "sort_box"},
                   {select_button, 109, "select_button"}, {cancel_button, 110, "cancel_button"}});
  }
  ~__get_unit_class_Base() override { close_window(); }
  // Sizable with minimise and maximise boxes, or a fixed frame when the user's
  // preference keeps forms at their size.
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WFrame* frame_3 = nullptr;
  WLabel* label_1 = nullptr;
  WTextBox* textb_1 = nullptr;
  WLabel* label_2 = nullptr;
  WListBox* lb_1 = nullptr;
  WPictureBox* pic_frame = nullptr;
  WOptionButton* show_pieces = nullptr;
  WOptionButton* show_cards = nullptr;
  WCheckBox* sort_box = nullptr;
  WCommandButton* select_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};
