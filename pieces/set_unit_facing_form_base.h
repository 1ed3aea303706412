/*
 * Declares the base window of the facing form. Its constructor wires the form events and binds
 * each control pointer to its id in the dialog table. The pointers start out null. The destructor
 * closes the window, so the window closes whenever the form object goes out of scope.
 */
#pragma once
// The facing form of a piece: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __set_unit_facing_form_Base : public WDialog {
 public:
  __set_unit_facing_form_Base() {
    connect_form_events();
    // Each id here must equal the id in the table in set_unit_facing_form_base.cpp; the string is
    // the member's name.
    bind_controls({{frame_2, 103, "frame_2"}, {frame_3, 104, "frame_3"}, {frame_4, 105, "frame_4"},
                   {frame_5, 106, "frame_5"}, {frame_6, 107, "frame_6"}, {frame_1, 102, "frame_1"},
                   {label_1, 108, "label_1"}, {label_2, 109, "label_2"}, {label_3, 110, "label_3"},
                   {ok, 111, "ok"},           {cb_1, 112, "cb_1"}});
  }
  ~__set_unit_facing_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;  // the picture of the cell, clicked on
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WFrame* frame_4 = nullptr;
  WFrame* frame_5 = nullptr;
  WFrame* frame_6 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cb_1 = nullptr;

 protected:
  void set_properties() override;
};
