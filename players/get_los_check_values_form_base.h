/*
 * Declares the line-of-sight dialog's base: one pointer for each control, tied by resource id and
 * name in the constructor. create_form runs the dialog under an owner, and set_properties gives
 * the controls their list entries, ranges and fonts. The derived form reads and writes the
 * line-of-sight globals through these pointers.
 */
#pragma once
// The line-of-sight check form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __get_los_check_values_form_Base : public WDialog {
 public:
  __get_los_check_values_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 114, "groupb_1"},
                   {single_check, 101, "single_check"},
                   {area_check, 102, "area_check"},
                   {groupb_3, 115, "groupb_3"},
                   {label_3, 118, "label_3"},
                   {direction, 103, "direction"},
                   {label_2, 117, "label_2"},
                   {radius, 104, "radius"},
                   {radius_ud, 105, "radius_ud"},
                   {groupb_4, 116, "groupb_4"},
                   {label_4, 119, "label_4"},
                   {spot_agl_text, 106, "spot_agl_text"},
                   {spot_agl_ud, 107, "spot_agl_ud"},
                   {label_5, 120, "label_5"},
                   {tgt_agl_text, 108, "tgt_agl_text"},
                   {tgt_agl_ud, 109, "tgt_agl_ud"},
                   {cb_1, 112, "cb_1"},
                   {ok, 110, "ok"},
                   {cancel, 111, "cancel"}});
  }
  // Closing in the destructor takes the window down when the form object goes out of scope, as
  // with the settings form opened from cb_1.
  ~__get_los_check_values_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WOptionButton* single_check = nullptr;
  WOptionButton* area_check = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WLabel* label_3 = nullptr;
  WComboBox* direction = nullptr;
  WLabel* label_2 = nullptr;
  // radius is only the up-down's buddy; ok_click reads the radius from radius_ud's position, as it
  // does for both heights.
  WTextBox* radius = nullptr;
  WUpDown* radius_ud = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WLabel* label_4 = nullptr;
  WTextBox* spot_agl_text = nullptr;
  WUpDown* spot_agl_ud = nullptr;
  WLabel* label_5 = nullptr;
  WTextBox* tgt_agl_text = nullptr;
  WUpDown* tgt_agl_ud = nullptr;
  // The LOS Characteristics button, which opens los_settings_form.
  WCommandButton* cb_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
