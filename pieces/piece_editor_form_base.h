/*
 * Declares the piece editor's dialog base: a pointer to each control, bound by resource number in
 * the constructor, plus the overrides that style the controls and order them for Tab. The derived
 * edit_unit_data_form supplies the event handlers and reaches the controls through these public
 * pointers.
 */
#pragma once
// The piece editor: its window and controls.

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

class __edit_unit_data_form_Base : public WDialog {
 public:
  // Connects the form's own events first, then binds each pointer to the control with the given
  // number and name.
  __edit_unit_data_form_Base() {
    connect_form_events();
    // The frames first, so that they lie beneath what they surround.
    bind_controls({{frame_1, 175, "frame_1"}, {frame_2, 176, "frame_2"}, {frame_3, 177, "frame_3"},
                   {frame_4, 178, "frame_4"}, {namebox, 101, "namebox"}, {classbox, 102, "classbox"},
                   {groupb_1, 103, "groupb_1"}, {name1, 104, "name1"}, {text1, 105, "text1"}, {b1, 106, "b1"},
                   {b2, 107, "b2"}, {b3, 108, "b3"}, {b4, 109, "b4"}, {label_3, 110, "label_3"},
                   {groupb_2, 111, "groupb_2"}, {name2, 112, "name2"}, {text2, 113, "text2"}, {b5, 114, "b5"},
                   {b6, 115, "b6"}, {b7, 116, "b7"}, {b8, 117, "b8"}, {label_6, 118, "label_6"},
                   {groupb_3, 119, "groupb_3"}, {name3, 120, "name3"}, {text3, 121, "text3"}, {b9, 122, "b9"},
                   {b10, 123, "b10"}, {b11, 124, "b11"}, {b12, 125, "b12"}, {label_1, 126, "label_1"},
                   {groupb_18, 127, "groupb_18"}, {name4, 128, "name4"}, {text4, 129, "text4"}, {b13, 130, "b13"},
                   {b14, 131, "b14"}, {b15, 132, "b15"}, {b16, 133, "b16"}, {label_4, 134, "label_4"},
                   {groupb_4, 135, "groupb_4"}, {name5, 136, "name5"}, {text5, 137, "text5"}, {b17, 138, "b17"},
                   {b18, 139, "b18"}, {b19, 140, "b19"}, {b20, 141, "b20"}, {label_12, 142, "label_12"},
                   {groupb_5, 143, "groupb_5"}, {name6, 144, "name6"}, {text6, 145, "text6"}, {b21, 146, "b21"},
                   {b22, 147, "b22"}, {b23, 148, "b23"}, {b24, 149, "b24"}, {label_15, 150, "label_15"},
                   {groupb_14, 151, "groupb_14"}, {name7, 152, "name7"}, {text7, 153, "text7"}, {b25, 154, "b25"},
                   {b26, 155, "b26"}, {b27, 156, "b27"}, {b28, 157, "b28"}, {label_2, 158, "label_2"},
                   {groupb_19, 159, "groupb_19"}, {name8, 160, "name8"}, {text8, 161, "text8"}, {b29, 162, "b29"},
                   {b30, 163, "b30"}, {b31, 164, "b31"}, {b32, 165, "b32"}, {label_5, 166, "label_5"},
                   {ok_button, 167, "ok_button"}, {cancel_button, 168, "cancel_button"},
                   {delete_button, 169, "delete_button"}, {label_7, 170, "label_7"}, {label_8, 171, "label_8"},
                   {on_top, 172, "on_top"}, {label_9, 173, "label_9"}, {label_11, 174, "label_11"}});
  }
  // Destroying the form closes its window.
  ~__edit_unit_data_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  // Null until bind_controls in the constructor sets it to control 101; each pointer below
  // likewise takes the number paired with it there.
  WTextBox* namebox = nullptr;
  WComboBox* classbox = nullptr;
  // Slot 1 runs from groupb_1 (103) through name1, text1 and b1 to b4 to label_3 (110).
  WGroupBox* groupb_1 = nullptr;
  WTextBox* name1 = nullptr;
  WTextBox* text1 = nullptr;
  // In slot k, buttons b(4k-3) to b(4k) are Numeric, Text, Yes/No and Not Used, in that order.
  WOptionButton* b1 = nullptr;
  WOptionButton* b2 = nullptr;
  WOptionButton* b3 = nullptr;
  WOptionButton* b4 = nullptr;
  WLabel* label_3 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WTextBox* name2 = nullptr;
  WTextBox* text2 = nullptr;
  WOptionButton* b5 = nullptr;
  WOptionButton* b6 = nullptr;
  WOptionButton* b7 = nullptr;
  WOptionButton* b8 = nullptr;
  WLabel* label_6 = nullptr;
  WGroupBox* groupb_3 = nullptr;
  WTextBox* name3 = nullptr;
  WTextBox* text3 = nullptr;
  WOptionButton* b9 = nullptr;
  WOptionButton* b10 = nullptr;
  WOptionButton* b11 = nullptr;
  WOptionButton* b12 = nullptr;
  WLabel* label_1 = nullptr;
  // groupb_18 is the group box of slot 4, despite its number.
  WGroupBox* groupb_18 = nullptr;
  WTextBox* name4 = nullptr;
  WTextBox* text4 = nullptr;
  WOptionButton* b13 = nullptr;
  WOptionButton* b14 = nullptr;
  WOptionButton* b15 = nullptr;
  WOptionButton* b16 = nullptr;
  WLabel* label_4 = nullptr;
  WGroupBox* groupb_4 = nullptr;
  WTextBox* name5 = nullptr;
  WTextBox* text5 = nullptr;
  WOptionButton* b17 = nullptr;
  WOptionButton* b18 = nullptr;
  WOptionButton* b19 = nullptr;
  WOptionButton* b20 = nullptr;
  WLabel* label_12 = nullptr;
  WGroupBox* groupb_5 = nullptr;
  WTextBox* name6 = nullptr;
  WTextBox* text6 = nullptr;
  WOptionButton* b21 = nullptr;
  WOptionButton* b22 = nullptr;
  WOptionButton* b23 = nullptr;
  WOptionButton* b24 = nullptr;
  WLabel* label_15 = nullptr;
  WGroupBox* groupb_14 = nullptr;
  WTextBox* name7 = nullptr;
  WTextBox* text7 = nullptr;
  WOptionButton* b25 = nullptr;
  WOptionButton* b26 = nullptr;
  WOptionButton* b27 = nullptr;
  WOptionButton* b28 = nullptr;
  // label_2 is slot 7's "Value:" label.
  WLabel* label_2 = nullptr;
  WGroupBox* groupb_19 = nullptr;
  WTextBox* name8 = nullptr;
  WTextBox* text8 = nullptr;
  WOptionButton* b29 = nullptr;
  WOptionButton* b30 = nullptr;
  WOptionButton* b31 = nullptr;
  WOptionButton* b32 = nullptr;
  WLabel* label_5 = nullptr;
  WCommandButton* ok_button = nullptr;
  WCommandButton* cancel_button = nullptr;
  WCommandButton* delete_button = nullptr;
  // label_7 and label_8 start as "1.  Enter Name:" and "2.  Select Class:"; init_piece_editor
  // replaces their texts for an existing piece.
  WLabel* label_7 = nullptr;
  WLabel* label_8 = nullptr;
  WCheckBox* on_top = nullptr;
  // The hidden-state label (173); a left click on it or on frame_4 cycles the hidden state.
  WLabel* label_9 = nullptr;
  // The note that value names are shared by all pieces (174).
  WLabel* label_11 = nullptr;
  // frame_1 and frame_2 are the etched left and right panels, frame_3 is the sunken class preview
  // (177), and frame_4 is the grey rectangle around label_9 (178).
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;
  WFrame* frame_4 = nullptr;

 protected:
  void set_properties() override;
  // Tab goes through the controls in the order of their resource numbers.
  void set_tab_order() override;
};
