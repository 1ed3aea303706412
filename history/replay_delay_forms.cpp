// The replay's settings and pause forms.
#include "history/replay_delay_forms.h"

#include <algorithm>

#include "data/history_walk.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"

namespace {

const WColor checked_ink(255, 255, 0), black(0, 0, 0);


// Where the records from `from` begin: `from` itself, or the first record when `from`
// lies before it (the stream's start, in the header).
std::size_t walk_start(std::size_t from) { return std::max(from, read_history_layout(history_stream()).first); }

// The mark of the record that has `k` records before it, walking from `from`; the end
// mark when the history holds fewer. A start point is always a record: a byte 253 inside
// a name or a text is never taken for one.
std::size_t kth_record_from(std::size_t from, int k) {
  std::size_t at = walk_start(from);
  history_record record;
  history_fault fault = history_fault::none;
  for (int i = 0; i < k && history_record_at(history_stream(), at, record, fault); ++i) at = record.end();
  return history_record_at(history_stream(), at, record, fault) ? at : history_buffer.size() - 1;
}

// The records from `from` to the end, counted by walking them: a 253 or a 254 inside a
// name or a text is neither a record's mark nor the end. Damage counts as one more action,
// so that playback goes on to it and reports it rather than finding the replay empty.
int records_from(std::size_t from) {
  history_record record;
  history_fault fault = history_fault::none;
  int n = 0;
  for (std::size_t at = walk_start(from); history_record_at(history_stream(), at, record, fault); at = record.end()) ++n;
  return fault == history_fault::none ? n : n + 1;
}

}  // namespace

void set_replay_delay_form::connect_control_events(bool connect) {
  wire(connect, *ok_button, ClickEvent, &set_replay_delay_form::start_replay_settings);
  wire(connect, *cancel_button, ClickEvent, &set_replay_delay_form::cancel_replay_settings);
  wire(connect, *no_delay_button, ClickEvent, &set_replay_delay_form::show_delay_choice);
  wire(connect, *stop_button, ClickEvent, &set_replay_delay_form::show_delay_choice);
  wire(connect, *set_button, ClickEvent, &set_replay_delay_form::set_button_click);
  wire(connect, *slider, ScrollEvent, &set_replay_delay_form::slider_scroll);
  wire(connect, *slider, GotFocusEvent, &set_replay_delay_form::slider_focus);
  wire(connect, *slider, LostFocusEvent, &set_replay_delay_form::slider_focus);
  wire(connect, *portion_slide, ScrollEvent, &set_replay_delay_form::show_start_point);
  wire(connect, *portion_slide, GotFocusEvent, &set_replay_delay_form::portion_focus);
  wire(connect, *portion_slide, LostFocusEvent, &set_replay_delay_form::portion_focus);
}

void set_replay_delay_form::form_created() {
  if (form_back_color.valid) set_back_color(form_back_color);
  if (replay_delay >= 1 && replay_delay <= 19) {
    slider->set_position(replay_delay);
    select_choice(set_button);
  } else {
    select_choice(replay_delay >= 20 ? stop_button : no_delay_button);
  }
  colour_choices();

  actions_ = records_from(static_cast<std::size_t>(std::max(0, replay_start_mark)));
  end_mark_ = history_buffer.empty() ? 0 : history_buffer.size() - 1;
  if (actions_ == 0) {
    WMessageBox::show(this, "There are no actions stored in the replay file.", "Replay Empty",
                      WMessageBox::OK | WMessageBox::Information);
    replay_start_mark = static_cast<std::int32_t>(end_mark_);
    close_window();
    return;
  }
  start_prefix_ = "'Fast forward' to set where replay viewing begins. \n\r" + WString::format("%d", actions_) +
                  "  Actions (Not all may be viewable)  Current Start=";
  label_12->set_text(start_prefix_ + "0.");
  blink->set_checked(replay_blink != 0);
}

void set_replay_delay_form::select_choice(WOptionButton* chosen) {
  for (WOptionButton* b : {no_delay_button, stop_button, set_button}) b->set_checked(b == chosen);
}

void set_replay_delay_form::colour_choices() {
  for (WOptionButton* b : {no_delay_button, stop_button, set_button}) b->set_fore_color(b->checked() ? checked_ink : black);
}

bool set_replay_delay_form::show_delay_choice(WWindow&, WObject&, WEventData&) {
  colour_choices();
  return true;
}

bool set_replay_delay_form::set_button_click(WWindow& form, WObject& source, WEventData& event) {
  show_delay_choice(form, source, event);
  slider->set_focus();
  return true;
}

bool set_replay_delay_form::slider_scroll(WWindow& form, WObject& source, WEventData& event) {
  select_choice(set_button);
  return show_delay_choice(form, source, event);
}

bool set_replay_delay_form::slider_focus(WWindow&, WObject&, WEventData& event) {
  const WColor colour = event.id == GotFocusEvent ? tool_tip_background : black;
  for (WLabel* l : {label_2, label_3, label_4, label_5, label_6, label_7}) l->set_fore_color(colour);
  return true;
}

bool set_replay_delay_form::portion_focus(WWindow&, WObject&, WEventData& event) {
  const WColor colour = event.id == GotFocusEvent ? tool_tip_background : black;
  for (WLabel* l : {label_8, label_9, label_10, label_11}) l->set_fore_color(colour);
  return true;
}

bool set_replay_delay_form::show_start_point(WWindow&, WObject&, WEventData&) {
  const int p = std::clamp(portion_slide->position(), 0, 100);
  portion_slide->set_selection(p, 100);
  label_12->set_text(start_prefix_ + WString::format("%d.", p * actions_ / 100));
  return true;
}

bool set_replay_delay_form::start_replay_settings(WWindow&, WObject&, WEventData&) {
  replay_blink = blink->checked() ? 1 : 0;
  replay_delay = static_cast<std::uint8_t>(set_button->checked() ? slider->position() : no_delay_button->checked() ? 0 : 20);
  const int p = portion_slide->selection_start();
  if (p >= 100) {
    replay_start_mark = static_cast<std::int32_t>(end_mark_);
  } else if (p > 0) {
    const int k = p * actions_ / 100;
    replay_start_mark = static_cast<std::int32_t>(kth_record_from(static_cast<std::size_t>(std::max(0, replay_start_mark)), k));
  }
  close_window();
  return true;
}

bool set_replay_delay_form::cancel_replay_settings(WWindow&, WObject&, WEventData&) {
  replay_start_mark = static_cast<std::int32_t>(end_mark_);
  close_window();
  return true;
}

// ---- the pause form ------------------------------------------------------------------

void replay_paused_form::connect_control_events(bool connect) {
  wire(connect, *cb_1, ClickEvent, &replay_paused_form::ok_click);
  wire(connect, *cb_2, ClickEvent, &replay_paused_form::quit_paused_replay);
}

void replay_paused_form::form_created() {
  const WRect r = rect();
  move_to(main_window_edges[1] - r.width - 10, main_window_edges[3] - r.height - 2);
  set_text(WString::format("Action: %d", replay_shown_action));
}

bool replay_paused_form::ok_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool replay_paused_form::quit_paused_replay(WWindow&, WObject&, WEventData&) {
  replay_stop_requested = 1;
  close_window();
  return true;
}
