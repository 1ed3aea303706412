/*
 * Binds sixteen check boxes, two group boxes, a label and the OK and Cancel buttons to their
 * dialog ids. The constructor connects the form events before binding the controls, and the
 * destructor closes the window. create_form and set_properties finish the dialog.
 */
#pragma once
// The form that chooses the value slots a combat summary totals: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

class __set_combat_sum_vals_form_Base : public WDialog {
 public:
  __set_combat_sum_vals_form_Base() {
    connect_form_events();
    // bind_controls fills each pointer, which starts null, from the id beside it. The ids do not
    // follow the names (c5 is 114, u6 121, u7 119), so match controls by id, not by position in
    // the list.
    bind_controls({{groupb_1, 109, "groupb_1"}, {c1, 101, "c1"}, {c2, 102, "c2"}, {c3, 103, "c3"},
                   {c4, 104, "c4"},             {c5, 114, "c5"}, {c6, 115, "c6"}, {c7, 116, "c7"},
                   {c8, 118, "c8"},             {groupb_2, 110, "groupb_2"}, {u1, 105, "u1"},
                   {u2, 106, "u2"},             {u3, 107, "u3"}, {u4, 108, "u4"}, {u5, 117, "u5"},
                   {u6, 121, "u6"},             {u7, 119, "u7"}, {u8, 120, "u8"}, {label_1, 113, "label_1"},
                   {ok_button, 111, "ok_button"}, {cancel_button, 112, "cancel_button"}});
  }
  // The window closes as the object goes, so a form left on the stack does not outlive its owner's
  // scope.
  ~__set_combat_sum_vals_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WCheckBox *c1 = nullptr, *c2 = nullptr, *c3 = nullptr, *c4 = nullptr;
  WCheckBox *c5 = nullptr, *c6 = nullptr, *c7 = nullptr, *c8 = nullptr;
  WCheckBox *u1 = nullptr, *u2 = nullptr, *u3 = nullptr, *u4 = nullptr;
  WCheckBox *u5 = nullptr, *u6 = nullptr, *u7 = nullptr, *u8 = nullptr;
  WLabel* label_1 = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;

 protected:
  void set_properties() override;
};
