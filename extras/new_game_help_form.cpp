/*
 * Builds the new-game tips window from the dialog table below and fills its read-only rich text
 * box from the tips document in the program's folder. It ties the check box to show_new_game_help,
 * which reaches the preferences on disk only when the window closes.
 */
#include "extras/new_game_help_form.h"

#include "data/preferences.h"
#include "files/settings_files.h"
#include "platform/files.h"

namespace {

const wres::Dialog ID_new_game_help_form{
    "ID_new_game_help_form", "Tips For Making a New Game", "8.MS Sans Serif", 0, 0, 260, 220,
    wres::Caption | wres::SysMenu | wres::ModalFrame | wres::MinimizeBox,
    {
        {101, wres::RichTextBox, "", 5, 5, 250, 170, wres::Border | wres::ReadOnly},
        {102, wres::CheckBox, "After Closing, do not show this help screen again.", 5, 180, 250, 12, wres::TabStop},
        {103, wres::Label, "Note: This window does not need to be closed to access the Play Game Module.", 5, 196, 250,
         20, 0},
    }};

}  // namespace

bool __new_game_help_form_Base::create_form(WWindow* owner) { return open_from(ID_new_game_help_form, owner); }

void __new_game_help_form_Base::set_properties() {
  rtb_1->set_back_color(tool_tip_background);
  label_1->set_fore_color(WColor(0, 0, 128));
}

void new_game_help_form::connect_control_events(bool connect) {
  wire(connect, *this, CloseEvent, &new_game_help_form::window_close);
  wire(connect, *checkbox_1, ClickEvent, &new_game_help_form::checkbox_1_click);
}

void new_game_help_form::form_created() {
  set_back_color(form_back_color);
  // The box starts unticked each time the form is made, whatever the stored preference says.
  checkbox_1->set_checked(false);
  // Without the document the box stays empty; nothing is said.
  rtb_1->load_rtf_file(wfile::program_folder().joined(new_game_tips_file));
}

bool new_game_help_form::checkbox_1_click(WWindow&, WObject&, WEventData&) {
  // A ticked box means stop showing the tips, so the flag is the box's inverse: 0 when ticked, 1
  // when not.
  show_new_game_help = checkbox_1->checked() ? 0 : 1;
  return true;
}

bool new_game_help_form::window_close(WWindow&, WObject&, WEventData&) {
  // Writing only on close keeps just the box's last state.
  write_preferences();
  return false;  // the window closes as usual
}
