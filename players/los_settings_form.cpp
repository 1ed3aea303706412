#include "players/los_settings_form.h"

#include <cctype>
#include <string>

#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "data/preferences.h"
#include "ui/message_boxes.h"

namespace {

const WString unlimited = "Unlimited";
// The saved game keeps the hex size as a two-byte number.
constexpr std::int64_t largest_hex_size = 62499;

std::string trimmed(const WString& text) {
  std::string s = text.str();
  const std::size_t from = s.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  const std::size_t to = s.find_last_not_of(' ');
  return s.substr(from, to - from + 1);
}

// What an up-down and its box stand at for OK: an emptied box is 0 and a typed whole
// number counts as typed (within the up-down's top), so that 0 typed for the points to
// block is seen; anything else leaves the up-down where it was.
int typed_position(const WTextBox& box, const WUpDown& updown) {
  const std::string s = trimmed(box.text());
  if (s.empty()) return 0;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return updown.position();
  return static_cast<int>(std::min<std::int64_t>(leading_number(box.text()), updown.maximum()));
}

}  // namespace

std::int64_t leading_number(const WString& text) {
  std::int64_t n = 0;
  const std::string s = trimmed(text);
  for (std::size_t i = 0; i < s.size() && i < 12 && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
    n = n * 10 + (s[i] - '0');
  return n;
}

void los_settings_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &los_settings_form::ok_click);
  wire(connect, *cancel, ClickEvent, &los_settings_form::cancel_click);
  wire(connect, *range_ud, PositionChangedEvent, &los_settings_form::range_ud_position_changed);
  wire(connect, *range, LostFocusEvent, &los_settings_form::range_lost_focus);
  wire(connect, *range, ChangeEvent, &los_settings_form::range_change);
}

void los_settings_form::form_created() {
  set_back_color(form_back_color);
  if (los_max_range > 0) {
    range_ud->set_position(los_max_range);
    range->set_text(WString::format("%i", los_max_range));
  } else {
    range_ud->set_position(0);
    range->set_text(unlimited);
  }
  degrade->set_checked(los_degrade_for_range != 0);
  smoothing->set_checked(los_smoothing != 0);
  points_to_block_ud->set_position(los_points_to_block);
  points_to_block_text->set_text(WString::format("%i", los_points_to_block));
  cliff_ud->set_position(los_cliff_elevation);
  cliff_text->set_text(WString::format("%i", los_cliff_elevation));
  hex_size_text->set_text(WString::format("%i", los_hex_size));
  elev_text->set_text(los_elevation_text);
  hex_units_text->set_text(los_hex_size_units);
}

void los_settings_form::show_unlimited_for_zero() {
  if (showing_unlimited_ || range->text() == unlimited) return;
  if (range_ud->position() == 0 || range->text() == "0") {
    // The up-down shows its 0 in the box first, which comes back here.
    showing_unlimited_ = true;
    range_ud->set_position(0);
    range->set_text(unlimited);
    showing_unlimited_ = false;
  }
}

bool los_settings_form::range_ud_position_changed(WWindow&, WObject&, WEventData&) {
  if (range_ud->position() == 0) range->set_text(unlimited);
  return true;
}

bool los_settings_form::range_lost_focus(WWindow&, WObject&, WEventData&) {
  show_unlimited_for_zero();
  return false;
}

// What the user types counts at once, as if the box had lost the focus.
bool los_settings_form::range_change(WWindow&, WObject&, WEventData&) {
  if (range->has_focus() && range->text() == "0") show_unlimited_for_zero();
  return false;
}

bool los_settings_form::ok_click(WWindow&, WObject&, WEventData&) {
  const std::int64_t hex_size = leading_number(hex_size_text->text());
  if (hex_size > largest_hex_size) {
    show_message("The Hex Size can be at most 62499.");
    hex_size_text->set_focus();
    return true;
  }
  const int points = typed_position(*points_to_block_text, *points_to_block_ud);
  los_points_to_block = points <= 0 ? 1 : points;
  const int max_range = range->text() == unlimited ? 0 : typed_position(*range, *range_ud);
  los_max_range = max_range == 0 ? -1 : max_range;
  los_degrade_for_range = degrade->checked() ? 1 : 0;
  los_elevation_text = WString(elev_text->text().str().substr(0, 20));
  los_hex_size = static_cast<std::int32_t>(hex_size);
  los_hex_size_units = WString(hex_units_text->text().str().substr(0, 10));
  los_smoothing = smoothing->checked() ? 1 : 0;
  los_cliff_elevation = typed_position(*cliff_text, *cliff_ud);
  game_changed = 1;
  close_window();
  return true;
}

bool los_settings_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
