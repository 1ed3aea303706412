#pragma once
// The placing form: the user composes a group of new pieces, classes from the class list
// each with a quantity, at most 100 pieces in all. In: placement_location (a cell, a pool
// with placing_into_pool, no_hex or more while a group is chosen without a location),
// placing_into_pool and dialog_result (the class to preselect, -1 the class picked last).
// Out: placement_list, empty when nothing is to be placed. A double click on a class with
// a location places one piece of it at once and leaves the list empty.
//
// The form closes at once, after the warning "No Classes Defined", when the game has no
// class record.

#include <cstdint>
#include <vector>

#include "play/get_units_to_place_form_base.h"

class get_units_to_place_form : public __get_units_to_place_form_Base {
 public:
  bool create_form(WWindow* owner);

  bool textb_1_change(WWindow& form, WObject& source, WEventData& event);
  bool lb_1_select(WWindow& form, WObject& source, WEventData& event);
  bool lb_1_double_click(WWindow& form, WObject& source, WEventData& event);
  bool ok_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool remove_last_button_click(WWindow& form, WObject& source, WEventData& event);
  bool clear_all_button_click(WWindow& form, WObject& source, WEventData& event);
  bool add_to_list_button_click(WWindow& form, WObject& source, WEventData& event);
  bool auto_edit_checkbox_click(WWindow& form, WObject& source, WEventData& event);
  bool units_selected_box_select(WWindow& form, WObject& source, WEventData& event);
  bool updown_delta_position(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  void fill_class_list();
  // Selects the row; the last row is shown with three rows above it.
  void show_class_row(int row);
  // The class shown at a row of the class list, -1 for none.
  std::int32_t class_of_row(int row) const;
  // The entries before the end entry.
  int entries_in_use() const;
  void remove_entry(int k);
  WString entry_row_text(std::int32_t count, std::int32_t class_index) const;
  // Enables an action button, or disables it (greyed, still shown).
  static void set_usable(WCommandButton* button, bool on);
  // Any way of closing: the place is kept for the next opening, the row map freed.
  void close_placing_form();

  // The row at which each class record stands in the class list (-1 not listed), and the
  // class of each row.
  std::vector<std::int32_t> place_class_row_map;
  std::vector<std::int32_t> row_class_;
  int player_count_ = 0;
};

// Forgets, as at program start, the class row selected last and where the form was left.
void reset_placing_form_memory();
