#pragma once
// The piece totals form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __TotalOfUnitsOnMap_Base : public WDialog {
 public:
  __TotalOfUnitsOnMap_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"}, {PlayerList, 102, "PlayerList"}, {checkbox_1, 103, "checkbox_1"},
                   {checkbox_2, 104, "checkbox_2"}, {lb_1, 105, "lb_1"}, {OK, 106, "OK"}});
  }
  ~__TotalOfUnitsOnMap_Base() override { close_window(); }
  // Sizable, or a fixed frame when the user's preference keeps forms at their size.
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WComboBox* PlayerList = nullptr;
  WCheckBox* checkbox_1 = nullptr;
  WCheckBox* checkbox_2 = nullptr;
  WListBox* lb_1 = nullptr;
  WCommandButton* OK = nullptr;

 protected:
  void set_properties() override;
};
