/*
 * Describes the auto-save period dialog in dialog units: a framed label, a read-only text box, an
 * up-down, OK and Cancel, under the ids 101 to 106 that the base class binds. create_form runs the
 * dialog owned by `owner`. set_properties makes the text box the up-down's buddy, limits the
 * up-down to 5 through 60 minutes in steps of 5, and makes Cancel the dialog's cancel button.
 */
#include "app/set_autosave_timer_form_base.h"

namespace {

const wres::Dialog ID_set_autosave_timer_form{
    "ID_set_autosave_timer_form", "Auto-Save Game File", "10.MS Sans Serif.Bold", 0, 0, 150, 70,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "Set Auto-Save Period (in minutes):", 10, 8, 130, 10, wres::Center},
        {102, wres::TextBox, "10", 55, 22, 26, 13, wres::TabStop | wres::Border | wres::ReadOnly | wres::Center},
        {103, wres::UpDown, "", 81, 22, 10, 13, wres::TabStop},
        {104, wres::CommandButton, "OK", 20, 48, 50, 14, wres::TabStop | wres::Default},
        {105, wres::CommandButton, "Cancel", 80, 48, 50, 14, wres::TabStop},
        {106, wres::Frame, "", 5, 4, 140, 38, wres::Etched},
    }};

// The up-down's range and step, in minutes. A position within 5 to 60 fits the byte that OK stores
// it in.
constexpr int shortest_period = 5, longest_period = 60, period_step = 5;

}  // namespace

bool __set_autosave_timer_form_Base::create_form(WWindow* owner) { return run_from(ID_set_autosave_timer_form, owner); }

void __set_autosave_timer_form_Base::set_properties() {
  updown_1->set_buddy(textb_1);
  updown_1->set_range(shortest_period, longest_period);
  updown_1->set_step(period_step);
  set_cancel_button(cancel);
}
