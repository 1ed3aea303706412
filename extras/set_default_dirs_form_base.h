/*
 * Declares the dialog base that owns the control pointers of the default folders form. The
 * constructor hooks the form events and binds each pointer to its control number in the layout,
 * and create_form runs the dialog. The derived form adds the handlers.
 */
#pragma once
// The default folders form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __set_default_dirs_form_Base : public WDialog {
 public:
  __set_default_dirs_form_Base() {
    connect_form_events();
    // Each entry gives a member, its control number and its name. The group boxes do not follow
    // the member numbers: groupb_2 is 111, the pictures group, and groupb_1 is 112, the sounds
    // group.
    bind_controls({{frame_1, 120, "frame_1"},   {label_1, 119, "label_1"},   {groupb_2, 111, "groupb_2"},
                   {textb_1, 101, "textb_1"},   {cb_1, 102, "cb_1"},         {groupb_1, 112, "groupb_1"},
                   {textb_5, 109, "textb_5"},   {cb_5, 110, "cb_5"},         {groupb_5, 115, "groupb_5"},
                   {textb_4, 107, "textb_4"},   {cb_4, 108, "cb_4"},         {groupb_4, 114, "groupb_4"},
                   {textb_2, 103, "textb_2"},   {cb_2, 104, "cb_2"},         {groupb_3, 113, "groupb_3"},
                   {textb_3, 105, "textb_3"},   {cb_3, 106, "cb_3"},         {ok, 116, "ok"},
                   {cancel, 117, "cancel"}});
  }
  // The window is closed when the object is destroyed.
  ~__set_default_dirs_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Every pointer stays null until bind_controls sets it in the constructor.
  WFrame* frame_1 = nullptr;
  WLabel* label_1 = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WGroupBox* groupb_5 = nullptr;
  WTextBox* textb_1 = nullptr;
  WTextBox* textb_2 = nullptr;
  WTextBox* textb_3 = nullptr;
  WTextBox* textb_4 = nullptr;
  WTextBox* textb_5 = nullptr;
  WCommandButton* cb_1 = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* cb_3 = nullptr;
  WCommandButton* cb_4 = nullptr;
  WCommandButton* cb_5 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
