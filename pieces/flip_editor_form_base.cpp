/*
 * Builds the flip editor's window from one layout function in two variants, sizable or fixed, and
 * picks between them by the user's preference each time it opens. Every control carries a resize
 * rule, so the parent side, the flip side and the bottom row keep their shares as the window
 * changes size. set_properties sets the icon, fonts and cancel button, and set_tab_order fixes the
 * Tab sequence.
 */
#include "pieces/flip_editor_form_base.h"

#include "data/preferences.h"

namespace {

// Each side takes half of a change of the form's width; the previews take the height.
constexpr wres::ResizeRule left_half{0, 0, 50, 100};
// The list grows with the width only, so it keeps its height while the picture below it takes the
// extra height.
constexpr wres::ResizeRule left_half_wide{0, 0, 50, 0};
// The values label moves down by the whole change in height without growing, so it stays just
// under the picture as the picture stretches.
constexpr wres::ResizeRule left_half_below{0, 100, 50, 0};
// The right-side rules mirror the left ones, each starting at half of the change in width.
constexpr wres::ResizeRule right_half{50, 0, 50, 100};
constexpr wres::ResizeRule right_half_wide{50, 0, 50, 0};
constexpr wres::ResizeRule right_half_below{50, 100, 50, 0};
// The frame and the check box move to the bottom and span the full width.
constexpr wres::ResizeRule bottom_wide{0, 100, 100, 0};
// The three buttons split a change in width as 33, 33 and 34; the last starts at 66 = 33 + 33, so
// the shares sum to 100 and the row keeps its gaps.
constexpr wres::ResizeRule bottom_left{0, 100, 33, 0};
constexpr wres::ResizeRule bottom_middle{33, 100, 33, 0};
constexpr wres::ResizeRule bottom_right{66, 100, 34, 0};

// The two variants differ only in style; every control, rule and tooltip comes from this one
// function.
wres::Dialog flip_editor_dialog(unsigned style) {
  return {"ID_edit_flip_def", "Edit Auto-Flip Definitions", "12.MS Sans Serif.Bold", 0, 0, 300, 208, style,
          {
              {106, wres::GroupBox, " Parent ", 6, 4, 141, 136, 0, left_half},
              {107, wres::GroupBox, " Flip To ", 153, 4, 141, 136, 0, right_half},
              {110, wres::Frame, "", 6, 146, 288, 56, wres::Etched, bottom_wide},
              {111, wres::PictureBox, "", 14, 40, 125, 66, wres::Border, left_half},
              {112, wres::PictureBox, "", 161, 40, 125, 66, wres::Border, right_half},
              {108, wres::Label, "", 14, 110, 125, 24, 0, left_half_below},
              {109, wres::Label, "", 161, 110, 125, 24, 0, right_half_below},
              {105, wres::ComboBox, "", 14, 20, 125, 150, wres::TabStop | wres::DropList, left_half_wide,
               "The class whose pieces flip"},
              {104, wres::ComboBox, "", 161, 20, 125, 150, wres::TabStop | wres::DropList, right_half_wide,
               "The class they flip to"},
              {113, wres::CheckBox,
               "Automatically create reciprocal definition (if A flips to B, then B also flips to A)", 12, 150, 276,
               14, wres::TabStop, bottom_wide},
              {102, wres::CommandButton, " Save and  Exit", 12, 172, 88, 24, wres::TabStop, bottom_left,
               "Store this definition and close"},
              {103, wres::CommandButton, "  Save and    Continue", 106, 172, 88, 24, wres::TabStop, bottom_middle,
               "Store this definition and define another"},
              {101, wres::CommandButton, "Done", 200, 172, 88, 24, wres::TabStop, bottom_right, "Close"},
          }};
}

// The sizable variant is the only one with SizingFrame; both keep the minimise and maximise boxes.
const wres::Dialog ID_edit_flip_def =
    flip_editor_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox);
const wres::Dialog ID_edit_flip_def_fixed =
    flip_editor_dialog(wres::Caption | wres::SysMenu | wres::MinimizeBox | wres::MaximizeBox);

}  // namespace

bool __edit_flip_def_Base::create_form(WWindow* owner) {
  // resizable_forms is read on every call, so a changed preference applies the next time the
  // editor opens.
  return run_from(resizable_forms ? ID_edit_flip_def : ID_edit_flip_def_fixed, owner);
}

void __edit_flip_def_Base::set_properties() {
  set_icon(100);
  // The lists and value labels use 8-point bold, smaller than the dialog's 12-point bold default,
  // so longer class names fit.
  for (WControl* c : std::initializer_list<WControl*>{parent_box, flip_box, parent_vals, flip_vals})
    c->set_font("8.MS Sans Serif.Bold");
  groupb_1->set_font("14.MS Sans Serif.Bold");
  groupb_2->set_font("14.MS Sans Serif.Bold");
  checkbox_1->set_font("10.MS Sans Serif");
  // Done (101), which closes without storing, becomes the cancel button.
  set_cancel_button(cancel_button);
}

void __edit_flip_def_Base::set_tab_order() {
  // Done comes first, the flip list before the parent list, and the reciprocal check box last.
  tab_order({cancel_button, save_button, save, flip_box, parent_box, groupb_1, groupb_2, parent_vals, flip_vals,
             frame_1, parent_picture, flip_picture, checkbox_1});
}
