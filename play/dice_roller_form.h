#pragma once
// The dice roller ("Roll Dice"): rolls dice_count dice of dice_sides sides once, lists the
// results after what the player typed, takes a comment and records the roll (code 6) and,
// on Done, the text of its box as the roll's comment (code 7, right behind it). With a
// text in comment_in_view it only shows that recorded roll and records nothing.

#include <cstdint>

#include "play/dice_roller_form_base.h"
#include "platform/wstring.h"

// Where the form was left, for the run of the program; -1000 none yet.
struct dice_form_memory {
  int left = -1000, top = -1000;
};
extern dice_form_memory dice_form_state;
inline void reset_dice_form_state() { dice_form_state = dice_form_memory{}; }

// The generator seeded anew for the die whose result goes to index w of the history,
// with the millisecond part ms of the time: four draws (below 10, 50, 1000 and w, in that
// order) make the seed (d + 1) * (c / (b + 1) + ms mod (a + 2)), its low 32 bits.
void reseed_dice(int w, int ms);
// The seed reseed_dice makes from its four draws.
std::uint32_t dice_seed(int a, int b, int c, int d, int ms);

// Shows a recorded roll of count dice of sides sides in the form, with the text it shows,
// and records nothing. The dice settings are as they were after, and comment_in_view empty.
void show_recorded_roll(int count, int sides, const WString& shown);

class RollDiceForm : public __RollDiceForm_Base {
 public:
  bool display_mode() const { return display_mode_; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Keeps where the form was left, however it closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool cancel_button_click(WWindow&, WObject&, WEventData&);
  bool roll_now_button_click(WWindow&, WObject&, WEventData&);
  bool done_button_click(WWindow&, WObject&, WEventData&);
  bool gen_comment_button_click(WWindow&, WObject&, WEventData&);
  bool number_box_left(WWindow&, WObject&, WEventData&);

  void dice_form_open();
  void keep_in_range();
  void roll_dice();
  void finish_dice_roll();
  void more_comment_types();

  bool display_mode_ = false;
  int comment_flag_at_ = -1;  // the roll record's comment flag in history_buffer; -1 none
};
