#pragma once
// The pool order form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __reorder_pools_form_Base : public WDialog {
 public:
  __reorder_pools_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 106, "frame_1"}, {label_1, 105, "label_1"}, {symlist, 101, "symlist"},
                   {move_up_button, 103, "move_up_button"}, {move_down_button, 104, "move_down_button"},
                   {label_2, 109, "label_2"}, {done_button, 102, "done_button"}});
  }
  ~__reorder_pools_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* symlist = nullptr;
  WCommandButton* done_button = nullptr;
  WPictureButton* move_up_button = nullptr;
  WPictureButton* move_down_button = nullptr;
  WLabel* label_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_2 = nullptr;

 protected:
  void set_properties() override;
};
