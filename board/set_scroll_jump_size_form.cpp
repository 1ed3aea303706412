/*
 * Edits scroll_jump_by_zoom, a jump in cells per zoom level, through six option buttons per level.
 * choices pairs each level's buttons with their jumps. form_created checks the button holding the
 * stored jump. ok_click reads the checked buttons back, closes and writes the preferences, while
 * cancel leaves the jumps as they were.
 */
#include "board/set_scroll_jump_size_form.h"

#include "board/board_state.h"
#include "data/preferences.h"
#include "files/settings_files.h"

namespace {

// The jump a zoom level takes when it holds none of the six offered.
constexpr std::uint8_t usual_jump = 10;

}  // namespace

std::array<set_scroll_jump_size_form::jump_choice, 6> set_scroll_jump_size_form::choices(int zoom) const {
  switch (zoom) {
    case 0: return {{{optb_1, 2}, {optb_2, 4}, {optb_3, 6}, {optb_4, 8}, {optb_5, 10}, {optb_6, 20}}};
    case 1: return {{{optb_7, 2}, {optb_8, 4}, {optb_9, 6}, {optb_10, 8}, {optb_11, 10}, {optb_12, 20}}};
    // The third level's fifth button stands for 20 and its sixth for 10, following their ids.
    // Every zoom above 1 takes this list.
    default: return {{{optb_13, 2}, {optb_14, 4}, {optb_15, 6}, {optb_16, 8}, {optb_17, 20}, {optb_18, 10}}};
  }
}

void set_scroll_jump_size_form::connect_control_events(bool connect) {
  wire(connect, *ok, ClickEvent, &set_scroll_jump_size_form::ok_click);
  wire(connect, *cancel, ClickEvent, &set_scroll_jump_size_form::cancel_click);
}

void set_scroll_jump_size_form::form_created() {
  set_back_color(form_back_color);
  for (int zoom = 0; zoom < 3; ++zoom) {
    const std::array<jump_choice, 6> offered = choices(zoom);
    bool found = false;
    for (const jump_choice& choice : offered)
      if (choice.cells == scroll_jump_by_zoom[zoom]) {
        choice.button->set_checked(true);
        found = true;
      }
    // A stored jump no button offers, such as 5, checks the 10 button instead.
    if (found) continue;
    for (const jump_choice& choice : offered)
      if (choice.cells == usual_jump) choice.button->set_checked(true);
  }
}

bool set_scroll_jump_size_form::ok_click(WWindow&, WObject&, WEventData&) {
  for (int zoom = 0; zoom < 3; ++zoom) {
    // A level with no button checked keeps 10.
    scroll_jump_by_zoom[zoom] = usual_jump;
    for (const jump_choice& choice : choices(zoom))
      if (choice.button->checked()) scroll_jump_by_zoom[zoom] = choice.cells;
  }
  close_window();
  write_preferences();
  return true;
}

bool set_scroll_jump_size_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
