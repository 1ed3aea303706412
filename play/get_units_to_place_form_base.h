/*
 * Holds the placing form's control pointers and binds each one, by the id given in the dialog
 * description, when the object is built. create_form creates the window, set_properties is the
 * override in which the fonts and limits are set, and the destructor closes the window.
 */
#pragma once
// The placing form: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __get_units_to_place_form_Base : public WDialog {
 public:
  __get_units_to_place_form_Base() {
    connect_form_events();
    // The group boxes first, so that they lie beneath what they surround.
    bind_controls({{groupb_1, 107, "groupb_1"},
                   {groupb_2, 108, "groupb_2"},
                   {groupb_4, 112, "groupb_4"},
                   {groupb_3, 109, "groupb_3"},
                   {label_1, 105, "label_1"},
                   {textb_1, 101, "textb_1"},
                   {label_2, 106, "label_2"},
                   {lb_1, 102, "lb_1"},
                   {label_3, 118, "label_3"},
                   {qty_to_place_box, 116, "qty_to_place_box"},
                   {updown, 115, "updown"},
                   {add_to_list_button, 113, "add_to_list_button"},
                   {label_4, 122, "label_4"},
                   {units_selected_box, 114, "units_selected_box"},
                   {remove_last_button, 110, "remove_last_button"},
                   {clear_all_button, 111, "clear_all_button"},
                   {ok_button, 103, "ok_button"},
                   {cancel_button, 104, "cancel_button"},
                   {auto_edit_checkbox, 117, "auto_edit_checkbox"},
                   {place_one_only, 119, "place_one_only"}});
  }
  // Closing the window on destruction lets a form object kept on the stack end its window when it
  // goes out of scope.
  ~__get_units_to_place_form_Base() override { close_window(); }
  // Sizable, or a fixed frame when the user's preference keeps forms at their size.
  bool create_form(WWindow* owner);

  // Each pointer starts null and is handed to bind_controls in the constructor with its control
  // id; the fields are public, so the derived form uses them directly.
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WLabel* label_1 = nullptr;
  WTextBox* textb_1 = nullptr;
  WLabel* label_2 = nullptr;
  WListBox* lb_1 = nullptr;
  WLabel* label_3 = nullptr;
  WTextBox* qty_to_place_box = nullptr;
  WUpDown* updown = nullptr;
  WCommandButton* add_to_list_button = nullptr;
  WLabel* label_4 = nullptr;
  WListBox* units_selected_box = nullptr;
  WCommandButton* remove_last_button = nullptr;
  WCommandButton* clear_all_button = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WCheckBox* auto_edit_checkbox = nullptr;
  WCheckBox* place_one_only = nullptr;

 protected:
  // Overrides WDialog's hook; its definition sets the filter length, the bold fonts, the spinner's
  // buddy, range and position, and the cancel button.
  void set_properties() override;
};
