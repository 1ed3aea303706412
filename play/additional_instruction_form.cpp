/*
 * Runs the instruction dialog for one of three modes, but only while that mode's flag is on.
 * create_form checks the flag before the base builds the window from the table below. The base
 * then runs set_properties (bold fonts), connect_control_events (OK's click) and form_created
 * (colour, text, box ticked) in that order. OK only closes the window; the flag is written back in
 * destroy_controls from the box's state.
 */
#include "play/additional_instruction_form.h"

#include "board/board_render.h"
#include "data/board_data.h"
#include "data/preferences.h"
#include "play/play_state.h"

namespace {

// In dialog units: three grey strips run along the top, bottom and left inside the etched frame,
// 103 holds the text, and 102 is marked Default so Enter presses OK. Each id must match a binding
// of the base of the same kind, or creation aborts.
const wres::Dialog ID_additional_instruction_form{
    "ID_additional_instruction_form",
    "Additional Instructions",
    "8.MS Sans Serif",
    0,
    0,
    260,
    152,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {104, wres::Frame, "", 5, 5, 250, 108, wres::Etched},
        {105, wres::Label, "", 6, 6, 248, 3, wres::GreyRect},
        {106, wres::Label, "", 6, 109, 248, 3, wres::GreyRect},
        {107, wres::Label, "", 6, 9, 3, 100, wres::GreyRect},
        {103, wres::Label, "", 14, 12, 234, 94, 0},
        {101, wres::CheckBox, "Do not show this set of instructions again.", 8, 118, 244, 12, wres::TabStop},
        {102, wres::CommandButton, "OK", 90, 132, 80, 16, wres::TabStop | wres::Default},
    }};

// The flag that lets the mode's text show; null for a mode without a text.
std::uint8_t* instruction_flag(int mode) {
  switch (mode) {
    case 1: return &show_combat_instructions;
    case 2: return &show_cycle_instructions;
    case 3: return &show_move_instructions;
    default: return nullptr;
  }
}

}  // namespace

// Modes outside 1 to 3 never reach a shown form, because instruction_flag gives null for them and
// create_form returns first.
WString instruction_text(int mode) {
  switch (mode) {
    case 1:
      return "When finished selecting ALL of the pieces for this combat (both attacking and defending), click the "
             "OK button at the upper right of the map screen.\n\r\n\rThis will save the combat to the replay and "
             "bring up the summary.";
    case 2:
      return "Use the cycle buttons at the top of the map screen to move forward (Next) or backwards (Last) in the "
             "piece list, or STOP to quit cycling.";
    case 3:
      return "To move the selected piece(s), either left click on each location in the movement path or right "
             "click directly on the destination.  To finish the move, click the green 'OK' button at the top of "
             "the screen, or click the right mouse button.\n\r\n\rLocations do not need to be adjacent - pieces "
             "can 'jump' from one location to another.";
    default:
      return WString();
  }
}

bool __additional_instruction_form_Base::create_form(WWindow* owner) {
  return run_from(ID_additional_instruction_form, owner);
}

void __additional_instruction_form_Base::set_properties() {
  label->set_font("10.MS Sans Serif.Bold");
  cb_1->set_font("10.MS Sans Serif.Bold");
}

bool additional_instruction_form::create_form(WWindow* owner) {
  // A text switched off closes the form at once: nothing is shown, and the flag stays off.
  const std::uint8_t* flag = instruction_flag(instruction_mode);
  if (flag == nullptr || *flag == 0) return false;
  return __additional_instruction_form_Base::create_form(owner);
}

// Only OK needs a handler, since the box's state is read once, when the controls are destroyed.
void additional_instruction_form::connect_control_events(bool c) {
  wire(c, *cb_1, ClickEvent, &additional_instruction_form::cb_1_click);
}

void additional_instruction_form::form_created() {
  set_back_color(form_face_color());
  label->set_text(instruction_text(instruction_mode));
  // Because the box opens ticked, closing the form turns the mode off unless the player unticks it
  // first.
  checkbox_1->set_checked(true);
}

bool additional_instruction_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool additional_instruction_form::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  // A ticked box writes 0, which makes the next create_form return at once; an unticked box writes
  // 1. This must come before the base call, which deletes checkbox_1 and nulls the member.
  if (std::uint8_t* flag = instruction_flag(instruction_mode)) *flag = checkbox_1->checked() ? 0 : 1;
  return __additional_instruction_form_Base::destroy_controls(form, source, event);
}
