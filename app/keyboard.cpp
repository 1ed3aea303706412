// The main window's single-key commands. The menu bar's accelerators take Ctrl+N, O, S,
// A and Q before any key reaches here.
#include "app/app_state.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "platform/wkeys.h"

bool main_form::pass_key_down(WWindow&, WObject&, WEventData& event) {
  on_key_down(*this, *this, event);
  return false;
}

bool main_form::on_key_down(WWindow&, WObject&, WEventData& event) {
  hex_redraw_suppressed = 0;
  if (hex_array.empty() || !map_drawing_enabled) return false;
  const int cells = (event.flags & ControlFlag) ? scroll_jump_by_zoom[zoom_level < 3 ? zoom_level : 0] : 2;
  WEventData none;
  switch (event.key) {
    case 'C': comment_click(*this, *this, none); break;
    case 'D': roll_die_click(*this, *this, none); break;
    case 'F': goto_click(*this, *this, none); break;
    case 'N': new_click(*this, *this, none); break;
    case 'O': ok_click(*this, *this, none); break;
    case 'R': rebuild_map_view(*this); break;
    case 'U': undo_click(*this, *this, none); break;
    case 'Y': cycle_click(*this, *this, none); break;
    case VK_NUMPAD2: scroll_down(cells); break;
    case VK_NUMPAD4: scroll_left(cells); break;
    case VK_NUMPAD6: scroll_right(cells); break;
    case VK_NUMPAD8: scroll_up(cells); break;
    default: break;  // every other key is taken too, and does nothing
  }
  return true;
}
