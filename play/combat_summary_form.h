#pragma once
// The combat summary ("Combat Information"): the attackers' and defenders' counts and the
// totals of the chosen class and piece values of attacker_list and defender_list, with a
// button that lists the pieces of both sides ("Combat Summary"). Both are modal; both
// close at once when no value is chosen.

#include "play/combat_summary_form_base.h"

// Where the two windows were left, for the run of the program: -1000 none yet for the
// summary's left and top, -1 for the pieces window's rectangle.
struct combat_summary_memory {
  int left = -1000, top = -1000;
  WRect units_rect{-1, -1, -1, -1};
};
extern combat_summary_memory combat_summary_state;
inline void reset_combat_summary_state() { combat_summary_state = combat_summary_memory{}; }

class combat_summary_form : public __combat_summary_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Keeps where the window was left, however it closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool cb_1_click(WWindow&, WObject&, WEventData&);
  bool cb_2_click(WWindow&, WObject&, WEventData&);
  void fit_to_rows(int rows);
};

class show_combat_units_form : public __show_combat_units_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Keeps where the window was left, however it closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool cb_1_click(WWindow&, WObject&, WEventData&);
};
