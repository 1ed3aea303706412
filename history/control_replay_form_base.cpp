/*
 * Holds the playback window's layout. create_form runs the window from that layout, and
 * set_properties gives it its colors, bold font and icon.
 */
#include "history/control_replay_form_base.h"

namespace {

const wres::Dialog ID_control_replay_form{
    "ID_control_replay_form", " Replay Action: ", "12.MS Sans Serif", 0, 0, 77, 21,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {102, wres::Label, "Click Stop to exit replay.", 2, 2, 52, 17, wres::Center},
        {103, wres::PictureButton, "#137", 56, 2, 19, 17, wres::TabStop, {}, "Stop the replay"},
    }};

}  // namespace

bool __control_replay_form_Base::create_form(WWindow* owner) { return run_from(ID_control_replay_form, owner); }

void __control_replay_form_Base::set_properties() {
  set_back_color(WColor(128, 0, 0));
  set_fore_color(WColor(255, 255, 128));
  set_font("12.MS Sans Serif.Bold");
  // The label gets the same fore color as the form, so its text matches the caption area.
  label_1->set_fore_color(WColor(255, 255, 128));
  set_icon(100);
}
