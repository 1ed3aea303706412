/*
 * Holds the player list dialog's controls as pointers, which the constructor binds to the dialog's
 * control numbers. select_player_form adds the event handlers and the behaviour.
 */
#pragma once
// The player list dialog: its window and controls.

#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __select_player_form_Base : public WDialog {
 public:
  __select_player_form_Base() {
    connect_form_events();
    // Each number here must match the same control's number in ID_select_player_form.
    bind_controls({{frame_1, 108, "frame_1"}, {frame_2, 109, "frame_2"}, {frame_3, 110, "frame_3"},
                   {playerbox, 101, "playerbox"}, {player_pic, 102, "player_pic"},
                   {no_pic_label, 103, "no_pic_label"}, {cb_1, 104, "cb_1"}, {add_player, 105, "add_player"},
                   {delete_player, 106, "delete_player"}, {cancel, 107, "cancel"}});
  }
  // Closes the window whenever the form object is destroyed.
  ~__select_player_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WComboBox* playerbox = nullptr;
  WPictureBox* player_pic = nullptr;
  WLabel* no_pic_label = nullptr;
  WCommandButton* cb_1 = nullptr;
  WCommandButton* add_player = nullptr;
  WCommandButton* delete_player = nullptr;
  WCommandButton* cancel = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;
};
