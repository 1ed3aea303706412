// The map view's scroll bars and the two split bars between the view and the information
// boxes.
#include <algorithm>

#include "app/app_state.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/info_boxes.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/board_view_state.h"
#include "platform/wscroll.h"

// The scroll bars' ranges and positions from the view.
void set_scroll_bars(main_form& form) {
  // map_columns of 0 gives a range of 0 to 0 rather than 0 to -1, so an empty map still gets a
  // valid range.
  form.hscroll_map->set_range(0, std::max(map_columns - 1, 0));
  form.hscroll_map->set_position(scroll_x);
  form.vscroll_map->set_range(0, std::max(map_rows - 1, 0));
  form.vscroll_map->set_position(scroll_y);
}

namespace {

// The scroll codes' moves of the view, by the bar's axis.
void scroll_by_code(bool vertical, const WEventData& event) {
  // Zoom levels above 2 take the page jump of level 0, so the table is never read past its third
  // entry.
  const int jump = scroll_jump_by_zoom[zoom_level < 3 ? zoom_level : 0];
  const int at = vertical ? scroll_y : scroll_x;
  switch (event.code) {
    // Line arrows move the view two cells. Page clicks move it by the zoom's jump.
    case SB_LINEUP: vertical ? scroll_up(2) : scroll_left(2); break;
    case SB_LINEDOWN: vertical ? scroll_down(2) : scroll_right(2); break;
    case SB_PAGEUP: vertical ? scroll_up(jump) : scroll_left(jump); break;
    case SB_PAGEDOWN: vertical ? scroll_down(jump) : scroll_right(jump); break;
    // Dragging the thumb to a new spot moves the view by the difference from the current scroll
    // position. For example, a thumb dropped at 12 with scroll_y at 5 gives scroll_down(7). A drop
    // at the same spot moves nothing but still syncs the bar.
    case SB_THUMBPOSITION:
      if (event.position > at) vertical ? scroll_down(event.position - at) : scroll_right(event.position - at);
      else if (event.position < at) vertical ? scroll_up(at - event.position) : scroll_left(at - event.position);
      break;
    case SB_TOP: vertical ? scroll_to_top_edge() : scroll_to_left_edge(); break;
    case SB_BOTTOM: vertical ? scroll_to_bottom_edge() : scroll_to_right_edge(); break;
    // Any other code, such as the thumb still being dragged, moves nothing and skips the sync.
    default: return;
  }
  sync_scroll_positions();  // the thumb shows where the view now stands
}

// Scrolling acts only while the map is being drawn and a board is loaded.
bool can_scroll() { return map_drawing_enabled && !hex_array.empty(); }

}  // namespace

// The handler returns false without scrolling when no board can scroll, and true once a code has
// been handled.
bool main_form::on_vertical_scroll(WWindow&, WObject&, WEventData& event) {
  if (!can_scroll()) return false;
  scroll_by_code(true, event);
  return true;
}

bool main_form::on_horizontal_scroll(WWindow&, WObject&, WEventData& event) {
  if (!can_scroll()) return false;
  scroll_by_code(false, event);
  return true;
}

// Dragging the vertical split bar moves width between the two boxes. For example, d = 20 widens
// the unit box from 200 to 220 and narrows the hex box by 20, and the hex box's left edge is moved
// to 9 pixels past the unit box's new right edge.
bool main_form::on_vsplit_drag_end(WWindow&, WObject&, WEventData& event) {
  const int d = event.delta;
  // Both boxes are hidden while they are resized, then shown again before they are painted.
  unit_info_box->hide();
  hex_info_box->hide();
  unit_info_box->resize(unit_info_box->width() + d, unit_info_box->height());
  hex_info_box->move(unit_info_box->left() + unit_info_box->width() + 9, hex_info_box->top(),
                     hex_info_box->width() - d, hex_info_box->height());
  remember_info_box_sizes();
  unit_info_box->show();
  hex_info_box->show();
  // A full redraw is asked for only for these two paints and is dropped right after.
  full_redraw_pending = 1;
  paint_hex_info_box();
  paint_unit_info_box();
  full_redraw_pending = 0;
  return false;
}

// Dragging the horizontal split bar moves the top of the information boxes. For example, a box at
// top 400 and height 150 with d = 30 ends at top 430 and height 120. The horizontal scroll bar is
// placed its own height plus 13 pixels above the new top, the map frame is sized to reach both
// bars, and the border frame sits 2 pixels outside the map frame.
bool main_form::on_hsplit_drag_end(WWindow&, WObject&, WEventData& event) {
  const int d = event.delta;
  for (WWindow* control : {static_cast<WWindow*>(map_border_frame), static_cast<WWindow*>(hex_info_box),
                           static_cast<WWindow*>(unit_info_box), static_cast<WWindow*>(mapscreen_frame),
                           static_cast<WWindow*>(vsplit_1), static_cast<WWindow*>(vscroll_map),
                           static_cast<WWindow*>(hscroll_map)})
    control->hide();
  const int h = unit_info_box->height() - d;
  const int top = unit_info_box->top() + d;
  for (WWindow* control : {static_cast<WWindow*>(unit_info_box), static_cast<WWindow*>(hex_info_box),
                           static_cast<WWindow*>(vsplit_1)})
    control->move(control->left(), top, control->width(), h);
  remember_info_box_sizes();
  hscroll_map->move_to(hscroll_map->left(), top - hscroll_map->height() - 13);
  vscroll_map->move_to(width() - 9 - vscroll_map->width(), vscroll_map->top());
  mapscreen_frame->resize(vscroll_map->left() - 1 - mapscreen_frame->left(),
                          hscroll_map->top() - 1 - mapscreen_frame->top());
  vscroll_map->move(vscroll_map->left(), mapscreen_frame->top(), vscroll_map->width(), mapscreen_frame->height());
  hscroll_map->resize(mapscreen_frame->width(), hscroll_map->height());
  // The view's size in pixels follows the resized map frame, as the drawing and the in-view checks
  // measure against it.
  view_width = mapscreen_frame->width();
  view_height = mapscreen_frame->height();
  map_border_frame->move(mapscreen_frame->left() - 2, mapscreen_frame->top() - 2, mapscreen_frame->width() + 2,
                         mapscreen_frame->height() + 2);
  full_redraw_pending = 1;
  // The view's size has changed, so its buffers are marked not ready before the map frame
  // repaints.
  view_buffers_ready = 0;
  // Only the boxes and the map frame repaint under the full redraw. The bars and the border are
  // shown after it has been dropped.
  for (WWindow* control : {static_cast<WWindow*>(hex_info_box), static_cast<WWindow*>(unit_info_box),
                           static_cast<WWindow*>(mapscreen_frame)}) {
    control->show();
    control->repaint_window();
  }
  full_redraw_pending = 0;
  for (WWindow* control : {static_cast<WWindow*>(map_border_frame), static_cast<WWindow*>(vscroll_map),
                           static_cast<WWindow*>(hscroll_map), static_cast<WWindow*>(vsplit_1)})
    control->show();
  return false;
}
