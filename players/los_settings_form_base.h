/*
 * Declares the base dialog of the line-of-sight settings: one member pointer per control, each
 * bound in the constructor to the control with the same ID as in the dialog table. create_form
 * runs the dialog and set_properties sets the control limits. The derived form overrides
 * connect_control_events and form_created to add the event handlers and fill the boxes.
 */
#pragma once
// The line-of-sight settings form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __los_settings_form_Base : public WDialog {
 public:
  // Form events are connected before the controls are bound. Each pointer is filled from the
  // control whose ID is given here, so these IDs and the ones in the dialog table must be changed
  // together.
  __los_settings_form_Base() {
    connect_form_events();
    bind_controls({{ok, 101, "ok"},
                   {cancel, 102, "cancel"},
                   {points_to_block_text, 103, "points_to_block_text"},
                   {points_to_block_ud, 104, "points_to_block_ud"},
                   {elev_text, 105, "elev_text"},
                   {hex_size_text, 106, "hex_size_text"},
                   {hex_units_text, 107, "hex_units_text"},
                   {range, 108, "range"},
                   {range_ud, 109, "range_ud"},
                   {degrade, 110, "degrade"},
                   {smoothing, 111, "smoothing"},
                   {cliff_text, 112, "cliff_text"},
                   {cliff_ud, 113, "cliff_ud"},
                   {groupb_1, 114, "groupb_1"},
                   {groupb_2, 115, "groupb_2"},
                   {groupb_3, 116, "groupb_3"},
                   {label_8, 117, "label_8"},
                   {label_1, 118, "label_1"},
                   {label_2, 119, "label_2"},
                   {label_3, 120, "label_3"},
                   {label_4, 121, "label_4"},
                   {label_5, 122, "label_5"},
                   {label_6, 123, "label_6"},
                   {label_7, 124, "label_7"}});
  }
  // Closing the window in the destructor means that a form created as a local object, as in the
  // terrain form's edit_los_click, takes its window down when it goes out of scope.
  ~__los_settings_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Every pointer is null until bind_controls sets it in the constructor.
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WTextBox* points_to_block_text = nullptr;
  WUpDown* points_to_block_ud = nullptr;
  WTextBox* elev_text = nullptr;
  WTextBox* hex_size_text = nullptr;
  WTextBox* hex_units_text = nullptr;
  WTextBox* range = nullptr;
  WUpDown* range_ud = nullptr;
  WCheckBox* degrade = nullptr;
  WCheckBox* smoothing = nullptr;
  WTextBox* cliff_text = nullptr;
  WUpDown* cliff_ud = nullptr;
  // The three group boxes are the ones set_properties gives a bold font.
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WLabel* label_8 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* label_6 = nullptr;
  WLabel* label_7 = nullptr;

 protected:
  void set_properties() override;
};
