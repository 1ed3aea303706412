/*
 * Shows the about dialog, whose layout is a template run by create_form. set_properties enlarges
 * the product name and makes OK the cancel button. form_created fills in the background colour,
 * the program picture and the version text.
 */
#include "extras/about_box.h"

#include "data/preferences.h"
#include "extras/program_picture.h"

const char* const program_version = "2.09  (December 2026)";

namespace {

// The control ids match the ids that the base class constructor binds to its pointers.
const wres::Dialog ID_AboutBox{
    "ID_AboutBox", "About the VXO2 Game Utility", "8.MS Sans Serif", 0, 0, 236, 96,
    wres::Caption | wres::SysMenu | wres::ModalFrame,
    {
        {102, wres::PictureBox, "", 8, 8, 67, 49, 0},
        {104, wres::Label, "Vexillo 2", 84, 12, 144, 12, 0},
        {105, wres::Label, "Version number ", 84, 30, 144, 22, 0},
        {101, wres::CommandButton, "OK", 93, 72, 50, 14, wres::TabStop | wres::Default},
    }};

}  // namespace

bool __AboutBox_Base::create_form(WWindow* owner) { return run_from(ID_AboutBox, owner); }

void __AboutBox_Base::set_properties() {
  label_ProductName->set_font("12.MS Sans Serif.Bold");
  set_cancel_button(cb_OK);
}

void AboutBox::connect_control_events(bool connect) { wire(connect, *cb_OK, ClickEvent, &AboutBox::cb_OK_click); }

void AboutBox::form_created() {
  set_back_color(form_back_color);
  pictb_Product->set_picture(program_picture());
  label_Version->set_text(WString("Version number ") + program_version);
}

bool AboutBox::cb_OK_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
