/*
 * Declares the dialog's window class, whose constructor pairs each control field with the ID and
 * name it has in the resource table of log_on_form_base.cpp; every field starts null.
 */
#pragma once
// The log-on dialog: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __log_on_form_Base : public WDialog {
 public:
  __log_on_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"}, {groupb_1, 108, "groupb_1"}, {playerbox, 102, "playerbox"},
                   {player_pic, 103, "player_pic"}, {groupb_2, 109, "groupb_2"}, {log_in, 104, "log_in"},
                   {add_player, 105, "add_player"}, {visitor_b, 106, "visitor_b"}, {cancel, 107, "cancel"}});
  }
  // Closes the window in the destructor, so a dialog object that goes away takes its window with
  // it.
  ~__log_on_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WComboBox* playerbox = nullptr;
  WPictureBox* player_pic = nullptr;
  WCommandButton* log_in = nullptr;
  WCommandButton* add_player = nullptr;
  WCommandButton* visitor_b = nullptr;
  WCommandButton* cancel = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;

 protected:
  void set_properties() override;
};
