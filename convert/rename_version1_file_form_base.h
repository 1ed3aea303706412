/*
 * Declares the dialog's control pointers. They start as null and are bound by resource id through
 * bind_controls, and the destructor closes the window.
 */
#pragma once
// The name of a converted version-1 file: its window and controls.

#include "platform/wcontrols.h"

class __RenameVersion1FileForm_Base : public WDialog {
 public:
  __RenameVersion1FileForm_Base() {
    connect_form_events();
    bind_controls({{label_1, 101, "label_1"}, {name_to_edit, 102, "name_to_edit"}, {ok_button, 103, "ok_button"},
                   {label_2, 104, "label_2"}});
  }
  ~__RenameVersion1FileForm_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WTextBox* name_to_edit = nullptr;
  WCommandButton* ok_button = nullptr;
  WLabel* label_2 = nullptr;

 protected:
  void set_properties() override;
};
