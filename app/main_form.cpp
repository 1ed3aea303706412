/*
 * Lays out the main window, wires its events and handles the commands posted to it.
 * connect_control_events connects or disconnects every handler in one pass, and form_created hands
 * over to the start-up sequence. A resize places the information boxes, the split bars, the scroll
 * bars and the map view in that order, because each position is derived from the ones placed
 * before it. The resize stores the view's size and may set full_redraw_pending, which
 * repaint_map_view consumes to choose between drawing the board anew and copying the saved view.
 */
#include "app/main_form.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/application.h"
#include "app/map_commands.h"
#include "app/menu_commands.h"
#include "app/popup_menus.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "board/interaction_marks.h"
#include "history/replay.h"
#include "board/view_scroll.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "play/combat.h"
#include "play/edit_pool_form.h"
#include "play/unitactions_form.h"
#include "players/los_check.h"
#include "players/los_map_checks.h"

namespace {

// The main window is never narrower than this.
constexpr int min_window_width = 560;

// The information boxes follow a change of the window's height by this share of it
// (tenths), between these heights, while no stored height holds.
constexpr int box_share_tenths = 2;
constexpr int min_box_height = 30, max_box_height = 120;

// Posted commands.
constexpr int command_play_card = 1;
constexpr int command_repaint = 3;
constexpr int command_repaint_info = 4;
constexpr int command_close_card_windows = 5;
constexpr int command_gather_to_deck = 10;
constexpr int command_gather_to_hand = 11;

}  // namespace

// The same pass wires and unwires: c goes to every wire call, so connecting and disconnecting
// always cover the same handlers.
void main_form::connect_control_events(bool c) {
  wire(c, *this, CloseEvent, &main_form::query_close);
  wire(c, *this, KeyDownEvent, &main_form::on_key_down);
  wire(c, *this, PaintEvent, &main_form::on_first_paint);
  wire(c, *this, ResizeEvent, &main_form::on_main_window_resize);
  wire(c, *this, UserEvent, &main_form::on_posted_command);
  // The menu bar and the two timers are wired only when they exist; the other controls are used
  // without a check.
  if (main_menu) wire(c, *main_menu, InitMenuEvent, &main_form::refresh_menu_state);
  connect_menu_commands(*this, c);
  connect_popup_commands(*this, c);

  // Each toolbar button is paired with its member-function click handler, so one loop wires them
  // all.
  const struct {
    WPictureButton* button;
    bool (main_form::*click)(WWindow&, WObject&, WEventData&);
  } toolbar[] = {
      {open_button, &main_form::open_click},         {save_button, &main_form::save_click},
      {zoom_in_button, &main_form::zoom_in_click},   {zoom_out_button, &main_form::zoom_out_click},
      {redraw_button, &main_form::redraw_click},     {roll_die_button, &main_form::roll_die_click},
      {comment_button, &main_form::comment_click},   {cycle_button, &main_form::cycle_click},
      {new_button, &main_form::new_click},           {goto_button, &main_form::goto_click},
      {ScreenShot, &main_form::screenshot_click},    {gen_1, &main_form::cycle_back_click},
      {gen_2, &main_form::cycle_next_click},         {gen_3, &main_form::stop_click},
      {undo_button, &main_form::undo_click},         {ok_button, &main_form::ok_click},
  };
  for (const auto& entry : toolbar) {
    wire(c, *entry.button, ClickEvent, entry.click);
    // A key pressed while a button has the focus still reaches the single-key commands.
    wire(c, *entry.button, KeyDownEvent, &main_form::pass_key_down);
  }

  for (WScrollBar* bar : {static_cast<WScrollBar*>(vscroll_map), static_cast<WScrollBar*>(hscroll_map)}) {
    wire(c, *bar, GetCursorEvent, &main_form::frame_cursor_shown);
    wire(c, *bar, KeyDownEvent, &main_form::pass_key_down);
  }
  wire(c, *vscroll_map, ScrollEvent, &main_form::on_vertical_scroll);
  wire(c, *hscroll_map, ScrollEvent, &main_form::on_horizontal_scroll);
  wire(c, *hex_info_box, PaintEvent, &main_form::repaint_hex_info);
  wire(c, *unit_info_box, PaintEvent, &main_form::repaint_unit_info);
  wire(c, *button_frame, GetCursorEvent, &main_form::frame_cursor_shown);

  wire(c, *mapscreen_frame, GetCursorEvent, &main_form::map_cursor_shown);
  wire(c, *mapscreen_frame, KeyDownEvent, &main_form::pass_key_down);
  wire(c, *mapscreen_frame, PaintEvent, &main_form::repaint_map_view);
  wire(c, *mapscreen_frame, LeftButtonDownEvent, &main_form::on_map_left_button);
  wire(c, *mapscreen_frame, RightButtonDownEvent, &main_form::on_map_right_button);
  wire(c, *mapscreen_frame, MouseMoveEvent, &main_form::on_map_mouse_moved);

  wire(c, *vsplit_1, DragEndEvent, &main_form::on_vsplit_drag_end);
  wire(c, *hsplit_1, DragEndEvent, &main_form::on_hsplit_drag_end);
  if (autosave_timer) wire(c, *autosave_timer, TimerEvent, &main_form::on_autosave_timer);
  if (startup_timer) wire(c, *startup_timer, TimerEvent, &main_form::on_startup_timer);
}

void main_form::form_created() {
  // The information boxes are known before the start-up reads and writes the preferences,
  // which keep the hex box's size.
  set_info_box_windows(unit_info_box, hex_info_box);
  start_main_window(*this);
}

bool main_form::on_main_window_resize(WWindow&, WObject&, WEventData& event) {
  int w = event.new_rect.width, h = event.new_rect.height;
  const int w0 = event.old_rect.width, h0 = event.old_rect.height;
  if (w < min_window_width) {
    resize(min_window_width, height());
    w = min_window_width;
  }
  const int fw = width(), fh = height();
  for (WWindow* control : {static_cast<WWindow*>(unit_info_box), static_cast<WWindow*>(hex_info_box),
                           static_cast<WWindow*>(vsplit_1), static_cast<WWindow*>(hsplit_1)})
    control->hide();

  // The boxes' height: the stored one while it fits, else a share of the change.
  int box_height = unit_info_box->height();
  // A stored height is used only while it is positive and leaves more than 77 pixels of the
  // window's height.
  if (info_box_sizes[0] > 0 && info_box_sizes[0] < fh - 77) {
    box_height = info_box_sizes[0];
  } else if (h > 0 && h0 > 0 && h != h0) {
    // For example, a 60-pixel box and a height change from 500 to 700 give 60 + 200*2/10 = 100,
    // which lies within 30 to 120.
    box_height = std::clamp(box_height + (h - h0) * box_share_tenths / 10, min_box_height, max_box_height);
  }
  // For example, fh 700 and a box height of 100 give top 533; everything below the map is placed
  // from this line.
  const int top = fh - 67 - box_height;
  // The hex box's width: the stored one while it fits, else a share of the change.
  int hex_width = hex_info_box->width();
  if (info_box_sizes[1] > 0 && info_box_sizes[1] < fw - 10) {
    hex_width = info_box_sizes[1];
  } else if (w > 0 && w0 > 0 && w != w0) {
    hex_width += (w - w0) * box_share_tenths / 10;
  }
  // The hex box is right-aligned 10 pixels from the edge; for example, fw 800 and width 200 give
  // hex_left 590. The unit box fills from its own left edge to 9 pixels short of the hex box, and
  // the 6-pixel split bar sits in that gap at hex_left - 7.
  const int hex_left = fw - 10 - hex_width;
  const int unit_left = unit_info_box->left();
  hex_info_box->move(hex_left, top, hex_width, box_height);
  unit_info_box->move(unit_left, top, hex_left - 9 - unit_left, box_height);
  // The sizes just used become the stored ones, so the share-of-change branches run only once a
  // stored size no longer fits.
  info_box_sizes[0] = box_height;
  info_box_sizes[1] = hex_width;
  vsplit_1->move(hex_left - 7, top, 6, box_height);
  remember_info_box_sizes();
  unit_info_box->show();
  hex_info_box->show();
  vsplit_1->show();
  // The boxes are cleared because their images were drawn for the old size.
  clear_unit_info_box();
  clear_hex_info_box();

  hsplit_1->move(0, top - 8, fw - 4, 6);
  hsplit_1->show();
  hscroll_map->hide();
  // The horizontal bar sits 11 pixels above top, and the vertical bar is set against the right
  // edge; only the bars' places are set here, because their lengths follow the map view.
  hscroll_map->move_to(4, top - hscroll_map->height() - 11);
  vscroll_map->hide();
  vscroll_map->move_to(fw - 9 - vscroll_map->width(), vscroll_map->top());
  mapscreen_frame->hide();
  const int map_top = mapscreen_frame->top();
  // The map view fills the space from x = 4 to 3 pixels short of the vertical bar, and from its
  // own top to 2 pixels above the horizontal bar. The bars are then stretched to the view's height
  // and width.
  mapscreen_frame->move(4, map_top, vscroll_map->left() - 3 - 4, hscroll_map->top() - 2 - map_top);
  mapscreen_frame->show();
  vscroll_map->move(vscroll_map->left(), mapscreen_frame->top(), vscroll_map->width(), mapscreen_frame->height());
  hscroll_map->move(hscroll_map->left(), hscroll_map->top(), mapscreen_frame->width(), hscroll_map->height());
  vscroll_map->show();
  hscroll_map->show();

  view_width = mapscreen_frame->width();
  view_height = mapscreen_frame->height();
  // The view buffers are rebuilt at the new size only once they have been made; before that, only
  // the size is recorded.
  if (view_buffers_ready) create_view_buffers();

  button_frame->hide();
  // The button frame overhangs both edges by 10 pixels.
  button_frame->move(-10, button_frame->top(), w + 20, button_frame->height());
  button_frame->show();
  map_border_frame->hide();
  map_border_frame->move(mapscreen_frame->left() - 2, mapscreen_frame->top() - 2, mapscreen_frame->width() + 4,
                         mapscreen_frame->height() + 4);
  map_border_frame->show();
  // A full redraw is requested only for a loaded board while redraw is enabled; the next map-view
  // paint acts on it.
  if (redraw_button->enabled() && board_is_loaded()) full_redraw_pending = 1;
  return false;
}

void main_form::remember_info_box_sizes() {
  unit_info_size[0] = unit_info_box->width();
  unit_info_size[1] = unit_info_box->height();
  hex_info_size[0] = hex_info_box->width();
  hex_info_size[1] = hex_info_box->height();
}

// Dispatches the codes posted to the form; any code not listed is ignored.
bool main_form::on_posted_command(WWindow&, WObject&, WEventData& event) {
  switch (event.code) {
    case command_play_card:
      // The card to play is read from card_command_arg, which whoever posted the command set
      // beforehand.
      card_to_play = card_command_arg;
      update_toolbar_for_state(*this);
      repaint_window();
      break;
    case command_repaint: repaint_window(); break;
    case command_repaint_info:
      unit_info_box->repaint_window();
      hex_info_box->repaint_window();
      break;
    case command_close_card_windows: close_card_windows(); break;
    case command_gather_to_deck:
    case command_gather_to_hand: {
      repaint_window();
      gather_board_cards(card_command_arg);
      // The boxes show the cell they showed without the cards gathered from it.
      refresh_info_boxes();
      // The window that asked recounts; card_command_arg is its pool, not its number.
      if (WFormWindow* asking = event.code == command_gather_to_deck ? deck_play_form : hand_play_form) {
        asking->bring_to_top();
        // Posting command_play_card back makes that window recount its pool after the gather.
        post_user_event(*asking, command_play_card);
      }
      break;
    }
    default: break;
  }
  return false;
}

bool main_form::repaint_map_view(WWindow&, WObject&, WEventData&) {
  view_width = mapscreen_frame->width();
  view_height = mapscreen_frame->height();
  // With no view canvas, the clip is skipped.
  if (view_canvas) view_canvas->clip({0, 0, view_width, view_height});
  // A paint copies the composed view; only a size change (or no board: the empty view)
  // draws it anew.
  if (!full_redraw_pending && board_is_loaded()) {
    present_saved_view();
  } else {
    // Draws the whole view when a full redraw is pending or no board is loaded, then clears the
    // flag, so later paints only copy the saved view.
    draw_board_view();
    full_redraw_pending = 0;
    sync_scroll_positions();  // the view's new size moves the thumbs' places
  }
  return true;
}

bool main_form::map_cursor_shown(WWindow&, WObject& source, WEventData&) {
  // While no pieces exist, the map view shows the frame cursor instead of the map cursor.
  set_cursor(static_cast<WWindow&>(source), piece_array.empty() ? frame_cursor : map_cursor);
  return true;
}

bool main_form::frame_cursor_shown(WWindow&, WObject& source, WEventData&) {
  set_cursor(static_cast<WWindow&>(source), frame_cursor);
  return true;
}

bool main_form::repaint_hex_info(WWindow&, WObject&, WEventData&) {
  paint_hex_info_box();
  return true;
}

bool main_form::repaint_unit_info(WWindow&, WObject&, WEventData&) {
  paint_unit_info_box();
  return true;
}

bool main_form::on_map_left_button(WWindow&, WObject&, WEventData& event) {
  // The map's mouse events are forwarded with the form, so the map handlers work on the window and
  // not on the control that raised the event.
  on_map_click(*this, event);
  return true;
}

bool main_form::on_map_right_button(WWindow&, WObject&, WEventData& event) {
  on_map_right_click(*this, event);
  return true;
}

bool main_form::on_map_mouse_moved(WWindow&, WObject&, WEventData& event) {
  on_map_mouse_move(*this, event);
  return true;
}
