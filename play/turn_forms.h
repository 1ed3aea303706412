#pragma once
// Turns and their names: growing and reading the turn-name array, the form that sets the
// turn (clearing the pieces' move and combat flags and restarting the history on
// request), and the grid of all turn names.

#include <cstdint>

#include "data/turns.h"
#include "platform/wbuttons.h"
#include "platform/wcontrols.h"
#include "platform/wgrid.h"
#include "platform/wupdown.h"
#include "play/play_state.h"

inline constexpr std::int32_t last_turn = 32000;
// The turns the name grid shows and edits, 0 to 4,999.
inline constexpr int turn_grid_rows = 5000;

// Makes sure the array has a slot for the turn: 0 on failure (the array already counts
// 32,000 slots), 1 when it made the array, 2 when the slot was there, 3 when it grew it.
int ensure_turn_names(int turn);
// The name of a turn, empty when it has none.
WString turn_name(int turn);
// Stores a name (cut to 50 characters) in the turn's slot, which must exist.
void set_turn_name(int turn, const WString& name);

inline void reset_turn_options() { turn_options = turn_form_options{}; }

class __advance_turn_form_Base : public WDialog {
 public:
  __advance_turn_form_Base() {
    connect_form_events();
    bind_controls({{ok, 101, "ok"},
                   {cancel, 102, "cancel"},
                   {clear_replay, 103, "clear_replay"},
                   {clear_move_flags, 104, "clear_move_flags"},
                   {clear_combat_flags, 105, "clear_combat_flags"},
                   {label_1, 106, "label_1"},
                   {label_2, 107, "label_2"},
                   {updown_1, 108, "updown_1"},
                   {textb_1, 109, "textb_1"},
                   {textb_2, 110, "textb_2"},
                   {cur_turn, 111, "cur_turn"},
                   {frame_1, 112, "frame_1"},
                   {frame_2, 113, "frame_2"},
                   {label_3, 114, "label_3"},
                   {label_5, 115, "label_5"},
                   {label_4, 116, "label_4"},
                   {frame_3, 117, "frame_3"}});
  }
  ~__advance_turn_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WCheckBox* clear_replay = nullptr;
  WCheckBox* clear_move_flags = nullptr;
  WCheckBox* clear_combat_flags = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WLabel* label_3 = nullptr;
  WLabel* label_4 = nullptr;
  WLabel* label_5 = nullptr;
  WLabel* cur_turn = nullptr;
  WUpDown* updown_1 = nullptr;
  WTextBox* textb_1 = nullptr;
  WTextBox* textb_2 = nullptr;
  WFrame* frame_1 = nullptr;
  WFrame* frame_2 = nullptr;
  WFrame* frame_3 = nullptr;

 protected:
  void set_properties() override;
};

// dialog_result 0 proposes the next turn, 1 keeps the current one.
class advance_turn_form : public __advance_turn_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // Keeps the options' states, however the form closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool updown_delta(WWindow&, WObject&, WEventData&);
  // Sets the turn, clears the flags and the history as ticked, stores a typed name.
  void apply_turn_advance();

  std::int32_t new_turn_ = 0;
};

class __edit_turn_names_form_Base : public WDialog {
 public:
  __edit_turn_names_form_Base() {
    connect_form_events();
    bind_controls({{grid_1, 101, "grid_1"},
                   {label_1, 102, "label_1"},
                   {label_2, 103, "label_2"},
                   {ok, 104, "ok"},
                   {cancel, 105, "cancel"},
                   {frame_1, 106, "frame_1"}});
  }
  ~__edit_turn_names_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGrid* grid_1 = nullptr;
  WLabel* label_1 = nullptr;
  WLabel* label_2 = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;
  WFrame* frame_1 = nullptr;

 protected:
  void set_properties() override;
};

// The names of turns 0 to 4,999 in a grid: the turn's number, then its name, which the
// user edits. "Save Changes" rebuilds the array from the grid; the names of turns 5,000
// and up, which the grid does not show, are kept.
class edit_turn_names_form : public __edit_turn_names_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool grid_change(WWindow&, WObject&, WEventData&);
};
