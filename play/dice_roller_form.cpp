#include "play/dice_roller_form.h"

#include "board/board_render.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/comment_forms.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wapp.h"
#include "ui/game_sounds.h"

dice_form_memory dice_form_state;

namespace {

constexpr int no_place = -1000;

// The first `limit` characters of a text.
WString cut_to(const WString& text, std::size_t limit) {
  return text.length() <= limit ? text : WString(std::string_view(text.c_str(), limit));
}

}  // namespace

std::uint32_t dice_seed(int a, int b, int c, int d, int ms) {
  const std::uint64_t factor = static_cast<std::uint64_t>(c / (b + 1) + ms % (a + 2));
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(d) + 1) * factor);
}

void reseed_dice(int w, int ms) {
  const int a = random_below(10);
  const int b = random_below(50);
  const int c = random_below(1000);
  const int d = random_below(w);
  seed_random(dice_seed(a, b, c, d, ms));
}

void show_recorded_roll(int count, int sides, const WString& shown) {
  const std::int32_t kept_count = dice_count, kept_sides = dice_sides;
  dice_count = count;
  dice_sides = sides;
  comment_in_view = shown;
  {
    RollDiceForm dice;
    dice.create_form(nullptr);
  }
  dice_count = kept_count;
  dice_sides = kept_sides;
  comment_in_view = WString();
}

void RollDiceForm::connect_control_events(bool c) {
  wire(c, *cancel_button, ClickEvent, &RollDiceForm::cancel_button_click);
  wire(c, *roll_now_button, ClickEvent, &RollDiceForm::roll_now_button_click);
  wire(c, *done_button, ClickEvent, &RollDiceForm::done_button_click);
  wire(c, *gen_comment_button, ClickEvent, &RollDiceForm::gen_comment_button_click);
  wire(c, *sides_per_die_text_box, LostFocusEvent, &RollDiceForm::number_box_left);
  wire(c, *number_to_roll_text_box, LostFocusEvent, &RollDiceForm::number_box_left);
}

void RollDiceForm::form_created() { dice_form_open(); }

void RollDiceForm::dice_form_open() {
  if (dice_form_state.left != no_place && dice_form_state.top != no_place)
    move_to(dice_form_state.left, dice_form_state.top);
  set_back_color(form_face_color());
  updown_sides->set_position(dice_sides);
  updown_number->set_position(dice_count);
  display_mode_ = !comment_in_view.empty();
  comment_flag_at_ = -1;
  if (display_mode_) {
    roll_now_button->enable(false);
    cancel_button->enable(false);
    gen_comment_button->enable(false);
    done_button->enable(true);
    // The recorded sides and count stand: the arrows cannot change them.
    updown_sides->set_range(dice_sides, dice_sides);
    updown_number->set_range(dice_count, dice_count);
    sides_per_die_text_box->set_read_only(true);
    number_to_roll_text_box->set_read_only(true);
    results_box->set_text(comment_in_view);
    results_box->set_read_only(true);
    set_default_button(done_button);
    done_button->set_focus();
    play_dice_sound();
    return;
  }
  results_box->set_max_length(comment_text_limit);
  done_button->enable(false);
  gen_comment_button->enable(false);
}

void RollDiceForm::roll_dice() {
  play_dice_sound();
  // The boxes show what is rolled and recorded.
  keep_in_range();
  dice_sides = updown_sides->position();
  dice_count = updown_number->position();
  // What the player typed before rolling leads the listing.
  WString typed = results_box->text();
  const WString gap = typed.length() > 1 ? "  " : "";
  WString listing = "Roll Results:  ";
  const int ms = static_cast<int>(clock_ms() % 1000);
  comment_flag_at_ = record_die_roll(dice_sides, dice_count, [&](int die, int at) {
    // The first die and every fourth after it start from a fresh seed.
    if (die == 0 || die % 4 == 3) reseed_dice(at < 0 ? 0 : at, ms);
    const int value = random_below(dice_sides) + 1;
    if (die > 0) listing += ", ";
    listing += WString::format("%d", value);
    return value;
  });
  listing += "  ";
  // The comment keeps its length in two base-250 digits: what was typed gives way until
  // the box's text, with the line breaks it wraps into, fits.
  results_box->set_text(typed + gap + listing);
  for (std::size_t length = results_box->text().length(); length > comment_text_limit && !typed.empty();
       length = results_box->text().length()) {
    typed = cut_to(typed, typed.length() - std::min(typed.length(), length - comment_text_limit));
    results_box->set_text(typed + gap + listing);
  }
  roll_now_button->enable(false);
  cancel_button->enable(false);
  done_button->enable(true);
  gen_comment_button->enable(true);
  set_default_button(done_button);
  results_box->set_focus();
  results_box->set_caret(-1);
}

// A number typed past 1 to 100 becomes the nearer end as the box is left, anything else
// the last number: the boxes never show a number that would not be rolled.
void RollDiceForm::keep_in_range() {
  updown_sides->settle();
  updown_number->settle();
}

void RollDiceForm::finish_dice_roll() {
  if (!display_mode_ && comment_flag_at_ >= 0) {
    const WString t = cut_to(results_box->text(), comment_text_limit);
    if (!t.empty()) {
      history_buffer[static_cast<std::size_t>(comment_flag_at_)] = 1;
      if (!record_comment(1, t)) history_buffer[static_cast<std::size_t>(comment_flag_at_)] = 0;
    }
  }
  // Once only: the flag belongs to this roll's record alone.
  comment_flag_at_ = -1;
  close_window();
}

void RollDiceForm::more_comment_types() {
  finish_dice_roll();
  WExeApplication* app = WExeApplication::instance();
  add_comment_form comments;
  comments.create_form(app ? app->main_window() : nullptr);
}

bool RollDiceForm::destroy_controls(WWindow& form, WObject& source, WEventData& event) {
  const WRect r = rect();
  dice_form_state.left = r.left;
  dice_form_state.top = r.top;
  return __RollDiceForm_Base::destroy_controls(form, source, event);
}

bool RollDiceForm::cancel_button_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

bool RollDiceForm::roll_now_button_click(WWindow&, WObject&, WEventData&) {
  roll_dice();
  return true;
}

bool RollDiceForm::done_button_click(WWindow&, WObject&, WEventData&) {
  finish_dice_roll();
  return true;
}

bool RollDiceForm::number_box_left(WWindow&, WObject&, WEventData&) {
  // A recorded roll's numbers stand as shown.
  if (!display_mode_) keep_in_range();
  return false;
}

bool RollDiceForm::gen_comment_button_click(WWindow&, WObject&, WEventData&) {
  more_comment_types();
  return true;
}
