/*
 * Each base class connects its form events and then pairs every control pointer with a dialog
 * control id and a name, all in the constructor, before create_form opens any window for its
 * owner. The pointers start as null. set_properties is the override where the controls get their
 * looks. Both destructors close the window, so destroying a form also takes down a window still
 * open. The forms built on these classes add the event handlers.
 */
#pragma once
// The two forms of taking pieces out of force pools: the question whether placed pieces
// come from a pool, and the form that picks them. Their windows and controls.

#include "platform/wbuttons.h"
#include "platform/wcontrols.h"

// The question form's controls: one label, one check box and two command buttons.
class __new_units_from_pool_form_Base : public WDialog {
 public:
  __new_units_from_pool_form_Base() {
    connect_form_events();
    // The ids need not follow the list's order: no_button takes 103 and yes_button 104, though
    // yes_button is listed first.
    bind_controls({{label_1, 101, "label_1"},
                   {checkbox, 102, "checkbox"},
                   {yes_button, 104, "yes_button"},
                   {no_button, 103, "no_button"}});
  }
  // A form destroyed while its window is still open takes that window down with it.
  ~__new_units_from_pool_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WLabel* label_1 = nullptr;
  WCheckBox* checkbox = nullptr;
  WCommandButton* no_button = nullptr;
  WCommandButton* yes_button = nullptr;

 protected:
  void set_properties() override;
};

// The picking form's 23 controls: three list boxes, three group boxes, four frames, a text box,
// four labels, seven command buttons and a check box.
class __get_units_from_pool_form_Base : public WDialog {
 public:
  __get_units_from_pool_form_Base() {
    // Events are connected before any control is bound, as in the question form.
    connect_form_events();
    // Frames and group boxes first, so they lie beneath what they surround.
    bind_controls({{groupb_1, 110, "groupb_1"},
                   {groupb_2, 111, "groupb_2"},
                   {groupb_3, 112, "groupb_3"},
                   {frame_1, 114, "frame_1"},
                   {frame_2, 115, "frame_2"},
                   {frame_3, 119, "frame_3"},
                   {frame_4, 121, "frame_4"},
                   {pool_name, 116, "pool_name"},
                   {pool_list, 107, "pool_list"},
                   {piece_list, 108, "piece_list"},
                   {selected_list, 109, "selected_list"},
                   {label_1, 117, "label_1"},
                   {remove_from_list_button, 113, "remove_from_list_button"},
                   {label_2, 118, "label_2"},
                   {random_button, 105, "random_button"},
                   {select_all_button, 106, "select_all_button"},
                   {label_3, 120, "label_3"},
                   {remove_last_button, 102, "remove_last_button"},
                   {clear_all_button, 103, "clear_all_button"},
                   {label_4, 123, "label_4"},
                   {place_now_button, 101, "place_now_button"},
                   {cancel_button, 104, "cancel_button"},
                   {auto_edit_checkbox, 122, "auto_edit_checkbox"}});
  }
  ~__get_units_from_pool_form_Base() override { close_window(); }
  // Sizable, or a fixed frame when the user's preference keeps forms at their size.
  bool create_form(WWindow* owner);

  WCommandButton* place_now_button = nullptr;
  WCommandButton* remove_last_button = nullptr;
  WCommandButton* clear_all_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WCommandButton* random_button = nullptr;
  WCommandButton* select_all_button = nullptr;
  WListBox* pool_list = nullptr;
  WListBox* piece_list = nullptr;
  WListBox* selected_list = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WCommandButton* remove_from_list_button = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WTextBox* pool_name = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WLabel* label_3 = nullptr;
  WFrame* frame_4 = nullptr;
  // The picking form's only check box, with id 122, comes last in the constructor's list.
  WCheckBox* auto_edit_checkbox = nullptr;
  WLabel* label_4 = nullptr;

 protected:
  void set_properties() override;
};
