/*
 * Builds the replay settings dialog and the pause dialog from fixed layout tables, and then styles
 * their controls. Each control's id in a table is the id that the base class constructor in the
 * header binds to a pointer member, so the tables and those bind lists must change together.
 * create_form runs a dialog from its table, and set_properties gives the bound controls their
 * fonts, colours, slider ranges and defaults. The derived forms later override those defaults from
 * the saved replay values.
 */
#include "history/replay_delay_forms_base.h"

namespace {

// The pause slider runs from 1 to 19 steps of 200 ms: its scale names the seconds under
// the positions 1 (about none), 5, 10, 15 and 19.
constexpr int slider_x = 126, slider_width = 114, slider_margin = 5;
// Spreads positions 1 to 19 over the slider's 104 inner pixels in 18 integer steps, then moves
// each 8-wide scale label 3 pixels left. For example, position 1 gives 126+5+0-3 = 128, position 5
// gives 131+416/18-3 = 151, position 10 gives 180, and position 19 gives 232.
constexpr int scale_x(int position) { return slider_x + slider_margin + (position - 1) * (slider_width - 2 * slider_margin) / 18 - 3; }

// The Group flag on 102 begins one radio group of the three delay choices, and the Group flag on
// the slider 105 ends it. The scale labels 107 to 111 appear out of id order, and their texts are
// placed by scale_x.
const wres::Dialog ID_set_replay_delay_form{
    "ID_set_replay_delay_form", "Replay Settings ", "8.MS Sans Serif", 0, 0, 250, 236,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "The replay pauses after each move or action.  The length of the pause can be set as desired.  ",
         8, 4, 234, 18, 0},
        {120, wres::GroupBox, " Delay Amount ", 5, 24, 240, 80, 0},
        {121, wres::Frame, " Delay Amount ", 5, 24, 240, 80, wres::Etched},
        {102, wres::OptionButton, "NO DELAY (except after comments).", 12, 36, 228, 12, wres::TabStop | wres::Group},
        {103, wres::OptionButton, "STOP after each move - click to continue.", 12, 50, 228, 12, wres::TabStop},
        {104, wres::OptionButton, "SET Pause duration:", 12, 70, 112, 12, wres::TabStop},
        {106, wres::Label, "Approximate Pause (in seconds)", slider_x, 64, slider_width, 10, wres::Center},
        {105, wres::Slider, "", slider_x, 74, slider_width, 16, wres::TabStop | wres::Group},
        {107, wres::Label, "4", scale_x(19), 90, 8, 9, 0},
        {108, wres::Label, "2", scale_x(10), 90, 8, 9, 0},
        {109, wres::Label, "0", scale_x(1), 90, 8, 9, 0},
        {110, wres::Label, "1", scale_x(5), 90, 8, 9, 0},
        {111, wres::Label, "3", scale_x(15), 90, 8, 9, 0},
        {122, wres::GroupBox, " Start Point ", 5, 108, 240, 92, 0},
        {123, wres::Frame, " Start Point ", 5, 108, 240, 92, wres::Etched},
        {112, wres::Slider, "", 14, 122, 222, 18, wres::TabStop},
        {113, wres::Label, "Full", 14, 141, 30, 9, 0},
        {114, wres::Label, "Half", 110, 141, 30, 9, wres::Center},
        {115, wres::Label, "None", 206, 141, 30, 9, wres::Right},
        {116, wres::Label, "Approximate amount of the replay file which will be shown", 14, 152, 222, 10, wres::Center},
        {117, wres::Label, "Slide the pointer to the right to 'fast forward' past the actions you do not want to see.",
         14, 166, 222, 28, wres::Center},
        {118, wres::CheckBox, "Blink pieces for Add, Remove, and Change.", 12, 202, 180, 12, wres::TabStop | wres::Group},
        {1, wres::CommandButton, "Start Replay", 40, 216, 80, 16, wres::TabStop | wres::Default},
        {2, wres::CommandButton, "Cancel", 130, 216, 80, 16, wres::TabStop},
    }};

// The OK button takes id 1 and the Quit button id 2, which bind to cb_1 and cb_2.
const wres::Dialog ID_replay_paused_form{
    "ID_replay_paused_form", "Replay Info", "8.MS Sans Serif", 0, 0, 190, 46, wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "Replay paused.  Click OK to continue...", 5, 6, 180, 12, wres::Center},
        {1, wres::CommandButton, "OK", 35, 24, 55, 15, wres::TabStop | wres::Default},
        {2, wres::CommandButton, "Quit", 100, 24, 55, 15, wres::TabStop},
    }};

// The yellow ink for the pause label, drawn on the red form background that set_properties sets.
const WColor paused_ink(255, 255, 0);

}  // namespace

bool __set_replay_delay_form_Base::create_form(WWindow* owner) { return run_from(ID_set_replay_delay_form, owner); }

void __set_replay_delay_form_Base::set_properties() {
  for (WCommandButton* b : {ok_button, cancel_button}) b->set_font("12.MS Sans Serif.Bold");
  for (WOptionButton* b : {no_delay_button, stop_button, set_button}) b->set_font("10.MS Sans Serif.Bold");
  for (WLabel* l : {label_3, label_4, label_5, label_6, label_7, label_8, label_9, label_10})
    l->set_font("8.MS Sans Serif.Bold");
  for (WGroupBox* g : {groupb_1, groupb_2}) g->set_font("12.MS Sans Serif.Bold");
  // The pause slider uses the same 1 to 19 steps that the scale labels are laid out for. Position
  // 10 is only the default: form_created sets the slider to a saved delay between 1 and 19.
  slider->set_range(1, 19);
  slider->set_page_size(1);
  slider->set_tick_frequency(1);
  slider->set_position(10);
  // The start point slider works in percent. show_start_point clamps the position to 0..100 and
  // stores it as the selection start, which start_replay_settings reads. A selection starting at 0
  // leaves the start mark alone.
  portion_slide->set_range(0, 100);
  portion_slide->set_page_size(10);
  portion_slide->set_line_size(5);
  portion_slide->set_tick_frequency(10);
  portion_slide->set_selection(0, 100);
  // Only a default: form_created checks exactly one choice based on replay_delay.
  set_button->set_checked(true);
  set_cancel_button(cancel_button);
}

bool __replay_paused_form_Base::create_form(WWindow* owner) { return run_from(ID_replay_paused_form, owner); }

void __replay_paused_form_Base::set_properties() {
  set_back_color(WColor(255, 0, 0));
  label_1->set_font("10.MS Sans Serif.Bold");
  label_1->set_fore_color(paused_ink);
  for (WCommandButton* b : {cb_1, cb_2}) b->set_font("10.MS Sans Serif.Bold");
}
