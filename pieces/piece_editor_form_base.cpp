/*
 * Lays out the piece editor dialog and sets up its controls' fonts, colours, text limits and tab
 * order. The resource is a 462 by 300 modal dialog whose controls carry the numbers 101 to 178.
 * The eight value slots are identical blocks that step by 8 numbers, placed in two columns at x
 * 194 and 324 and four rows 68 units apart. create_form runs the resource, and the dialog calls
 * set_properties and set_tab_order, which set up the bound controls.
 */
#include "pieces/piece_editor_form_base.h"

#include "data/game_data.h"
#include "pieces/editor_colors.h"

namespace {

// Each entry gives the number, type, text, x, y, width, height and style, then an optional extra
// text. Slot k has a group box at 103 + 8(k-1), then a name box, a value box, the four kind option
// buttons and its "Value:" label. The Group style on each "Numeric" button starts a new set, so
// the four buttons of a slot form a single choice. Number 173 starts as "This piece is NOT
// hidden." until init_piece_editor sets its label.
const wres::Dialog ID_edit_unit_data_form{
    "ID_edit_unit_data_form", "Edit Piece Values", "8.MS Sans Serif", 0, 0, 462, 300,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::TextBox, "", 10, 21, 168, 14, wres::TabStop | wres::Border | wres::AutoHScroll},
        {102, wres::ComboBox, "", 10, 52, 168, 120, wres::TabStop | wres::DropList},
        {103, wres::GroupBox, " Piece Value 1 ", 194, 8, 126, 64, 0},
        {104, wres::TextBox, "", 200, 20, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {105, wres::TextBox, "", 232, 36, 40, 13, wres::TabStop | wres::Border},
        {106, wres::OptionButton, "Numeric", 202, 52, 54, 9, wres::TabStop | wres::Group},
        {107, wres::OptionButton, "Text", 260, 52, 54, 9, wres::TabStop},
        {108, wres::OptionButton, "Yes/No", 202, 61, 54, 9, wres::TabStop},
        {109, wres::OptionButton, "Not Used", 260, 61, 54, 9, wres::TabStop},
        {110, wres::Label, "Value:", 200, 38, 32, 10, wres::Group},
        {111, wres::GroupBox, " Piece Value 2 ", 324, 8, 126, 64, 0},
        {112, wres::TextBox, "", 330, 20, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {113, wres::TextBox, "", 362, 36, 40, 13, wres::TabStop | wres::Border},
        {114, wres::OptionButton, "Numeric", 332, 52, 54, 9, wres::TabStop | wres::Group},
        {115, wres::OptionButton, "Text", 390, 52, 54, 9, wres::TabStop},
        {116, wres::OptionButton, "Yes/No", 332, 61, 54, 9, wres::TabStop},
        {117, wres::OptionButton, "Not Used", 390, 61, 54, 9, wres::TabStop},
        {118, wres::Label, "Value:", 330, 38, 32, 10, wres::Group},
        {119, wres::GroupBox, " Piece Value 3 ", 194, 76, 126, 64, 0},
        {120, wres::TextBox, "", 200, 88, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {121, wres::TextBox, "", 232, 104, 40, 13, wres::TabStop | wres::Border},
        {122, wres::OptionButton, "Numeric", 202, 120, 54, 9, wres::TabStop | wres::Group},
        {123, wres::OptionButton, "Text", 260, 120, 54, 9, wres::TabStop},
        {124, wres::OptionButton, "Yes/No", 202, 129, 54, 9, wres::TabStop},
        {125, wres::OptionButton, "Not Used", 260, 129, 54, 9, wres::TabStop},
        {126, wres::Label, "Value:", 200, 106, 32, 10, wres::Group},
        {127, wres::GroupBox, " Piece Value 4 ", 324, 76, 126, 64, 0},
        {128, wres::TextBox, "", 330, 88, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {129, wres::TextBox, "", 362, 104, 40, 13, wres::TabStop | wres::Border},
        {130, wres::OptionButton, "Numeric", 332, 120, 54, 9, wres::TabStop | wres::Group},
        {131, wres::OptionButton, "Text", 390, 120, 54, 9, wres::TabStop},
        {132, wres::OptionButton, "Yes/No", 332, 129, 54, 9, wres::TabStop},
        {133, wres::OptionButton, "Not Used", 390, 129, 54, 9, wres::TabStop},
        {134, wres::Label, "Value:", 330, 106, 32, 10, wres::Group},
        {135, wres::GroupBox, " Piece Value 5 ", 194, 144, 126, 64, 0},
        {136, wres::TextBox, "", 200, 156, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {137, wres::TextBox, "", 232, 172, 40, 13, wres::TabStop | wres::Border},
        {138, wres::OptionButton, "Numeric", 202, 188, 54, 9, wres::TabStop | wres::Group},
        {139, wres::OptionButton, "Text", 260, 188, 54, 9, wres::TabStop},
        {140, wres::OptionButton, "Yes/No", 202, 197, 54, 9, wres::TabStop},
        {141, wres::OptionButton, "Not Used", 260, 197, 54, 9, wres::TabStop},
        {142, wres::Label, "Value:", 200, 174, 32, 10, wres::Group},
        {143, wres::GroupBox, " Piece Value 6 ", 324, 144, 126, 64, 0},
        {144, wres::TextBox, "", 330, 156, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {145, wres::TextBox, "", 362, 172, 40, 13, wres::TabStop | wres::Border},
        {146, wres::OptionButton, "Numeric", 332, 188, 54, 9, wres::TabStop | wres::Group},
        {147, wres::OptionButton, "Text", 390, 188, 54, 9, wres::TabStop},
        {148, wres::OptionButton, "Yes/No", 332, 197, 54, 9, wres::TabStop},
        {149, wres::OptionButton, "Not Used", 390, 197, 54, 9, wres::TabStop},
        {150, wres::Label, "Value:", 330, 174, 32, 10, wres::Group},
        {151, wres::GroupBox, " Piece Value 7 ", 194, 212, 126, 64, 0},
        {152, wres::TextBox, "", 200, 224, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {153, wres::TextBox, "", 232, 240, 40, 13, wres::TabStop | wres::Border},
        {154, wres::OptionButton, "Numeric", 202, 256, 54, 9, wres::TabStop | wres::Group},
        {155, wres::OptionButton, "Text", 260, 256, 54, 9, wres::TabStop},
        {156, wres::OptionButton, "Yes/No", 202, 265, 54, 9, wres::TabStop},
        {157, wres::OptionButton, "Not Used", 260, 265, 54, 9, wres::TabStop},
        {158, wres::Label, "Value:", 200, 242, 32, 10, wres::Group},
        {159, wres::GroupBox, " Piece Value 8 ", 324, 212, 126, 64, 0},
        {160, wres::TextBox, "", 330, 224, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {161, wres::TextBox, "", 362, 240, 40, 13, wres::TabStop | wres::Border},
        {162, wres::OptionButton, "Numeric", 332, 256, 54, 9, wres::TabStop | wres::Group},
        {163, wres::OptionButton, "Text", 390, 256, 54, 9, wres::TabStop},
        {164, wres::OptionButton, "Yes/No", 332, 265, 54, 9, wres::TabStop},
        {165, wres::OptionButton, "Not Used", 390, 265, 54, 9, wres::TabStop},
        {166, wres::Label, "Value:", 330, 242, 32, 10, wres::Group},
        {167, wres::CommandButton, "OK", 10, 204, 82, 20, wres::TabStop | wres::Default, {}, "Save the piece's values and close."},
        {168, wres::CommandButton, "Cancel", 96, 204, 82, 20, wres::TabStop, {}, "Close without saving."},
        {169, wres::CommandButton, "Delete", 10, 230, 82, 20, wres::TabStop, {}, "Take this piece off the board."},
        {170, wres::Label, "1.  Enter Name:", 10, 9, 168, 11, 0},
        {171, wres::Label, "2.  Select Class:", 10, 40, 168, 11, 0},
        {172, wres::CheckBox, "3.  Draw this piece \"on top\" of others.", 10, 146, 172, 12, wres::TabStop},
        {173, wres::Label, "This piece is NOT hidden.", 14, 168, 160, 14, wres::Center, {}, "Click to change the hidden state."},
        {174, wres::Label, "Note:  Value names (as shown on this screen) are shared and used equally by ALL pieces.", 194, 277, 258, 18, 0},
        {175, wres::Frame, "", 4, 4, 180, 292, wres::Etched},
        {176, wres::Frame, "", 188, 4, 270, 292, wres::Etched},
        {177, wres::Frame, "", 52, 72, 84, 66, wres::Sunken},
        {178, wres::Frame, "", 10, 164, 168, 22, wres::GreyRect, {}, "Click to change the hidden state."},
    }};

}  // namespace

// Runs the dialog described above with owner as its parent and returns the result of run_from.
bool __edit_unit_data_form_Base::create_form(WWindow* owner) { return run_from(ID_edit_unit_data_form, owner); }

namespace {

// Longest value name in characters; the value boxes allow 4 characters.
constexpr int value_name_length = 15;
constexpr int value_length = 4;
// Colour of the numbered step prompts.
constexpr WColor blue(0, 0, 255);

}  // namespace

void __edit_unit_data_form_Base::set_properties() {
  set_icon(100);
  namebox->set_max_length(record_name_length);
  // Both boxes share the editor ink on the tool tip background colour.
  for (WControl* box : {static_cast<WControl*>(namebox), static_cast<WControl*>(classbox)}) {
    box->set_fore_color(editor_ink);
    box->set_back_color(tool_tip_background);
  }
  // These group boxes are slots 1 to 8 in order: groupb_18 is number 127 (slot 4), groupb_14 is
  // 151 (slot 7) and groupb_19 is 159 (slot 8).
  for (WGroupBox* group : {groupb_1, groupb_2, groupb_3, groupb_18, groupb_4, groupb_5, groupb_14, groupb_19}) {
    group->set_font("10.MS Sans Serif.Bold");
    group->set_fore_color(WColor(128, 0, 128));
    group->set_back_color(WColor(192, 192, 192));
  }
  // name1 to name8 are the value name boxes (104, 112, ...) and text1 to text8 are the value boxes
  // (105, 113, ...), both in slot order.
  for (WTextBox* name : {name1, name2, name3, name4, name5, name6, name7, name8}) name->set_max_length(value_name_length);
  for (WTextBox* value : {text1, text2, text3, text4, text5, text6, text7, text8}) value->set_max_length(value_length);
  // These are the "Value:" labels of slots 1 to 8, numbers 110, 118, ..., 166.
  for (WLabel* label : {label_3, label_6, label_1, label_4, label_12, label_15, label_2, label_5})
    label->set_font("10.MS Sans Serif.Bold.Italic");
  for (WCommandButton* button : {ok_button, cancel_button, delete_button}) button->set_font("12.MS Sans Serif.Bold");
  // The three numbered steps are drawn in blue; init_piece_editor recolours label_7 and label_8 to
  // editor_ink when it opens an existing piece.
  for (WControl* step : {static_cast<WControl*>(label_7), static_cast<WControl*>(label_8), static_cast<WControl*>(on_top)}) {
    step->set_font("10.MS Sans Serif.Bold");
    step->set_fore_color(blue);
  }
  // The hidden-state label is drawn in bold red.
  label_9->set_font("8.MS Sans Serif.Bold");
  label_9->set_fore_color(WColor(255, 0, 0));
  // Registers cancel_button as the dialog's cancel button.
  set_cancel_button(cancel_button);
}

void __edit_unit_data_form_Base::set_tab_order() {
  // Although the frames are bound first, they come last in the tab order; each slot's group box
  // and label are listed with its other controls.
  tab_order({namebox, classbox, groupb_1, name1, text1, b1, b2, b3, b4, label_3, groupb_2, name2, text2, b5, b6, b7,
             b8, label_6, groupb_3, name3, text3, b9, b10, b11, b12, label_1, groupb_18, name4, text4, b13, b14, b15,
             b16, label_4, groupb_4, name5, text5, b17, b18, b19, b20, label_12, groupb_5, name6, text6, b21, b22,
             b23, b24, label_15, groupb_14, name7, text7, b25, b26, b27, b28, label_2, groupb_19, name8, text8, b29,
             b30, b31, b32, label_5, ok_button, cancel_button, delete_button, label_7, label_8, on_top, label_9,
             label_11, frame_1, frame_2, frame_3, frame_4});
}
