/*
 * Describes the placing form's layout as a dialog resource and builds it in one of two frame
 * styles, chosen by the resizable_forms preference when the form is created. Both descriptions
 * come from placing_dialog, so the controls, their ids, positions, sizes and resize rules are
 * shared and only the window style differs. After creation, set_properties sets what the
 * description does not carry: the class filter's length limit, the bold headings and buttons, and
 * the quantity spinner tied to the quantity box.
 */
#include "play/get_units_to_place_form_base.h"

#include "data/preferences.h"

namespace {

// The class list on the left grows with the form, the list to be placed on the right
// grows in height; the quantity, the action buttons and the check boxes keep to their
// edges.
constexpr wres::ResizeRule class_side{0, 0, 50, 100};
// Each rule here is used by the controls of one region of the form, so controls in the same region
// share a rule.
constexpr wres::ResizeRule class_side_wide{0, 0, 50, 0};
constexpr wres::ResizeRule class_side_bottom{0, 100, 50, 0};
constexpr wres::ResizeRule right_top{50, 0, 0, 0};
constexpr wres::ResizeRule right_side{50, 0, 50, 100};
constexpr wres::ResizeRule right_bottom{50, 100, 0, 0};
constexpr wres::ResizeRule to_bottom{0, 100, 0, 0};

// Returns the whole description for one window style; each control entry gives its id, kind,
// caption, position and size, control style, resize rule and, on some, a hint text.
wres::Dialog placing_dialog(unsigned style) {
  // The ids here must match the ids that the base class constructor binds each control pointer to.
  return {"ID_get_units_to_place_form", "Add New Pieces to the Game", "8.MS Sans Serif", 0, 0, 430, 230, style,
          {
              {107, wres::GroupBox, " 1.  Select Piece Class ", 6, 3, 210, 197, 0, class_side},
              {108, wres::GroupBox, " 2.  Select Quantity and ADD ", 222, 3, 202, 49, 0, right_top},
              {112, wres::GroupBox, " List To Be Placed (click to edit) ", 222, 56, 202, 106, 0, right_side},
              {109, wres::GroupBox, " 3.  Select Action ", 222, 166, 202, 34, 0, right_bottom},
              {105, wres::Label, "Type in the first letters of new piece's Class:", 12, 17, 198, 9, 0, class_side_wide},
              {101, wres::TextBox, "", 12, 27, 198, 12, wres::TabStop | wres::Border | wres::AutoHScroll,
               class_side_wide, "Type the first letters of a class"},
              {106, wres::Label, "And/or Click\\Highlight specific Class name:", 12, 43, 198, 9, 0, class_side_wide},
              {102, wres::ListBox, "", 12, 53, 198, 130, wres::TabStop | wres::Border, class_side},
              {118, wres::Label, "", 12, 186, 198, 9, wres::Center, class_side_bottom},
              {116, wres::TextBox, "1", 230, 18, 28, 13, wres::TabStop | wres::Border | wres::Right, right_top,
               "How many pieces of the class"},
              {115, wres::UpDown, "", 258, 18, 10, 13, 0, right_top},
              {113, wres::CommandButton, "ADD To List", 276, 16, 140, 17, wres::TabStop, right_top,
               "Add current selection to the list."},
              {122, wres::Label, "(Maximum of 100 pieces at a time)", 230, 38, 186, 9, wres::Center, right_top},
              {114, wres::ListBox, "", 228, 70, 190, 66, wres::TabStop | wres::Border, right_side},
              {110, wres::CommandButton, "Remove Last", 228, 140, 90, 16, wres::TabStop, right_bottom,
               "Removes last piece selected from list."},
              {111, wres::CommandButton, "Clear All", 328, 140, 90, 16, wres::TabStop, right_bottom,
               "Clears all pieces from list."},
              {103, wres::CommandButton, "Place Now", 228, 180, 90, 17, wres::TabStop | wres::Default, right_bottom,
               "Place listed pieces on the board."},
              {104, wres::CommandButton, "Cancel", 328, 180, 90, 17, wres::TabStop, right_bottom,
               "Do not place any pieces and return."},
              {117, wres::CheckBox,
               "Automatically edit data as each piece is created (Otherwise, the values from last created are used).",
               8, 204, 416, 10, wres::TabStop, to_bottom},
              {119, wres::CheckBox,
               "Return to this screen immediately after placing pieces on board (without clicking the OK button).", 8,
               216, 416, 10, wres::TabStop, to_bottom},
          }};
}

// The sizable variant; the fixed one below differs only in lacking SizingFrame, so the user cannot
// drag its frame.
const wres::Dialog ID_get_units_to_place_form =
    placing_dialog(wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox);
const wres::Dialog ID_get_units_to_place_form_fixed =
    placing_dialog(wres::Caption | wres::SysMenu | wres::MinimizeBox | wres::MaximizeBox);

}  // namespace

bool __get_units_to_place_form_Base::create_form(WWindow* owner) {
  // resizable_forms comes from the user's preferences; run_from builds the window from the chosen
  // description with owner as its owner.
  return run_from(resizable_forms ? ID_get_units_to_place_form : ID_get_units_to_place_form_fixed, owner);
}

void __get_units_to_place_form_Base::set_properties() {
  textb_1->set_max_length(25);
  // Only the four group-box headings, ADD To List and Place Now are set bold; the other controls
  // keep the dialog's regular font.
  for (WGroupBox* group : {groupb_1, groupb_2, groupb_3, groupb_4}) group->set_font("8.MS Sans Serif.Bold");
  add_to_list_button->set_font("8.MS Sans Serif.Bold");
  ok_button->set_font("8.MS Sans Serif.Bold");
  // The spinner is tied to the quantity box, so its steps show there; its start position of 1
  // matches the box's initial text "1" in the description.
  updown->set_buddy(qty_to_place_box);
  updown->set_range(0, 200);
  updown->set_position(1);
  set_cancel_button(cancel_button);
}
