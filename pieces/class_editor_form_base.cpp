/*
 * Describes the class editor's dialog as a list of controls and gives those controls the fonts,
 * colours and length limits set below. create_form runs the dialog from that list. set_properties
 * reaches each control through the pointers the header binds by ID, so every ID here must match
 * the one bound there. The left frame holds the five numbered steps and the four buttons; the
 * right frame holds the eight value groups.
 */
#include "pieces/class_editor_form_base.h"

#include "data/game_data.h"
#include "pieces/editor_colors.h"

namespace {

// Each entry gives control ID, kind, caption, left, top, width, height and style, and the buttons
// also carry a tool tip. The eight value groups repeat one block of eight IDs: group box n, name
// box n+1, value box n+2, the Numeric, Text, Yes/No and Not Used options at n+3 to n+6, and the
// "Value:" label at n+7. Value 1 takes 102 to 109 and Value 2 takes 110 to 117. The Group style on
// each Numeric option marks where each value's four options begin.
const wres::Dialog ID_new_class_form{
    "ID_new_class_form", "Edit Class Properties", "8.MS Sans Serif", 0, 0, 438, 300,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {181, wres::Frame, "", 4, 4, 156, 292, wres::Etched},
        {183, wres::Frame, "", 164, 4, 270, 292, wres::Etched},
        {170, wres::Label, "1.  Enter Name:", 10, 9, 140, 11, 0},
        {101, wres::TextBox, "", 10, 21, 144, 14, wres::TabStop | wres::Border | wres::AutoHScroll},
        {171, wres::Label, "2.  Pick Symbol:", 10, 40, 100, 11, 0},
        {172, wres::ComboBox, "", 10, 52, 96, 120, wres::TabStop | wres::AutoHScroll},
        {182, wres::Frame, "", 112, 40, 42, 42, wres::Sunken},
        {173, wres::Label, "3.  Facing Style:", 10, 86, 140, 11, 0},
        {174, wres::ComboBox, "", 10, 98, 144, 100, wres::TabStop | wres::DropList},
        {175, wres::Label, "4.  Owning Player:", 10, 118, 140, 11, 0},
        {176, wres::ComboBox, "", 10, 130, 144, 100, wres::TabStop | wres::DropList},
        {177, wres::Label, "5. Hidden Symbol:", 10, 150, 140, 11, 0},
        {178, wres::ComboBox, "", 10, 162, 144, 120, wres::TabStop | wres::AutoHScroll},
        {180, wres::Label, "The Hidden Symbol will NOT be used - Player Info Hidden option is \"OFF\".", 10, 182, 144, 26, 0},
        {166, wres::CommandButton, "OK", 10, 214, 70, 16, wres::TabStop | wres::Default, {}, "Save these values."},
        {167, wres::CommandButton, "Cancel", 84, 214, 70, 16, wres::TabStop, {}, "Exit without saving changes."},
        {168, wres::CommandButton, "   Edit    Another", 10, 254, 70, 26, wres::TabStop, {}, "Save this and edit another class. "},
        {169, wres::CommandButton, "Delete", 84, 254, 70, 16, wres::TabStop, {}, "Delete this class."},
        {102, wres::GroupBox, " Class Value 1 ", 170, 8, 126, 64, 0},
        {103, wres::TextBox, "", 176, 20, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {109, wres::Label, "Value:", 176, 38, 30, 10, 0},
        {104, wres::TextBox, "", 208, 35, 40, 13, wres::TabStop | wres::Border},
        {105, wres::OptionButton, "Numeric", 178, 52, 54, 9, wres::TabStop | wres::Group},
        {106, wres::OptionButton, "Text", 236, 52, 54, 9, wres::TabStop},
        {107, wres::OptionButton, "Yes/No", 178, 61, 54, 9, wres::TabStop},
        {108, wres::OptionButton, "Not Used", 236, 61, 54, 9, wres::TabStop},
        {110, wres::GroupBox, " Class Value 2 ", 300, 8, 126, 64, 0},
        {111, wres::TextBox, "", 306, 20, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {117, wres::Label, "Value:", 306, 38, 30, 10, 0},
        {112, wres::TextBox, "", 338, 35, 40, 13, wres::TabStop | wres::Border},
        {113, wres::OptionButton, "Numeric", 308, 52, 54, 9, wres::TabStop | wres::Group},
        {114, wres::OptionButton, "Text", 366, 52, 54, 9, wres::TabStop},
        {115, wres::OptionButton, "Yes/No", 308, 61, 54, 9, wres::TabStop},
        {116, wres::OptionButton, "Not Used", 366, 61, 54, 9, wres::TabStop},
        {118, wres::GroupBox, " Class Value 3 ", 170, 76, 126, 64, 0},
        {119, wres::TextBox, "", 176, 88, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {125, wres::Label, "Value:", 176, 106, 30, 10, 0},
        {120, wres::TextBox, "", 208, 103, 40, 13, wres::TabStop | wres::Border},
        {121, wres::OptionButton, "Numeric", 178, 120, 54, 9, wres::TabStop | wres::Group},
        {122, wres::OptionButton, "Text", 236, 120, 54, 9, wres::TabStop},
        {123, wres::OptionButton, "Yes/No", 178, 129, 54, 9, wres::TabStop},
        {124, wres::OptionButton, "Not Used", 236, 129, 54, 9, wres::TabStop},
        {126, wres::GroupBox, " Class Value 4 ", 300, 76, 126, 64, 0},
        {127, wres::TextBox, "", 306, 88, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {133, wres::Label, "Value:", 306, 106, 30, 10, 0},
        {128, wres::TextBox, "", 338, 103, 40, 13, wres::TabStop | wres::Border},
        {129, wres::OptionButton, "Numeric", 308, 120, 54, 9, wres::TabStop | wres::Group},
        {130, wres::OptionButton, "Text", 366, 120, 54, 9, wres::TabStop},
        {131, wres::OptionButton, "Yes/No", 308, 129, 54, 9, wres::TabStop},
        {132, wres::OptionButton, "Not Used", 366, 129, 54, 9, wres::TabStop},
        {134, wres::GroupBox, " Class Value 5 ", 170, 144, 126, 64, 0},
        {135, wres::TextBox, "", 176, 156, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {141, wres::Label, "Value:", 176, 174, 30, 10, 0},
        {136, wres::TextBox, "", 208, 171, 40, 13, wres::TabStop | wres::Border},
        {137, wres::OptionButton, "Numeric", 178, 188, 54, 9, wres::TabStop | wres::Group},
        {138, wres::OptionButton, "Text", 236, 188, 54, 9, wres::TabStop},
        {139, wres::OptionButton, "Yes/No", 178, 197, 54, 9, wres::TabStop},
        {140, wres::OptionButton, "Not Used", 236, 197, 54, 9, wres::TabStop},
        {142, wres::GroupBox, " Class Value 6 ", 300, 144, 126, 64, 0},
        {143, wres::TextBox, "", 306, 156, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {149, wres::Label, "Value:", 306, 174, 30, 10, 0},
        {144, wres::TextBox, "", 338, 171, 40, 13, wres::TabStop | wres::Border},
        {145, wres::OptionButton, "Numeric", 308, 188, 54, 9, wres::TabStop | wres::Group},
        {146, wres::OptionButton, "Text", 366, 188, 54, 9, wres::TabStop},
        {147, wres::OptionButton, "Yes/No", 308, 197, 54, 9, wres::TabStop},
        {148, wres::OptionButton, "Not Used", 366, 197, 54, 9, wres::TabStop},
        {150, wres::GroupBox, " Class Value 7 ", 170, 212, 126, 64, 0},
        {151, wres::TextBox, "", 176, 224, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {157, wres::Label, "Value:", 176, 242, 30, 10, 0},
        {152, wres::TextBox, "", 208, 239, 40, 13, wres::TabStop | wres::Border},
        {153, wres::OptionButton, "Numeric", 178, 256, 54, 9, wres::TabStop | wres::Group},
        {154, wres::OptionButton, "Text", 236, 256, 54, 9, wres::TabStop},
        {155, wres::OptionButton, "Yes/No", 178, 265, 54, 9, wres::TabStop},
        {156, wres::OptionButton, "Not Used", 236, 265, 54, 9, wres::TabStop},
        {158, wres::GroupBox, " Class Value 8 ", 300, 212, 126, 64, 0},
        {159, wres::TextBox, "", 306, 224, 114, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {165, wres::Label, "Value:", 306, 242, 30, 10, 0},
        {160, wres::TextBox, "", 338, 239, 40, 13, wres::TabStop | wres::Border},
        {161, wres::OptionButton, "Numeric", 308, 256, 54, 9, wres::TabStop | wres::Group},
        {162, wres::OptionButton, "Text", 366, 256, 54, 9, wres::TabStop},
        {163, wres::OptionButton, "Yes/No", 308, 265, 54, 9, wres::TabStop},
        {164, wres::OptionButton, "Not Used", 366, 265, 54, 9, wres::TabStop},
        {179, wres::Label, "Note:  Value names (as shown on this screen) are shared / used equally by ALL classes.", 170, 279, 258, 17, wres::Group},
    }};

}  // namespace

// Returns whatever run_from reports for the dialog shown over owner; the picker's create_form
// passes nullptr as owner and ignores the result.
bool __new_class_form_Base::create_form(WWindow* owner) { return run_from(ID_new_class_form, owner); }

namespace {

// Caps each of the eight value-name boxes.
constexpr int value_name_length = 15;
// A value box holds at most four characters, so typed text runs from "-999" to "9999" at the
// widest.
constexpr int value_length = 4;
// Limits the text accepted by the symbol, facing, owner and hidden-symbol combo boxes; only symbox
// and hidden_sym_list have a typing field, since the other two are drop lists.
constexpr int list_text_limit = 30;
// The system's colours the form shows: the tool-tip background behind the name and the
// lists, the grey of disabled text behind the group captions.
constexpr WColor grey_text(128, 128, 128);

}  // namespace

// Uses every control pointer without a check, so all of them must already be bound to the dialog's
// controls. The lists below run in Value 1 to Value 8 order even where the field names suggest
// otherwise.
void __new_class_form_Base::set_properties() {
  // The name box is capped at record_name_length rather than a local constant and gets red bold
  // text on the tool-tip background.
  namebox->set_max_length(record_name_length);
  namebox->set_font("10.MS Sans Serif.Bold");
  namebox->set_fore_color(WColor(255, 0, 0));
  namebox->set_back_color(tool_tip_background);
  // The four combo boxes share one look: bold navy text on the tool-tip background.
  for (WComboBox* list : {symbox, facing_style, player_list, hidden_sym_list}) {
    list->set_font("10.MS Sans Serif.Bold");
    list->set_fore_color(WColor(0, 0, 128));
    list->set_back_color(tool_tip_background);
    list->set_text_limit(list_text_limit);
  }
  // Group boxes in value order (IDs 102, 110, ... 158): groupb_18 is Value 4, groupb_4 is Value 5,
  // groupb_14 is Value 7 and groupb_19 is Value 8. Their captions are yellow bold on grey_text.
  for (WGroupBox* group : {groupb_1, groupb_2, groupb_3, groupb_18, groupb_4, groupb_5, groupb_14, groupb_19}) {
    group->set_font("10.MS Sans Serif.Bold");
    group->set_fore_color(WColor(255, 255, 0));
    group->set_back_color(grey_text);
  }
  // name1 to name8 are the value-name boxes at IDs 103, 111, ... 159; the value boxes text1 to
  // text8 follow at one ID higher.
  for (WTextBox* name : {name1, name2, name3, name4, name5, name6, name7, name8}) name->set_max_length(value_name_length);
  for (WTextBox* value : {text1, text2, text3, text4, text5, text6, text7, text8}) value->set_max_length(value_length);
  // The "Value:" labels of Value 1 to 8, again in value order: label_3 is ID 109 and label_5 is ID
  // 165.
  for (WLabel* label : {label_3, label_6, label_1, label_4, label_12, label_15, label_2, label_5})
    label->set_font("8.MS Sans Serif.Bold.Italic");
  // Captions of steps 1 to 5 (IDs 170, 171, 173, 175, 177), in blue bold.
  for (WLabel* step : {label_7, label_8, label_13, label_9, label_10}) {
    step->set_font("10.MS Sans Serif.Bold");
    step->set_fore_color(WColor(0, 0, 255));
  }
  // The hidden-symbol note keeps the dialog's default font but shows in red.
  hidden_label->set_fore_color(WColor(255, 0, 0));
  for (WCommandButton* button : {ok_button, cancel_button, delete_button}) button->set_font("10.MS Sans Serif.Bold");
  // This button is 26 units high against 16 for OK, Cancel and Delete, and gets the smaller bold
  // font.
  done_edit_another->set_font("8.MS Sans Serif.Bold");
  // Named here rather than by a style in the control list, unlike OK, whose entry carries
  // wres::Default.
  set_cancel_button(cancel_button);
}
