/*
 * Declares the base of the class editor: one public pointer for each control in the
 * ID_new_class_form list, paired in the constructor with that control's ID and name.
 * new_class_form derives from it and adds the event handlers. create_form runs the dialog, and
 * set_properties styles the controls through these pointers. Each pointer starts as nullptr, and
 * the ID paired with it must match its entry in the control list.
 */
#pragma once
// The class editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __new_class_form_Base : public WDialog {
 public:
  // Form events are connected first; each bind entry pairs a field with its ID and its own name,
  // for example namebox with 101.
  __new_class_form_Base() {
    connect_form_events();
    bind_controls({{frame_1, 181, "frame_1"}, {frame_2, 183, "frame_2"}, {label_7, 170, "label_7"},
                   {namebox, 101, "namebox"}, {label_8, 171, "label_8"}, {symbox, 172, "symbox"},
                   {frame_3, 182, "frame_3"}, {label_13, 173, "label_13"}, {facing_style, 174, "facing_style"},
                   {label_9, 175, "label_9"}, {player_list, 176, "player_list"}, {label_10, 177, "label_10"},
                   {hidden_sym_list, 178, "hidden_sym_list"}, {hidden_label, 180, "hidden_label"},
                   {ok_button, 166, "ok_button"}, {cancel_button, 167, "cancel_button"},
                   {done_edit_another, 168, "done_edit_another"}, {delete_button, 169, "delete_button"},
                   {groupb_1, 102, "groupb_1"}, {name1, 103, "name1"}, {label_3, 109, "label_3"},
                   {text1, 104, "text1"}, {b1, 105, "b1"}, {b2, 106, "b2"}, {b3, 107, "b3"}, {b4, 108, "b4"},
                   {groupb_2, 110, "groupb_2"}, {name2, 111, "name2"}, {label_6, 117, "label_6"},
                   {text2, 112, "text2"}, {b5, 113, "b5"}, {b6, 114, "b6"}, {b7, 115, "b7"}, {b8, 116, "b8"},
                   {groupb_3, 118, "groupb_3"}, {name3, 119, "name3"}, {label_1, 125, "label_1"},
                   {text3, 120, "text3"}, {b9, 121, "b9"}, {b10, 122, "b10"}, {b11, 123, "b11"}, {b12, 124, "b12"},
                   {groupb_18, 126, "groupb_18"}, {name4, 127, "name4"}, {label_4, 133, "label_4"},
                   {text4, 128, "text4"}, {b13, 129, "b13"}, {b14, 130, "b14"}, {b15, 131, "b15"}, {b16, 132, "b16"},
                   {groupb_4, 134, "groupb_4"}, {name5, 135, "name5"}, {label_12, 141, "label_12"},
                   {text5, 136, "text5"}, {b17, 137, "b17"}, {b18, 138, "b18"}, {b19, 139, "b19"}, {b20, 140, "b20"},
                   {groupb_5, 142, "groupb_5"}, {name6, 143, "name6"}, {label_15, 149, "label_15"},
                   {text6, 144, "text6"}, {b21, 145, "b21"}, {b22, 146, "b22"}, {b23, 147, "b23"}, {b24, 148, "b24"},
                   {groupb_14, 150, "groupb_14"}, {name7, 151, "name7"}, {label_2, 157, "label_2"},
                   {text7, 152, "text7"}, {b25, 153, "b25"}, {b26, 154, "b26"}, {b27, 155, "b27"}, {b28, 156, "b28"},
                   {groupb_19, 158, "groupb_19"}, {name8, 159, "name8"}, {label_5, 165, "label_5"},
                   {text8, 160, "text8"}, {b29, 161, "b29"}, {b30, 162, "b30"}, {b31, 163, "b31"}, {b32, 164, "b32"},
                   {label_11, 179, "label_11"}});
  }
  // Closes the window whenever the object is destroyed, as when the picker's local new_class_form
  // leaves scope after its create_form returns.
  ~__new_class_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // frame_1 is the left etched frame around the steps and buttons; frame_2 is the right one around
  // the eight value groups.
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WLabel* label_7 = nullptr;
  WTextBox* namebox = nullptr;
  WLabel* label_8 = nullptr;
  WComboBox* symbox = nullptr;
  // The sunken 42-by-42 box beside the symbol list.
  WFrame* frame_3 = nullptr;
  WLabel* label_13 = nullptr;
  WComboBox* facing_style = nullptr;
  WLabel* label_9 = nullptr;
  WComboBox* player_list = nullptr;
  WLabel* label_10 = nullptr;
  WComboBox* hidden_sym_list = nullptr;
  // Red note under the hidden-symbol list saying the hidden symbol goes unused while the Player
  // Info Hidden option is off.
  WLabel* hidden_label = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WCommandButton* done_edit_another = nullptr;
  WCommandButton* delete_button = nullptr;
  // Each value has eight fields in order: group box, name box, "Value:" label, value box, then the
  // Numeric, Text, Yes/No and Not Used options. Value n owns b(4n-3) to b(4n); Value 3, for
  // example, has b9 to b12.
  WGroupBox* groupb_1 = nullptr;
  WTextBox* name1 = nullptr;
  WLabel* label_3 = nullptr;
  WTextBox* text1 = nullptr;
  WOptionButton* b1 = nullptr;
  WOptionButton* b2 = nullptr;
  WOptionButton* b3 = nullptr;
  WOptionButton* b4 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WTextBox* name2 = nullptr;
  WLabel* label_6 = nullptr;
  WTextBox* text2 = nullptr;
  WOptionButton* b5 = nullptr;
  WOptionButton* b6 = nullptr;
  WOptionButton* b7 = nullptr;
  WOptionButton* b8 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WTextBox* name3 = nullptr;
  WLabel* label_1 = nullptr;
  WTextBox* text3 = nullptr;
  WOptionButton* b9 = nullptr;
  WOptionButton* b10 = nullptr;
  WOptionButton* b11 = nullptr;
  WOptionButton* b12 = nullptr;
  // groupb_18 is Value 4 (ID 126); the group boxes' numbers do not follow their values.
  WGroupBox* groupb_18 = nullptr;
  WTextBox* name4 = nullptr;
  WLabel* label_4 = nullptr;
  WTextBox* text4 = nullptr;
  WOptionButton* b13 = nullptr;
  WOptionButton* b14 = nullptr;
  WOptionButton* b15 = nullptr;
  WOptionButton* b16 = nullptr;
  // groupb_4 is Value 5 (ID 134), not Value 4.
  WGroupBox* groupb_4 = nullptr;
  WTextBox* name5 = nullptr;
  WLabel* label_12 = nullptr;
  WTextBox* text5 = nullptr;
  WOptionButton* b17 = nullptr;
  WOptionButton* b18 = nullptr;
  WOptionButton* b19 = nullptr;
  WOptionButton* b20 = nullptr;
  WGroupBox* groupb_5 = nullptr;
  WTextBox* name6 = nullptr;
  WLabel* label_15 = nullptr;
  WTextBox* text6 = nullptr;
  WOptionButton* b21 = nullptr;
  WOptionButton* b22 = nullptr;
  WOptionButton* b23 = nullptr;
  WOptionButton* b24 = nullptr;
  // groupb_14 is Value 7 (ID 150).
  WGroupBox* groupb_14 = nullptr;
  WTextBox* name7 = nullptr;
  WLabel* label_2 = nullptr;
  WTextBox* text7 = nullptr;
  WOptionButton* b25 = nullptr;
  WOptionButton* b26 = nullptr;
  WOptionButton* b27 = nullptr;
  WOptionButton* b28 = nullptr;
  // groupb_19 is Value 8 (ID 158).
  WGroupBox* groupb_19 = nullptr;
  WTextBox* name8 = nullptr;
  WLabel* label_5 = nullptr;
  WTextBox* text8 = nullptr;
  WOptionButton* b29 = nullptr;
  WOptionButton* b30 = nullptr;
  WOptionButton* b31 = nullptr;
  WOptionButton* b32 = nullptr;
  // The note under the value groups telling the user that value names are shared by all classes.
  WLabel* label_11 = nullptr;

 protected:
  // Defined in class_editor_form_base.cpp; sets fonts, colours and length limits on the bound
  // controls.
  void set_properties() override;
};
