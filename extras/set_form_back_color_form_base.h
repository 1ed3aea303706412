/*
 * Declares the colour form's base: the constructor hooks the form events and binds its five
 * control pointers by number, and the derived form wires the buttons.
 */
#pragma once
// The form background colour form: its window and controls.

#include "platform/wcontrols.h"

class __set_form_back_color_form_Base : public WDialog {
 public:
  __set_form_back_color_form_Base() {
    connect_form_events();
    bind_controls({{label_1, 105, "label_1"},
                   {ok, 101, "ok"},
                   {cb_2, 102, "cb_2"},
                   {set_default, 103, "set_default"},
                   {cancel, 104, "cancel"}});
  }
  ~__set_form_back_color_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Null until bind_controls in the constructor sets them.
  WLabel* label_1 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cb_2 = nullptr;
  WCommandButton* set_default = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};
