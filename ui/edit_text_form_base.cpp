/*
 * Describes the text entry window as a resource: a text box and OK and Cancel buttons, ids 101 to
 * 103, under the caption "Edit Name/Text". It runs the window from that resource through
 * create_form and gives the text box its font, colour and a 25-character limit.
 */
#include "ui/edit_text_form_base.h"

namespace {

const wres::Dialog ID_edit_text_form{
    "ID_edit_text_form", "Edit Name/Text", "10.MS Sans Serif", 0, 0, 130, 32,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {101, wres::TextBox, "", 5, 10, 83, 13, wres::TabStop | wres::Border | wres::AutoHScroll},
        {102, wres::CommandButton, "OK", 96, 5, 29, 10, wres::TabStop | wres::Default},
        {103, wres::CommandButton, "Cancel", 96, 15, 29, 10, wres::TabStop},
    }};

}  // namespace

bool __edit_text_form_Base::create_form(WWindow* owner) { return run_from(ID_edit_text_form, owner); }

void __edit_text_form_Base::set_properties() {
  textbox->set_font("10.MS Sans Serif");
  textbox->set_fore_color(WColor(0, 0, 128));
  textbox->set_max_length(25);
  set_font("10.MS Sans Serif.Bold");
}
