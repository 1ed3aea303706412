#pragma once
// The status window of the base-bitmap loading: its window and controls.

#include "platform/wcontrols.h"

class __load_base_map_status_form_Base : public WModelessDialog {
 public:
  __load_base_map_status_form_Base() {
    connect_form_events();
    // The frames first, so that they lie beneath the lines they surround.
    bind_controls({{frame_1, 108, "frame_1"}, {frame_2, 109, "frame_2"}, {frame_3, 110, "frame_3"},
                   {label_1, 101, "label_1"}, {label_2, 102, "label_2"}, {label_3, 103, "label_3"},
                   {label_4, 104, "label_4"}, {pictb_1, 105, "pictb_1"}, {pictb_2, 106, "pictb_2"},
                   {pictb_3, 107, "pictb_3"}});
  }
  ~__load_base_map_status_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WPictureBox* pictb_2 = nullptr;
  WPictureBox* pictb_3 = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;
};
