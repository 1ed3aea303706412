/*
 * Holds the layouts of the two pool forms as dialog resources, and the base classes' creation and
 * styling of them. One function builds the pick form's layout twice, differing only in window
 * style: a sizing frame, or a fixed frame with a minimise box. create_form chooses between them by
 * the resizable_forms preference each time it runs. Each resizable control carries a rule saying
 * how it moves and stretches with the form.
 */
#include "play/pool_pick_forms_base.h"

#include "data/preferences.h"

namespace {

// The No button carries Default, so Enter answers No, as the close box does.
const wres::Dialog ID_new_units_from_pool_form{
    "ID_new_units_from_pool_form",
    "Place Pieces From Pool or Create From Scratch",
    "8.MS Sans Serif",
    0,
    0,
    // Wide enough for the whole caption in the title bar beside the frame's buttons.
    288,
    92,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "Do you want the units to be placed on the board from a force pool?", 8, 6, 272, 34,
         wres::Center},
        {102, wres::CheckBox, "Don't show this box again.", 8, 46, 272, 10, wres::TabStop},
        {104, wres::CommandButton, "Yes", 60, 66, 70, 18, wres::TabStop},
        {103, wres::CommandButton, "No", 158, 66, 70, 18, wres::TabStop | wres::Default},
    }};

// The three lists grow with the form: the pool list downwards, the piece and selected
// lists to the right and sharing the extra height. The buttons keep to the right edge.
constexpr wres::ResizeRule tall{0, 0, 0, 100};
// Each rule gives the percentage of the form's extra width and height by which a control moves
// right, moves down, widens and grows taller. The two halves split the extra height: with 40 units
// more, the piece list grows 20, and the selected list moves down 20 and grows 20.
constexpr wres::ResizeRule upper_half{0, 0, 100, 50};
constexpr wres::ResizeRule lower_half{0, 50, 100, 50};
// Moving down by all the extra height keeps the hint and Remove Piece just under the selected
// list, whose bottom edge moves by 50 + 50 percent.
constexpr wres::ResizeRule below_lower_half{0, 100, 0, 0};
constexpr wres::ResizeRule right_side{100, 0, 0, 0};
constexpr wres::ResizeRule right_below{100, 100, 0, 0};
constexpr wres::ResizeRule bottom_wide{0, 100, 100, 0};
// The third button frame grows down with the form, so Cancel, moved down by right_below, stays
// inside it.
constexpr wres::ResizeRule right_side_tall{100, 0, 0, 100};

// Both pick-form layouts come from here, so the controls, their places and their rules cannot
// drift apart between the sizing and the fixed version.
wres::Dialog pool_pick_dialog(unsigned style) {
  return {"ID_get_units_from_pool_form", "Select Pieces To Place On Board From Force Pools", "8.MS Sans Serif", 0, 0,
          440, 252, style,
          {
              {110, wres::GroupBox, " 1. Enter Name / Select Pool ", 4, 4, 142, 222, 0, tall},
              {111, wres::GroupBox, " 2.  Click to Select Pieces ", 150, 4, 202, 118, 0, upper_half},
              {112, wres::GroupBox, " Selected List ", 150, 126, 202, 100, 0, lower_half},
              {114, wres::Frame, "", 356, 4, 80, 60, wres::Etched, right_side},
              {115, wres::Frame, "", 356, 68, 80, 60, wres::Etched, right_side},
              {119, wres::Frame, "", 356, 132, 80, 94, wres::Etched, right_side_tall},
              {121, wres::Frame, "", 4, 230, 432, 18, wres::Etched, bottom_wide},
              {116, wres::TextBox, "", 10, 16, 130, 12, wres::TabStop | wres::Border | wres::AutoHScroll},
              {107, wres::ListBox, "", 10, 32, 130, 190, wres::TabStop | wres::Border, tall},
              {108, wres::ListBox, "", 156, 16, 190, 102, wres::TabStop | wres::Border, upper_half},
              {109, wres::ListBox, "", 156, 138, 190, 66, wres::TabStop | wres::Border, lower_half},
              {117, wres::Label, "(Click + Remove to de-select)", 156, 210, 116, 10, 0, below_lower_half},
              {113, wres::CommandButton, "Remove Piece", 278, 207, 68, 15, wres::TabStop, below_lower_half},
              {118, wres::Label, "Select Options", 360, 8, 72, 10, wres::Center, right_side},
              {105, wres::CommandButton, "Random Pick", 362, 20, 68, 16, wres::TabStop, right_side,
               "Selects a piece randomly from pool"},
              {106, wres::CommandButton, "Select All", 362, 42, 68, 16, wres::TabStop, right_side},
              {120, wres::Label, "List Options", 360, 72, 72, 10, wres::Center, right_side},
              {102, wres::CommandButton, "Remove Last", 362, 84, 68, 16, wres::TabStop, right_side,
               "Removes last piece selected from list."},
              {103, wres::CommandButton, "Clear All", 362, 106, 68, 16, wres::TabStop, right_side,
               "Clears all pieces from list."},
              {123, wres::Label, "3. Place or Cancel", 360, 136, 72, 10, wres::Center, right_side},
              {101, wres::CommandButton, "Place Now", 362, 150, 68, 24, wres::TabStop, right_side,
               "Place listed pieces on the board."},
              {104, wres::CommandButton, "Cancel", 362, 202, 68, 18, wres::TabStop, right_below,
               "Do not place any pieces and return."},
              {122, wres::CheckBox,
               "Automatically edit piece data as each piece is created (Otherwise, the default values are used).",
               8, 234, 424, 10, wres::TabStop, bottom_wide},
          }};
}

const wres::Dialog ID_get_units_from_pool_form =
    pool_pick_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::SizingFrame | wres::MaximizeBox);
const wres::Dialog ID_get_units_from_pool_form_fixed =
    pool_pick_dialog(wres::Caption | wres::SysMenu | wres::ModalFrame | wres::MinimizeBox | wres::MaximizeBox);

}  // namespace

bool __new_units_from_pool_form_Base::create_form(WWindow* owner) {
  return run_from(ID_new_units_from_pool_form, owner);
}

void __new_units_from_pool_form_Base::set_properties() {
  // Bold 12-point text for label_1 and both answer buttons, label_1 also in dark blue (0, 0, 128).
  label_1->set_font("12.MS Sans Serif.Bold");
  label_1->set_fore_color(WColor(0, 0, 128));
  no_button->set_font("12.MS Sans Serif.Bold");
  yes_button->set_font("12.MS Sans Serif.Bold");
}

bool __get_units_from_pool_form_Base::create_form(WWindow* owner) {
  // The preference is read at each creation, so a change to it takes effect at the form's next
  // opening.
  return run_from(resizable_forms ? ID_get_units_from_pool_form : ID_get_units_from_pool_form_fixed, owner);
}

void __get_units_from_pool_form_Base::set_properties() {
  place_now_button->set_font("8.MS Sans Serif.Bold");
  // The name box takes at most 25 characters; its text is matched as a prefix against the pool
  // rows while typing.
  pool_name->set_max_length(25);
}
