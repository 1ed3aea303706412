#include "app/main_form.h"

#include "app/application.h"

namespace {

const wres::Dialog ID_main_form{
    "ID_main_form", "Vexillo", "8.MS Sans Serif", 0, 0, 413, 270,
    wres::Caption | wres::SysMenu | wres::SizingFrame | wres::MinimizeBox | wres::MaximizeBox, {}};

}  // namespace

bool __main_form_Base::create_form(WWindow* owner) { return open_from(ID_main_form, owner); }

void main_form::connect_control_events(bool connect) { wire(connect, *this, CloseEvent, &main_form::query_close); }

void main_form::form_created() { start_main_window(*this); }

bool main_form::query_close(WWindow&, WObject&, WEventData&) {
  store_window_and_preferences(*this);
  return false;  // the window may close
}
