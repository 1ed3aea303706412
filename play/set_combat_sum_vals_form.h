#pragma once
// Which class and piece value slots the combat summary totals: a check box per slot,
// named after the slot, disabled when no class (or no piece) holds the slot as a number,
// yet keeping and counting its tick. OK stores the two masks (they belong to the game and
// are saved with it); Cancel keeps them.

#include <array>

#include "play/set_combat_sum_vals_form_base.h"

class set_combat_sum_vals_form : public __set_combat_sum_vals_form_Base {
 public:
  // The check boxes of the class slots and of the piece slots, slot 0 first.
  std::array<WCheckBox*, 8> class_boxes() const { return {c1, c2, c3, c4, c5, c6, c7, c8}; }
  std::array<WCheckBox*, 8> piece_boxes() const { return {u1, u2, u3, u4, u5, u6, u7, u8}; }

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  bool ok_button_click(WWindow&, WObject&, WEventData&);
  bool cancel_button_click(WWindow&, WObject&, WEventData&);
};

// Whether any class record (the free ones aside) or any piece record (the removed ones
// aside) holds value slot j as a number.
bool class_slot_is_numeric(int slot);
bool piece_slot_is_numeric(int slot);
