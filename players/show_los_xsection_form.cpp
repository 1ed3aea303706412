/*
 * Runs the line-of-sight result form. On creation it takes its caption from the check, restores
 * its last place and size, and paints the cross-section with its legend. Each paint or resize
 * redraws through paint_display. Every way of closing records the place in los_result_form_rect,
 * and the buttons also set los_pick_again for the form's caller to read.
 */
#include "players/show_los_xsection_form.h"

#include "data/preferences.h"
#include "platform/wcanvas.h"
#include "players/los_cross_section.h"

std::int32_t los_pick_again = 0;
std::array<std::int32_t, 4> los_result_form_rect = {-1, 0, 0, 0};

void show_los_xsection_form::connect_control_events(bool connect) {
  wire(connect, *new_spot, ClickEvent, &show_los_xsection_form::new_spot_click);
  wire(connect, *new_tgt, ClickEvent, &show_los_xsection_form::new_tgt_click);
  wire(connect, *new_both, ClickEvent, &show_los_xsection_form::new_both_click);
  wire(connect, *done, ClickEvent, &show_los_xsection_form::done_click);
  wire(connect, *display_frame, PaintEvent, &show_los_xsection_form::display_frame_paint);
  wire(connect, *legend_frame, PaintEvent, &show_los_xsection_form::legend_frame_paint);
  wire(connect, *this, ResizeEvent, &show_los_xsection_form::form_resized);
}

void show_los_xsection_form::form_created() {
  set_back_color(form_back_color);
  set_text(los_result_caption());
  // Cleared here because the close box goes through close_form without setting a choice, so
  // closing that way reads as done.
  los_pick_again = 0;  // the close box is Done
  // A left entry of -1 means the form has never closed, so it keeps the place given in its
  // description.
  if (los_result_form_rect[0] != -1)
    move(los_result_form_rect[0], los_result_form_rect[1], los_result_form_rect[2], los_result_form_rect[3]);
  paint_display();
}

void show_los_xsection_form::paint_display() {
  WCanvas display, legend;
  if (!display_frame || !display.bind(*display_frame)) return;
  // Without a legend frame, the cross-section is still drawn and only the legend is skipped.
  const bool with_legend = legend_frame && legend.bind(*legend_frame);
  draw_los_cross_section(display, display.size(), with_legend ? &legend : nullptr, legend.size());
  los_legend_drawn = 1;
}

// The legend comes from the last drawing of the cross-section, which lists its terrains.
void show_los_xsection_form::paint_legend() {
  WCanvas legend;
  if (!legend_frame || !legend.bind(*legend_frame)) return;
  // Before any drawing has happened, this redraws the cross-section instead, which draws the
  // legend along with it.
  if (!los_legend_drawn) {
    paint_display();
    return;
  }
  draw_los_legend(legend, legend.size());
}

bool show_los_xsection_form::display_frame_paint(WWindow&, WObject&, WEventData&) {
  paint_display();
  return true;
}

bool show_los_xsection_form::legend_frame_paint(WWindow&, WObject&, WEventData&) {
  paint_legend();
  return true;
}

bool show_los_xsection_form::form_resized(WWindow&, WObject&, WEventData&) {
  paint_display();
  return false;
}

void show_los_xsection_form::remember_place() {
  const WRect r = rect();
  los_result_form_rect = {r.left, r.top, r.width, r.height};
}

void show_los_xsection_form::close_with(std::int32_t choice) {
  // Set before the window closes, so the choice is already in place once the form has gone.
  los_pick_again = choice;
  remember_place();
  close_window();
}

bool show_los_xsection_form::close_form(WWindow& form, WObject& source, WEventData& event) {
  remember_place();
  return __show_los_xsection_form_Base::close_form(form, source, event);
}

bool show_los_xsection_form::new_spot_click(WWindow&, WObject&, WEventData&) {
  close_with(4);
  return true;
}

bool show_los_xsection_form::new_tgt_click(WWindow&, WObject&, WEventData&) {
  close_with(2);
  return true;
}

bool show_los_xsection_form::new_both_click(WWindow&, WObject&, WEventData&) {
  // 6 is 4 plus 2: a new spotter and a new target together.
  close_with(6);
  return true;
}

bool show_los_xsection_form::done_click(WWindow&, WObject&, WEventData&) {
  close_with(0);
  return true;
}
