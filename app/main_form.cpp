#include "app/main_form.h"

#include "app/application.h"

namespace {

const wres::Dialog ID_main_form{
    "ID_main_form", "Vexillo", "8.MS Sans Serif", 0, 0, 413, 270,
    wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox, {}};

}  // namespace

bool __main_form_Base::create_form(WWindow* owner) { return open_from(ID_main_form, owner); }

bool __main_form_Base::create_controls(WWindow&, WObject&, WEventData&) {
  set_icon(100);
  set_name("main_form");
  start_main_window(*static_cast<main_form*>(this));
  show();
  return false;
}
