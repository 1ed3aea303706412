#pragma once
// Choosing the pieces to cycle through: the filters, and the piece to start from. The form
// writes the chosen pieces into cycle_list and the start into cycle_position (-1: no
// cycling); the main window then steps through the list.

#include <cstdint>

#include "platform/wbuttons.h"
#include "platform/wcombo.h"
#include "platform/wcontrols.h"

// The most pieces a cycle takes; the form lists no more, so that every row it offers
// as the start is in cycle_list.
inline constexpr int cycle_list_limit = 5000;

// What the form keeps from one opening to the next, for the run of the program.
struct cycle_form_memory {
  bool not_moved = false, not_combat = false, only_player = false, only_class = false;
  int player_row = 0, class_row = 0;
};
extern cycle_form_memory cycle_form_state;
inline void reset_cycle_form_state() { cycle_form_state = cycle_form_memory{}; }

// The pieces that pass the filters, in piece-array order, at most cycle_list_limit: on a
// board cell, out of the pools, fully known to the logged-on player. player and
// class_index are -1 when their limit is off.
std::vector<std::int32_t> cycle_candidates(bool not_moved, bool not_combat, int player, int class_index);

class __cycle_units_form_Base : public WDialog {
 public:
  __cycle_units_form_Base() {
    connect_form_events();
    bind_controls({{groupb_1, 108, "groupb_1"},       {unit_list, 101, "unit_list"},
                   {groupb_2, 109, "groupb_2"},       {not_moved, 102, "not_moved"},
                   {not_combat, 103, "not_combat"},   {only_player, 104, "only_player"},
                   {player_list, 105, "player_list"}, {only_class, 110, "only_class"},
                   {classbox, 111, "classbox"},       {ok, 106, "ok"},
                   {cancel, 107, "cancel"}});
  }
  ~__cycle_units_form_Base() override { close_window(); }
  bool create_form(WWindow* owner);

  WGroupBox* groupb_1 = nullptr;
  WGroupBox* groupb_2 = nullptr;
  WComboBox* unit_list = nullptr;
  WComboBox* player_list = nullptr;
  WComboBox* classbox = nullptr;
  WCheckBox* not_moved = nullptr;
  WCheckBox* not_combat = nullptr;
  WCheckBox* only_player = nullptr;
  WCheckBox* only_class = nullptr;
  WCommandButton* ok = nullptr;
  WCommandButton* cancel = nullptr;

 protected:
  void set_properties() override;
};

class cycle_units_form : public __cycle_units_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;
  // Remembers the filters, however the form closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool ok_click(WWindow&, WObject&, WEventData&);
  bool cancel_click(WWindow&, WObject&, WEventData&);
  bool filter_click(WWindow&, WObject&, WEventData&);
  bool only_player_click(WWindow&, WObject&, WEventData&);
  bool only_class_click(WWindow&, WObject&, WEventData&);
  bool player_list_select(WWindow&, WObject&, WEventData&);
  bool classbox_select(WWindow&, WObject&, WEventData&);

  // The owner of the class selected in classbox; -1 when none is selected.
  int selected_class_owner() const;
  void build_list();
  void cancel_cycle();

  int players_ = 0;
};
