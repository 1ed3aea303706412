/*
 * Declares a hand list dialog's controls and binds each member pointer to its dialog id; the
 * window closes when the object is destroyed.
 */
#pragma once
// The hand list: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __hands_form_Base : public WDialog {
 public:
  __hands_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 106, "frame_1"}, {frame_2, 108, "frame_2"}, {frame_3, 109, "frame_3"},
                   {pictb_1, 105, "pictb_1"}, {label_1, 107, "label_1"}, {handlist, 101, "handlist"},
                   {cb_1, 102, "cb_1"}, {cb_2, 103, "cb_2"}, {cb_3, 104, "cb_3"}});
  }
  ~__hands_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WListBox* handlist = nullptr;
  // The three command buttons are named only by number; their ids are 102, 103 and 104.
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_3 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;
};
