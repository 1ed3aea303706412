#pragma once
// The status window of the base-bitmap loading: its window and controls.

#include "platform/wcontrols.h"

class __load_base_map_status_form_Base : public WModelessDialog {
 public:
  __load_base_map_status_form_Base() { connect_form_events(); }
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
  bool create_controls(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;
  virtual void connect_control_events(bool connect) { (void)connect; }
  virtual void set_tab_order() {
    tab_order({label_1, label_2, label_3, label_4, pictb_1, pictb_2, pictb_3, frame_1, frame_2, frame_3});
  }
  virtual void form_created() {}
};
