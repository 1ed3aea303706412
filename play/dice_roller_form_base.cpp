/*
 * Defines the dice roller's dialog template and the two steps that bring it up. create_form runs
 * the window from the template under its owner, and set_properties then adjusts the controls it
 * holds. The up-down controls are tied to the two number boxes and kept within 1 to 100, which
 * matches the ranges the labels show. Their starting positions match the box defaults of 6 sides
 * and 1 die.
 */
#include "play/dice_roller_form_base.h"

namespace {

// Each control entry gives its ID, kind, text and place, and some add styles and a tooltip. The
// IDs are the ones the base class binds its member pointers to.
const wres::Dialog ID_RollDiceForm{
    "ID_RollDiceForm", "Roll Dice", "10.MS Sans Serif.Bold", 0, 0, 180, 220,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {112, wres::Frame, "", 4, 3, 172, 18, wres::Etched},
        {113, wres::Frame, "", 4, 23, 172, 64, wres::Etched},
        {114, wres::Frame, "", 4, 90, 172, 18, wres::Etched},
        {115, wres::Frame, "", 4, 110, 172, 106, wres::Etched},
        {116, wres::PictureBox, "#100", 30, 5, 20, 14},
        {110, wres::Label, "Dice Info", 52, 6, 76, 12, wres::Center},
        {117, wres::PictureBox, "#100", 130, 5, 20, 14},
        {108, wres::Label, "Sides per die (1-100):", 10, 29, 110, 10},
        {103, wres::TextBox, "6", 122, 27, 30, 12, wres::TabStop | wres::Center | wres::Border},
        {101, wres::UpDown, "", 152, 27, 10, 12, 0},
        {109, wres::Label, "Number to roll (1-100):", 10, 45, 110, 10},
        {104, wres::TextBox, "1", 122, 43, 30, 12, wres::TabStop | wres::Center | wres::Border},
        {102, wres::UpDown, "", 152, 43, 10, 12, 0},
        {106, wres::CommandButton, "Roll Now!", 10, 64, 76, 17, wres::TabStop | wres::Default,
         {}, "Roll the die/dice now."},
        {105, wres::CommandButton, "Cancel", 94, 64, 76, 17, wres::TabStop, {}, "Close window and return"},
        {118, wres::PictureBox, "#100", 30, 92, 20, 14},
        {111, wres::Label, "Results", 52, 93, 76, 12, wres::Center},
        {119, wres::PictureBox, "#100", 130, 92, 20, 14},
        {107, wres::TextBox, "", 10, 115, 160, 72, wres::TabStop | wres::MultiLine | wres::SoftBreaks | wres::Border,
         {}, "When rolling, comments may be added here. "},
        {120, wres::CommandButton, "Done", 10, 193, 60, 17, wres::TabStop},
        {121, wres::CommandButton, "More Comment Types", 76, 193, 94, 17, wres::TabStop},
    }};

}  // namespace

// Runs the template above with the given owner and returns what run_from reports.
bool __RollDiceForm_Base::create_form(WWindow* owner) { return run_from(ID_RollDiceForm, owner); }

void __RollDiceForm_Base::set_properties() {
  // The "Dice Info" and "Results" captions get a larger bold font than the template's 10-point
  // one.
  label_4->set_font("14.MS Sans Serif.Bold");
  label_2->set_font("14.MS Sans Serif.Bold");
  set_back_color(WColor(76, 181, 232));
  // Each up-down is tied to its text box before its range and position are set, so the position
  // set next can show in that box.
  updown_sides->set_buddy(sides_per_die_text_box);
  updown_sides->set_range(1, 100);
  // These positions repeat the template's "6" and "1", so the boxes and the up-downs agree when
  // the window opens.
  updown_sides->set_position(6);
  updown_number->set_buddy(number_to_roll_text_box);
  updown_number->set_range(1, 100);
  updown_number->set_position(1);
}
