/*
 * Builds the picker's dialog template from one description in two window styles, a sizable frame
 * and a fixed one. create_form opens whichever the user's resizable_forms preference asks for. The
 * base class's constructor binds each control to its id in this table, and set_properties then
 * gives the controls their fonts, caps the name box at 25 characters and makes Done the cancel
 * button.
 */
#include "pieces/class_picker_base.h"

#include "data/preferences.h"

namespace {

// The list side grows with the form; the symbol, the toggles and the buttons keep to its
// right edge.
constexpr wres::ResizeRule grows{0, 0, 100, 100};
// Used by the two labels and the name box that sit above the list.
constexpr wres::ResizeRule grows_wide{0, 0, 100, 0};
// Used by the picture, both option buttons, the sort box and both buttons, all in the right-hand
// column.
constexpr wres::ResizeRule keeps_right{100, 0, 0, 0};
// Used only by the right-hand frame that surrounds that column.
constexpr wres::ResizeRule keeps_right_side{100, 0, 0, 100};

// Both templates share every control, id, tooltip and resize rule, so a change to a control made
// here reaches both of them.
wres::Dialog picker_dialog(unsigned style) {
  return {"ID_get_unit_class", "Select an Existing Class", "8.MS Sans Serif.Bold", 0, 0, 318, 206, style,
          {
              {112, wres::Frame, "", 6, 6, 200, 194, wres::Etched, grows},
              {113, wres::Frame, "", 212, 6, 100, 194, wres::Etched, keeps_right_side},
              {101, wres::Label, "Type in the Class name:", 12, 11, 188, 9, 0, grows_wide},
              {102, wres::TextBox, "", 12, 21, 188, 12, wres::TabStop | wres::Border | wres::AutoHScroll, grows_wide,
               "Type the first letters of a class, or the name of a new class"},
              {103, wres::Label, "Click new Class name and click Select:", 12, 38, 188, 9, 0, grows_wide},
              {104, wres::ListBox, "", 12, 48, 188, 146, wres::TabStop | wres::Border, grows},
              {105, wres::PictureBox, "", 218, 12, 88, 62, wres::Border, keeps_right},
              {106, wres::OptionButton, "Piece Classes", 218, 80, 88, 10, wres::TabStop | wres::Group, keeps_right,
               "List the piece classes"},
              {107, wres::OptionButton, "Cards", 218, 92, 88, 10, wres::TabStop | wres::Group, keeps_right,
               "List the card classes"},
              {108, wres::CheckBox, "Sort Classes Alphabetically", 218, 106, 88, 18, wres::TabStop, keeps_right},
              {109, wres::CommandButton, "Select", 218, 150, 88, 20, wres::TabStop | wres::Default, keeps_right,
               "Choose the selected class"},
              {110, wres::CommandButton, "Done", 218, 176, 88, 20, wres::TabStop, keeps_right,
               "Close without choosing a class"},
          }};
}

const wres::Dialog ID_get_unit_class =
    picker_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox);
// The same style without wres::SizingFrame, for users whose forms keep their size.
const wres::Dialog ID_get_unit_class_fixed =
    picker_dialog(wres::Caption | wres::SysMenu | wres::MinimizeBox | wres::MaximizeBox);

}  // namespace

bool __get_unit_class_Base::create_form(WWindow* owner) {
  return run_from(resizable_forms ? ID_get_unit_class : ID_get_unit_class_fixed, owner);
}

// Runs after the controls are bound, so every pointer used here is set.
void __get_unit_class_Base::set_properties() {
  textb_1->set_font("8.MS Sans Serif");
  textb_1->set_max_length(25);
  lb_1->set_font("8.MS Sans Serif");
  sort_box->set_font("8.MS Sans Serif");
  // Only the two buttons take the large bold font; the list and the name box keep the plain
  // 8-point face.
  select_button->set_font("12.MS Sans Serif.Bold");
  cancel_button->set_font("12.MS Sans Serif.Bold");
  // Done acts as the cancel button, while Select carries wres::Default in the template.
  set_cancel_button(cancel_button);
}
