/*
 * Declares the dialog classes behind the stack-definition forms. Each constructor first connects
 * the form's events, then gives bind_controls every control member with its id from the templates
 * in stack_def_forms_base.cpp, plus its name. Each member pointer starts null and gets its control
 * only through that binding. Each destructor closes the window, and set_properties, defined beside
 * the templates, styles the bound controls.
 */
#pragma once
// The stack-definition forms' windows and controls: the editor and the picker of one of a
// symbol's definitions; the reorder form's layout, on the shared reorder form.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"
#include "ui/reorder_form.h"

class __edit_stack_symbols_form_Base : public WDialog {
 public:
  __edit_stack_symbols_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 104, "groupb_1"}, {groupb_2, 105, "groupb_2"}, {groupb_3, 108, "groupb_3"},
                   {groupb_4, 109, "groupb_4"}, {label_4, 111, "label_4"}, {label_1, 106, "label_1"},
                   {stackbox, 120, "stackbox"}, {pick_stack, 126, "pick_stack"}, {sort_button, 127, "sort_button"},
                   {stack_picture, 123, "stack_picture"}, {label_2, 107, "label_2"}, {classbox, 121, "classbox"},
                   {no_type_box, 125, "no_type_box"}, {piece_picture, 124, "piece_picture"},
                   {label_3, 110, "label_3"}, {label_5, 115, "label_5"}, {textb_1, 112, "textb_1"},
                   {updown_1, 116, "updown_1"}, {textb_2, 113, "textb_2"}, {updown_2, 117, "updown_2"},
                   {textb_3, 114, "textb_3"}, {updown_3, 118, "updown_3"}, {label_6, 119, "label_6"},
                   {playerbox, 122, "playerbox"}, {label_7, 130, "label_7"}, {save, 102, "save"},
                   {save_and_exit, 103, "save_and_exit"}, {cancel, 101, "cancel"}, {sorted_box, 128, "sorted_box"},
                   {unsorted_box, 129, "unsorted_box"}});
  }
  // Closes the window before the control members go away.
  ~__edit_stack_symbols_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Bound to id 101, the Done button.
  WCommandButton* cancel = nullptr;
  WCommandButton* save = nullptr;
  WCommandButton* save_and_exit = nullptr;
  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* label_6 = nullptr;
  WLabel* label_7 = nullptr;
  // The minimum piece counts for zoom levels 1 to 3 (ids 112–114); each is the buddy of the
  // matching updown_1..3.
  WTextBox* textb_1 = nullptr;
  WTextBox* textb_2 = nullptr;
  WTextBox* textb_3 = nullptr;
  WUpDown* updown_1 = nullptr;
  WUpDown* updown_2 = nullptr;
  WUpDown* updown_3 = nullptr;
  // The stack symbol, required class and owning player choices (ids 120–122), limited to 300, 30
  // and 30 characters.
  WComboBox* stackbox = nullptr;
  WComboBox* classbox = nullptr;
  WComboBox* playerbox = nullptr;
  WPictureBox* stack_picture = nullptr;
  WPictureBox* piece_picture = nullptr;
  // The checkbox that makes this definition a player's default, with no class required.
  WCheckBox* no_type_box = nullptr;
  WCommandButton* pick_stack = nullptr;
  WCommandButton* sort_button = nullptr;
  // Hidden list boxes (ids 128 and 129); the template gives only sorted_box the Sort style.
  WListBox* sorted_box = nullptr;
  WListBox* unsorted_box = nullptr;

 protected:
  void set_properties() override;
};

class __get_stack_def_to_edit_form_Base : public WDialog {
 public:
  __get_stack_def_to_edit_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 107, "frame_1"}, {label_1, 102, "label_1"}, {stkbox, 101, "stkbox"},
                   {number_text, 105, "number_text"}, {picbox, 106, "picbox"}, {edit, 103, "edit"},
                   {delete_this, 104, "delete_this"}, {delete_all, 108, "delete_all"}, {cancel, 109, "cancel"}});
  }
  ~__get_stack_def_to_edit_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // The drop-down of the symbol's definitions (id 101), recoloured in set_properties.
  WComboBox* stkbox = nullptr;
  WLabel* label_1 = nullptr;
  WCommandButton* edit = nullptr;
  WCommandButton* delete_this = nullptr;
  // An empty label (id 105) beside the picture box.
  WLabel* number_text = nullptr;
  WPictureBox* picbox = nullptr;
  WFrame* frame_1 = nullptr;
  WCommandButton* delete_all = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};

// The reorder form's layout and looks, on the shared reorder form.
class __reorder_stack_defs_form_Base : public reorder_form {
 protected:
  // This constructor is protected, so only a derived form creates one; kept_row goes unchanged to
  // reorder_form.
  explicit __reorder_stack_defs_form_Base(int* kept_row);
  void set_properties() override;
};
