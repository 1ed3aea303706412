/*
 * Declares the alliances dialog's base, with one pointer for each control that the derived
 * allies_form drives from its event handlers. The constructor ties each pointer to its resource id
 * and name through bind_controls. The pointers start out null.
 */
#pragma once
// The alliances form's window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __allies_form_Base : public WDialog {
 public:
  __allies_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 107, "groupb_1"}, {groupb_2, 108, "groupb_2"}, {frame_1, 109, "frame_1"},
                   {frame_2, 110, "frame_2"}, {player_list, 101, "player_list"}, {pictb_1, 111, "pictb_1"},
                   {label_3, 104, "label_3"}, {allies_list, 102, "allies_list"}, {label_4, 105, "label_4"},
                   {avail_list, 103, "avail_list"}, {label_1, 106, "label_1"}, {pictb_2, 112, "pictb_2"},
                   {label_2, 113, "label_2"}, {cb_4, 114, "cb_4"}});
  }
  // Closing in the destructor takes the window down when the form object goes out of scope.
  ~__allies_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WComboBox* player_list = nullptr;
  WListBox* allies_list = nullptr;
  WListBox* avail_list = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WPictureBox* pictb_1 = nullptr;
  WPictureBox* pictb_2 = nullptr;
  WCommandButton* cb_4 = nullptr;

 protected:
  void set_properties() override;
};
