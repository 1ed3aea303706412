#pragma once
// The flip-definition editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __edit_flip_def_Base : public WDialog {
 public:
  __edit_flip_def_Base() {
    connect_form_events();
    // Frames and group boxes first, so that they lie beneath the controls they hold.
    bind_controls({{groupb_1, 106, "groupb_1"}, {groupb_2, 107, "groupb_2"}, {frame_1, 110, "frame_1"},
                   {parent_picture, 111, "parent_picture"}, {flip_picture, 112, "flip_picture"},
                   {parent_vals, 108, "parent_vals"}, {flip_vals, 109, "flip_vals"},
                   {parent_box, 105, "parent_box"}, {flip_box, 104, "flip_box"}, {checkbox_1, 113, "checkbox_1"},
                   {save_button, 102, "save_button"}, {save, 103, "save"}, {cancel_button, 101, "cancel_button"}});
  }
  ~__edit_flip_def_Base() override { close_window(); }
  // Sizable with minimise and maximise boxes, or a fixed frame when the user's preference
  // keeps forms at their size.
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  WPictureBox* parent_picture = nullptr;
  WPictureBox* flip_picture = nullptr;
  WLabel* parent_vals = nullptr;
  WLabel* flip_vals = nullptr;
  WComboBox* parent_box = nullptr;
  WComboBox* flip_box = nullptr;
  WCheckBox* checkbox_1 = nullptr;
  WCommandButton* save_button = nullptr;
  WCommandButton* save = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
  // By the controls' numbers: the buttons, the two lists, then the rest.
  void set_tab_order() override;
};
