/*
 * Describes the password dialog's layout as a resource and runs it from there; set_properties then
 * limits the answer's length and makes Cancel the dialog's cancel button.
 */
#include "players/password_form_base.h"

namespace {

const wres::Dialog ID_password_form{
    "ID_password_form", "Enter Password", "8.MS Sans Serif", 0, 0, 200, 72,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::Label, "Enter your new password (Max 20).  Passwords are NOT case-sensitive.", 8, 6, 184, 18, 0},
        {102, wres::TextBox, "", 8, 28, 184, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {103, wres::CommandButton, "OK", 35, 50, 55, 15, wres::TabStop | wres::Default},
        {104, wres::CommandButton, "Cancel", 110, 50, 55, 15, wres::TabStop},
    }};

constexpr int password_length = 20;

}  // namespace

bool __password_form_Base::create_form(WWindow* owner) { return run_from(ID_password_form, owner); }

void __password_form_Base::set_properties() {
  // An answer can hold at most 20 characters, the limit the label promises.
  textbox->set_max_length(password_length);
  set_cancel_button(cancel_button);
}
