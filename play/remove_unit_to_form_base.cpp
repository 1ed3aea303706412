/*
 * Builds the dialog resource for the remove-from-board form in two styles that differ only in the
 * sizing frame, and picks one by the resizable_forms preference as the form opens. Each control
 * carries an id, a kind, a caption, a position and size, style flags and, for some, a resize rule.
 * The ids are those the base class binds its pointers to. set_properties then sets the fonts and
 * makes cb_1 the dialog's cancel button.
 */
#include "play/remove_unit_to_form_base.h"

#include "data/preferences.h"

namespace {

// The two lists share the form's growth side by side; the buttons keep to the bottom.
constexpr wres::ResizeRule grows_wide{0, 0, 100, 0};
// Used for the frame around both lists, which widens and deepens with the form.
constexpr wres::ResizeRule grows{0, 0, 100, 100};
constexpr wres::ResizeRule left_half{0, 0, 50, 100};
// Moves right by half the form's growth and widens by the other half, so the two lists split the
// extra width without overlapping. Both lists take all the extra height.
constexpr wres::ResizeRule right_half{50, 0, 50, 100};
constexpr wres::ResizeRule right_label{50, 0, 50, 0};
// The buttons move down by all the extra height and split the extra width the same way the lists
// do.
constexpr wres::ResizeRule left_button{0, 100, 50, 0};
constexpr wres::ResizeRule right_button{50, 100, 50, 0};

// The style is the only argument, so both resources built from this function have the same
// controls.
wres::Dialog removal_dialog(unsigned style) {
  return {"ID_remove_unit_to_form", "Remove From Board Options", "8.MS Sans Serif", 0, 0, 300, 226, style,
          {
              {112, wres::Frame, "", 5, 4, 290, 20, wres::Etched, grows_wide},
              {111, wres::Label, "", 10, 8, 280, 12, wres::Center, grows_wide},
              {109, wres::Frame, "", 5, 28, 290, 34, wres::Etched, grows_wide},
              {105, wres::OptionButton, "Remove piece from the game. ", 12, 32, 276, 12,
               wres::TabStop | wres::Group, grows_wide},
              {106, wres::OptionButton, "Remove piece to a force pool (below). ", 12, 46, 276, 12, wres::TabStop,
               grows_wide},
              {110, wres::Frame, "", 5, 66, 290, 130, wres::Etched, grows},
              {108, wres::Label, "Select force pool:", 11, 70, 136, 10, 0},
              {103, wres::ListBox, "", 11, 81, 136, 110, wres::TabStop | wres::Border, left_half},
              {107, wres::Label, "Pieces in selected pool:", 153, 70, 136, 10, 0, right_label},
              {104, wres::ListBox, "", 153, 81, 136, 110, wres::Border, right_half},
              {101, wres::CommandButton, "Remove Now!", 5, 202, 140, 20, wres::TabStop | wres::Default, left_button},
              {102, wres::CommandButton, "Cancel", 155, 202, 140, 20, wres::TabStop, right_button},
          }};
}

const wres::Dialog ID_remove_unit_to_form =
    removal_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame);
const wres::Dialog ID_remove_unit_to_form_fixed = removal_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame);

}  // namespace

bool __remove_unit_to_form_Base::create_form(WWindow* owner) {
  // The preference is read at each opening, so a change takes effect the next time the form opens.
  return run_from(resizable_forms ? ID_remove_unit_to_form : ID_remove_unit_to_form_fixed, owner);
}

void __remove_unit_to_form_Base::set_properties() {
  cb_2->set_font("12.MS Sans Serif.Bold");
  cb_1->set_font("12.MS Sans Serif.Bold");
  pool_list->set_font("8.MS Sans Serif");
  piece_list->set_font("8.MS Sans Serif");
  remove_button->set_font("10.MS Sans Serif.Bold");
  place_to_pool_button->set_font("10.MS Sans Serif.Bold");
  unit_text->set_font("10.MS Sans Serif.Bold");
  // cb_1 is the button captioned Cancel, with id 102.
  set_cancel_button(cb_1);
}
