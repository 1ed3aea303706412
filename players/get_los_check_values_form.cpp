/*
 * Copies the line-of-sight globals into the controls when the form opens. On OK it writes the
 * chosen mode, area direction, radius and heights back to them; Cancel only negates a positive
 * los_mode. The two option buttons switch the area controls between enabled and greyed, and the
 * characteristics button opens los_settings_form over this one.
 */
#include "players/get_los_check_values_form.h"

#include <algorithm>

#include "data/line_of_sight.h"
#include "data/preferences.h"
#include "players/los_settings_form.h"

namespace {

const WColor greyed(128, 128, 128), dark_blue(0, 0, 128), black(0, 0, 0);

}  // namespace

void get_los_check_values_form::connect_control_events(bool connect) {
  wire(connect, *single_check, ClickEvent, &get_los_check_values_form::single_check_click);
  wire(connect, *area_check, ClickEvent, &get_los_check_values_form::area_check_click);
  wire(connect, *ok, ClickEvent, &get_los_check_values_form::ok_click);
  wire(connect, *cancel, ClickEvent, &get_los_check_values_form::cancel_click);
  wire(connect, *cb_1, ClickEvent, &get_los_check_values_form::cb_1_click);
}

void get_los_check_values_form::form_created() {
  set_back_color(form_back_color);
  // A direction outside the list (the form stores 5 for all around) shows "All".
  const int row = los_area_direction >= 1 && los_area_direction <= 4 ? static_cast<int>(los_area_direction) - 1 : 4;
  direction->select(row);
  radius_ud->set_position(los_area_radius);
  spot_agl_ud->set_position(los_spotter_height);
  tgt_agl_ud->set_position(los_target_height);
  // Only 1 or -1 counts as a single check, so a stored 2, -2 or 0 opens in area mode.
  const bool area = !(los_mode == 1 || los_mode == -1);
  single_check->set_checked(!area);
  area_check->set_checked(area);
  show_area_options(area);
}

void get_los_check_values_form::show_area_options(bool area) {
  for (WWindow* control : {static_cast<WWindow*>(direction), static_cast<WWindow*>(radius),
                           static_cast<WWindow*>(radius_ud)})
    control->enable(area);
  groupb_3->set_fore_color(area ? dark_blue : greyed);
  for (WLabel* label : {label_2, label_3}) label->set_fore_color(area ? black : greyed);
}

bool get_los_check_values_form::single_check_click(WWindow&, WObject&, WEventData&) {
  show_area_options(false);
  return true;
}

bool get_los_check_values_form::area_check_click(WWindow&, WObject&, WEventData&) {
  show_area_options(true);
  return true;
}

bool get_los_check_values_form::ok_click(WWindow&, WObject&, WEventData&) {
  los_mode = single_check->checked() ? 1 : 2;
  // Row r stores r + 1, so All (row 4) stores 5; with no row selected, the -1 is clamped to 0 and
  // 1 (Up) is stored.
  los_area_direction = static_cast<std::int32_t>(std::max(direction->selected(), 0) + 1);
  los_area_radius = radius_ud->position();
  los_spotter_height = spot_agl_ud->position();
  los_target_height = tgt_agl_ud->position();
  close_window();
  return true;
}

bool get_los_check_values_form::cancel_click(WWindow&, WObject&, WEventData&) {
  // Negating keeps the kind of check, because form_created reads -1 as single and -2 as area. A
  // mode of 0, or one already negative, stays as it is.
  if (los_mode > 0) los_mode = -los_mode;
  close_window();
  return true;
}

bool get_los_check_values_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  los_settings_form settings;
  // settings is local, so its destructor closes its window when this handler returns.
  settings.create_form(this);
  return true;
}
