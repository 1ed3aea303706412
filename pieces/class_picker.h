#pragma once
// The class picker: the user chooses one piece class by name, from a list that shows
// each class with its owner and values and follows what is typed. A typed name that
// matches no class can become a new class.
//
// In: dialog_result the class to start on (-1: the class picked last), dialog_arg the
// mode (1 "Select Class to Edit", 2 "Select New Class For Piece", any other "Select an
// Existing Class"). Out: dialog_result the class chosen, -1 when none; a choice is also
// kept in last_picked_class. With no class that shows a symbol of the loaded set, the
// picker closes at once and the class editor opens on a new class.

#include <cstdint>

#include "pieces/class_picker_base.h"

class get_unit_class : public __get_unit_class_Base {
 public:
  bool create_form(WWindow* owner);

  bool textb_1_change(WWindow& form, WObject& source, WEventData& event);
  bool lb_1_select(WWindow& form, WObject& source, WEventData& event);
  bool lb_1_double_click(WWindow& form, WObject& source, WEventData& event);
  bool select_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool show_pieces_click(WWindow& form, WObject& source, WEventData& event);
  bool show_cards_click(WWindow& form, WObject& source, WEventData& event);
  bool sort_box_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  void fill_list();
  // Puts the row three rows below the top of the list (at the top within the first
  // three), selects it (none for -1) and shows its class.
  void show_row(int row);
  void show_preview();
  // The class chosen (-1 none) becomes the result and the class picked last; the form closes.
  void choose(std::int32_t class_index);
  // Closing by any way: the rectangle is kept for the next opening, the row map freed.
  void close_picker();
  // Makes the typed name a new class; its index, or -1 when no class could be added.
  int make_new_class(const WString& name);

  std::int32_t start_class_ = -1;
  bool pieces_on_ = true;
  bool cards_on_ = false;
  bool text_from_list_ = false;  // the name box was just set by a selection in the list
  bool define_new_class_ = false;  // no class to pick: the class editor opens instead
};
