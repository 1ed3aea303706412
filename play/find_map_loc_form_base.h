/*
 * Declares the find form's window as a WDialog with one pointer for each control. The constructor
 * connects the form events, then passes each pointer with its resource id and name to
 * bind_controls, using the ids the dialog template gives. create_form opens it for an owner,
 * set_properties applies the control settings, and the destructor closes the window.
 */
#pragma once
// The find form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __find_map_loc_form_Base : public WDialog {
 public:
  __find_map_loc_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 121, "frame_1"},       {label_1, 115, "label_1"},
                   {city_b, 101, "city_b"},         {name_cb, 107, "name_cb"},
                   {unit_b, 103, "unit_b"},         {unit_cb, 108, "unit_cb"},
                   {alphacheck, 104, "alphacheck"}, {class_first, 122, "class_first"},
                   {frame_2, 120, "frame_2"},       {label_2, 116, "label_2"},
                   {loc_b, 102, "loc_b"},           {label_3, 117, "label_3"},
                   {mapsheet_cb, 109, "mapsheet_cb"}, {label_4, 118, "label_4"},
                   {hex_text, 110, "hex_text"},     {range_text, 119, "range_text"},
                   {go, 106, "go"},                 {cancel, 105, "cancel"}});
  }
  ~__find_map_loc_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* range_text = nullptr;
  // The three search options; go_click reads which one is checked to choose a place name, a piece
  // or a location.
  WOptionButton* city_b = nullptr;
  WOptionButton* unit_b = nullptr;
  WOptionButton* loc_b = nullptr;
  WComboBox* name_cb = nullptr;
  WComboBox* unit_cb = nullptr;
  WComboBox* mapsheet_cb = nullptr;
  WCheckBox* alphacheck = nullptr;
  WCheckBox* class_first = nullptr;
  WTextBox* hex_text = nullptr;
  WCommandButton* go = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
