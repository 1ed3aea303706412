/*
 * Runs the print appearance form by editing the program-wide print settings in place. The
 * resolution buttons and box, the up-downs and the slider write print_resolution, the aspects or
 * print_scale_position, and refresh_preview then recomputes the page sizes, redraws the preview
 * and shows the page total. form_created keeps the opening resolution and aspects so that Reset,
 * Cancel and an unconfirmed close can put them back. OK records the slider, writes the preferences
 * and sets confirmed_, which close_form checks before restoring anything. The twelve preset
 * buttons and their resolutions come from one table, presets(), which the wiring, clicking and
 * selecting code all walk.
 */
#include "extras/print_screen_attributes.h"

#include <cstdlib>

#include "board/board_render.h"
#include "extras/print_state.h"
#include "files/settings_files.h"
#include "platform/wmessagebox.h"

namespace {

constexpr WColor image_color{0, 0, 128};
constexpr WColor page_color{255, 255, 255};

// The leading whole number of a text (an optional sign, then decimal digits), as the
// resolution box is read; nothing when it starts with neither.
std::optional<long> typed_number(const WString& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  // strtol leaves end at start when it reads no digits, as for "abc", so that case gives nothing;
  // "300dpi" gives 300 and the rest is ignored.
  if (end == start) return std::nullopt;
  return value;
}

}  // namespace

std::array<print_screen_attributes::preset, 12> print_screen_attributes::presets() const {
  return {{{b75, 75}, {b100, 100}, {b150, 150}, {b200, 200}, {b300, 300}, {b400, 400}, {b600, 600}, {b800, 800},
           {b1000, 1000}, {b1200, 1200}, {b1600, 1600}, {b2000, 2000}}};
}

void print_screen_attributes::connect_control_events(bool connect) {
  // Every preset shares one handler, which tells the buttons apart by the event's source.
  for (const preset& p : presets()) wire(connect, *p.button, ClickEvent, &print_screen_attributes::resolution_click);
  wire(connect, *b_other, ClickEvent, &print_screen_attributes::other_click);
  wire(connect, *other, ChangeEvent, &print_screen_attributes::other_change);
  wire(connect, *init_vals, ClickEvent, &print_screen_attributes::init_vals_click);
  wire(connect, *x_updown, DeltaPositionEvent, &print_screen_attributes::aspect_delta);
  wire(connect, *y_updown, DeltaPositionEvent, &print_screen_attributes::aspect_delta);
  wire(connect, *scale, ScrollEvent, &print_screen_attributes::scale_scroll);
  wire(connect, *picframe, PaintEvent, &print_screen_attributes::picframe_paint);
  wire(connect, *ok, ClickEvent, &print_screen_attributes::ok_click);
  wire(connect, *cancel, ClickEvent, &print_screen_attributes::cancel_click);
}

void print_screen_attributes::form_created() {
  set_back_color(form_back_color);
  // These are taken before show_settings, so Reset, Cancel and an unconfirmed close return to the
  // values in force when the form opened.
  opening_resolution_ = print_resolution;
  opening_aspect_x_ = print_aspect_x;
  opening_aspect_y_ = print_aspect_y;
  confirmed_ = 0;
  // The canvas is bound before show_settings because refresh_preview draws only on a bound canvas;
  // unbound, it only updates the page total.
  preview_.bind(*picframe);
  show_settings();
}

void print_screen_attributes::restore_opening_values() {
  print_resolution = opening_resolution_;
  print_aspect_x = opening_aspect_x_;
  print_aspect_y = opening_aspect_y_;
}

bool print_screen_attributes::resolution_click(WWindow&, WObject& source, WEventData&) {
  for (const preset& p : presets())
    if (p.button == &source) print_resolution = p.dpi;
  refresh_preview();
  return true;
}

bool print_screen_attributes::other_click(WWindow&, WObject&, WEventData&) {
  if (b_other->checked()) {
    // With the box empty the tick is undone, and select_resolution_button below then ticks
    // whatever matches the unchanged resolution.
    if (other->text().empty()) {
      b_other->set_checked(false);
    } else if (const std::optional<long> typed = typed_number(other->text());
               typed && *typed >= lowest_print_resolution && *typed <= highest_print_resolution) {
      // A value in range, say 2400, becomes the resolution, and because no preset matches it,
      // select_resolution_button shows it in the box with Other ticked. A value out of range, say
      // 70000, brings up the message and the old resolution is selected again.
      print_resolution = static_cast<std::int32_t>(*typed);
    } else {
      // A resolution the preferences cannot hold, or none at all, leaves no page to print.
      WMessageBox::show(this,
                        WString::format("The printer resolution must lie between %d and %d dots per inch.",
                                        lowest_print_resolution, highest_print_resolution),
                        "Printer Resolution", WMessageBox::OK | WMessageBox::Exclamation);
    }
  }
  select_resolution_button();
  refresh_preview();
  return true;
}

bool print_screen_attributes::other_change(WWindow&, WObject&, WEventData&) {
  // Only a typed value counts as a choice; the box filled by code chooses nothing.
  if (!other->has_focus()) return false;
  for (const preset& p : presets()) p.button->set_checked(false);
  b_other->set_checked(true);
  return false;
}

bool print_screen_attributes::init_vals_click(WWindow&, WObject&, WEventData&) {
  // Only the resolution and the aspects go back. The slider keeps its place, because
  // refresh_preview keeps print_scale_position equal to the slider and show_settings sets the
  // slider from it.
  restore_opening_values();
  show_settings();
  return true;
}

bool print_screen_attributes::aspect_delta(WWindow&, WObject& source, WEventData& event) {
  // This is the position the arrow is moving to, kept within the up-down's range of 1 to 50; at
  // 50, another step up stays 50.
  const std::int32_t value = std::clamp(event.position + event.delta, 1, 50);
  (&source == x_updown ? print_aspect_x : print_aspect_y) = value;
  refresh_preview();
  return false;
}

bool print_screen_attributes::scale_scroll(WWindow&, WObject&, WEventData&) {
  refresh_preview();
  return false;
}

bool print_screen_attributes::picframe_paint(WWindow&, WObject&, WEventData&) {
  refresh_preview();
  return false;
}

bool print_screen_attributes::ok_click(WWindow&, WObject&, WEventData&) {
  print_scale_position = scale->position();
  write_preferences();
  // confirmed_ tells close_form to keep the new values instead of restoring the opening ones.
  confirmed_ = 1;
  close_window();
  return true;
}

bool print_screen_attributes::cancel_click(WWindow&, WObject&, WEventData&) {
  restore_opening_values();
  print_scale_position = -1;
  close_window();
  return true;
}

bool print_screen_attributes::close_form(WWindow& form, WObject& source, WEventData& event) {
  if (!confirmed_) {
    restore_opening_values();
    print_scale_position = -1;
  }
  return __print_screen_attributes_Base::close_form(form, source, event);
}

void print_screen_attributes::select_resolution_button() {
  for (const preset& p : presets()) p.button->set_checked(false);
  b_other->set_checked(false);
  // Everything is cleared first so that exactly one choice is ticked afterwards.
  other->set_text("");
  for (const preset& p : presets())
    if (p.dpi == print_resolution) {
      p.button->set_checked(true);
      return;
    }
  // A resolution that no preset has, say 250, appears in the box with Other ticked.
  other->set_text(WString::format("%d", print_resolution));
  b_other->set_checked(true);
}

void print_screen_attributes::show_settings() {
  select_resolution_button();
  xtext->set_text(WString::format("%d", print_aspect_x));
  ytext->set_text(WString::format("%d", print_aspect_y));
  x_updown->set_position(print_aspect_x);
  y_updown->set_position(print_aspect_y);
  // Before the first OK of a run (0) and after a Cancel (-1) the slider is at its lowest.
  scale->set_position(print_scale_position);
  refresh_preview();
}

void print_screen_attributes::refresh_preview() {
  // The slider is read first so that PW, PH, P and Q follow its current place before the pages of
  // the W by H image are counted.
  print_scale_position = scale->position();
  compute_page_sizes(print_scale_position);
  const page_count pages = count_print_pages();
  if (preview_.bound()) {
    const WSize frame = picframe->client_size();
    const page_preview layout =
        preview_layout(frame, print_image_width, print_image_height, page_image_width, page_image_height,
                       printed_page_width, printed_page_height, pages);
    preview_.clip({0, 0, frame.width, frame.height});
    // The whole frame is filled with the dialog's face colour first, which wipes the previous
    // drawing.
    preview_.fill_rect({0, 0, frame.width, frame.height}, dialog_face_color);
    preview_.fill_rect(layout.image, image_color);
    preview_.set_pen(WPen(page_color, 1));
    preview_.set_brush(WBrush::none());
    for (const WRect& page : layout.pages) preview_.outline_rect(page);
    preview_.clear_clip();
  }
  // One page reads "1 Page"; six pages read "6 Total Pages".
  total_pages->set_text(WString::format("%d", pages.total()) + (pages.total() == 1 ? " Page" : " Total Pages"));
}
