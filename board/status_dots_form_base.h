/*
 * Declares the dialog base for the status-dots form: a pointer for every control and the binding
 * of each pointer to its template id. The constructor connects the form's events and then binds
 * all 88 controls. Each binding names the pointer, the control id used in ID_StatusDotsForm and
 * the pointer's own name. Every pointer stays null until that binding fills it. The derived
 * StatusDotsForm groups the pointers into rows and handles their events. Any control added to the
 * template needs a matching binding here, or its pointer stays null.
 */
#pragma once
// The status-dots form's window and controls: one row per dot rule.

#include "platform/wcombo.h"
#include "platform/wcontrols.h"
#include "platform/wupdown.h"

class __StatusDotsForm_Base : public WDialog {
 public:
  // The bindings run in template order, row by row, and each row's pointer numbers follow the rule
  // in the comment above label_1.
  __StatusDotsForm_Base() {
    connect_form_events();
    // A pointer is bound only if it is listed here; set_properties uses them without checking for
    // null.
    bind_controls({{label_7, 149, "label_7"},     {label_8, 150, "label_8"},     {label_9, 151, "label_9"},
                   {label_10, 152, "label_10"},   {label_11, 153, "label_11"},   {label_12, 154, "label_12"},
                   {label_1, 101, "label_1"},     {combo_1, 102, "combo_1"},     {combo_2, 103, "combo_2"},
                   {textb_19, 173, "textb_19"},   {updown_19, 179, "updown_19"}, {pictb_1, 108, "pictb_1"},
                   {combo_3, 104, "combo_3"},     {textb_1, 105, "textb_1"},     {updown_1, 155, "updown_1"},
                   {textb_2, 106, "textb_2"},     {updown_2, 156, "updown_2"},   {textb_3, 107, "textb_3"},
                   {updown_3, 157, "updown_3"},   {label_2, 109, "label_2"},     {combo_4, 110, "combo_4"},
                   {combo_5, 111, "combo_5"},     {textb_20, 174, "textb_20"},   {updown_20, 180, "updown_20"},
                   {pictb_2, 116, "pictb_2"},     {combo_6, 112, "combo_6"},     {textb_4, 113, "textb_4"},
                   {updown_4, 158, "updown_4"},   {textb_5, 114, "textb_5"},     {updown_5, 159, "updown_5"},
                   {textb_6, 115, "textb_6"},     {updown_6, 160, "updown_6"},   {label_3, 117, "label_3"},
                   {combo_7, 118, "combo_7"},     {combo_8, 119, "combo_8"},     {textb_21, 175, "textb_21"},
                   {updown_21, 181, "updown_21"}, {pictb_3, 124, "pictb_3"},     {combo_9, 120, "combo_9"},
                   {textb_7, 121, "textb_7"},     {updown_7, 161, "updown_7"},   {textb_8, 122, "textb_8"},
                   {updown_8, 162, "updown_8"},   {textb_9, 123, "textb_9"},     {updown_9, 163, "updown_9"},
                   {label_4, 125, "label_4"},     {combo_10, 126, "combo_10"},   {combo_11, 127, "combo_11"},
                   {textb_22, 176, "textb_22"},   {updown_22, 182, "updown_22"}, {pictb_4, 132, "pictb_4"},
                   {combo_12, 128, "combo_12"},   {textb_10, 129, "textb_10"},   {updown_10, 164, "updown_10"},
                   {textb_11, 130, "textb_11"},   {updown_11, 165, "updown_11"}, {textb_12, 131, "textb_12"},
                   {updown_12, 166, "updown_12"}, {label_5, 133, "label_5"},     {combo_13, 134, "combo_13"},
                   {combo_14, 135, "combo_14"},   {textb_23, 177, "textb_23"},   {updown_23, 183, "updown_23"},
                   {pictb_5, 140, "pictb_5"},     {combo_15, 136, "combo_15"},   {textb_13, 137, "textb_13"},
                   {updown_13, 167, "updown_13"}, {textb_14, 138, "textb_14"},   {updown_14, 168, "updown_14"},
                   {textb_15, 139, "textb_15"},   {updown_15, 169, "updown_15"}, {label_6, 141, "label_6"},
                   {combo_16, 142, "combo_16"},   {combo_17, 143, "combo_17"},   {textb_24, 178, "textb_24"},
                   {updown_24, 184, "updown_24"}, {pictb_6, 148, "pictb_6"},     {combo_18, 144, "combo_18"},
                   {textb_16, 145, "textb_16"},   {updown_16, 170, "updown_16"}, {textb_17, 146, "textb_17"},
                   {updown_17, 171, "updown_17"}, {textb_18, 147, "textb_18"},   {updown_18, 172, "updown_18"},
                   {cb_1, 185, "cb_1"},           {label_13, 186, "label_13"}});
  }
  // The window is closed when the object goes, so the form does not outlive its controls' owner.
  ~__StatusDotsForm_Base() override { close_window(); }
  // Builds and runs the form from the template for the given owner; see the .cpp.
  bool create_form(WWindow* owner);

  // Row k (0-5): label_(k+1); combo_(3k+1) the type, combo_(3k+2) the value slot,
  // combo_(3k+3) the position; textb_(3k+1..3k+3) with updown_(3k+1..3k+3) the sizes at
  // zoom 1 to 3; textb_(19+k) with updown_(19+k) the threshold; pictb_(k+1) the colour.
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* label_6 = nullptr;
  // label_7 to label_12 are the column headings Type, Class/Piece Value, Show, Color, Position and
  // Size (ids 149 to 154).
  WLabel* label_7 = nullptr;
  WLabel* label_8 = nullptr;
  WLabel* label_9 = nullptr;
  WLabel* label_10 = nullptr;
  WLabel* label_11 = nullptr;
  WLabel* label_12 = nullptr;
  // label_13 is the note under the rows about the Show value (id 186).
  WLabel* label_13 = nullptr;
  WComboBox* combo_1 = nullptr;
  WComboBox* combo_2 = nullptr;
  WComboBox* combo_3 = nullptr;
  WComboBox* combo_4 = nullptr;
  WComboBox* combo_5 = nullptr;
  WComboBox* combo_6 = nullptr;
  WComboBox* combo_7 = nullptr;
  WComboBox* combo_8 = nullptr;
  WComboBox* combo_9 = nullptr;
  WComboBox* combo_10 = nullptr;
  WComboBox* combo_11 = nullptr;
  WComboBox* combo_12 = nullptr;
  WComboBox* combo_13 = nullptr;
  WComboBox* combo_14 = nullptr;
  WComboBox* combo_15 = nullptr;
  WComboBox* combo_16 = nullptr;
  WComboBox* combo_17 = nullptr;
  WComboBox* combo_18 = nullptr;
  // textb_1 to textb_18 are the size boxes, limited to three characters. Row k holds textb_(3k+1)
  // to textb_(3k+3).
  WTextBox* textb_1 = nullptr;
  WTextBox* textb_2 = nullptr;
  WTextBox* textb_3 = nullptr;
  WTextBox* textb_4 = nullptr;
  WTextBox* textb_5 = nullptr;
  WTextBox* textb_6 = nullptr;
  WTextBox* textb_7 = nullptr;
  WTextBox* textb_8 = nullptr;
  WTextBox* textb_9 = nullptr;
  WTextBox* textb_10 = nullptr;
  WTextBox* textb_11 = nullptr;
  WTextBox* textb_12 = nullptr;
  WTextBox* textb_13 = nullptr;
  WTextBox* textb_14 = nullptr;
  WTextBox* textb_15 = nullptr;
  WTextBox* textb_16 = nullptr;
  WTextBox* textb_17 = nullptr;
  WTextBox* textb_18 = nullptr;
  // textb_19 to textb_24 are the threshold boxes, one per row, limited to five characters.
  WTextBox* textb_19 = nullptr;
  WTextBox* textb_20 = nullptr;
  WTextBox* textb_21 = nullptr;
  WTextBox* textb_22 = nullptr;
  WTextBox* textb_23 = nullptr;
  WTextBox* textb_24 = nullptr;
  // updown_1 to updown_18 step the size boxes with the same number. Their template style makes
  // them wrap around.
  WUpDown* updown_1 = nullptr;
  WUpDown* updown_2 = nullptr;
  WUpDown* updown_3 = nullptr;
  WUpDown* updown_4 = nullptr;
  WUpDown* updown_5 = nullptr;
  WUpDown* updown_6 = nullptr;
  WUpDown* updown_7 = nullptr;
  WUpDown* updown_8 = nullptr;
  WUpDown* updown_9 = nullptr;
  WUpDown* updown_10 = nullptr;
  WUpDown* updown_11 = nullptr;
  WUpDown* updown_12 = nullptr;
  WUpDown* updown_13 = nullptr;
  WUpDown* updown_14 = nullptr;
  WUpDown* updown_15 = nullptr;
  WUpDown* updown_16 = nullptr;
  WUpDown* updown_17 = nullptr;
  WUpDown* updown_18 = nullptr;
  // updown_19 to updown_24 step the threshold boxes with the same number.
  WUpDown* updown_19 = nullptr;
  WUpDown* updown_20 = nullptr;
  WUpDown* updown_21 = nullptr;
  WUpDown* updown_22 = nullptr;
  WUpDown* updown_23 = nullptr;
  WUpDown* updown_24 = nullptr;
  // The colour swatches, one per row, are sunken picture boxes.
  WPictureBox* pictb_1 = nullptr;
  WPictureBox* pictb_2 = nullptr;
  WPictureBox* pictb_3 = nullptr;
  WPictureBox* pictb_4 = nullptr;
  WPictureBox* pictb_5 = nullptr;
  WPictureBox* pictb_6 = nullptr;
  // The Done button, id 185, is the dialog's default button.
  WCommandButton* cb_1 = nullptr;

 protected:
  // Styles the controls once they are bound; see the .cpp.
  void set_properties() override;
};
