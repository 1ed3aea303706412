#pragma once
// The class editor. Opened with dialog_result -1 it adds new classes, one after another
// (each Save stores the class shown and starts the next); opened with a class index it
// edits that class, and from there the user can go on to another class or delete it.
// Every Save records each value slot that changed since the class was brought into the
// form. Card classes belong to their card set and are not edited here.

#include <cstdint>

#include "pieces/class_editor_form_base.h"
#include "pieces/class_slots.h"

class new_class_form : public __new_class_form_Base {
 public:
  bool namebox_key_down(WWindow& form, WObject& source, WEventData& event);
  bool value_box_click(WWindow& form, WObject& source, WEventData& event);
  bool kind_click(WWindow& form, WObject& source, WEventData& event);
  bool ok_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool done_edit_another_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_button_click(WWindow& form, WObject& source, WEventData& event);
  bool symbox_select(WWindow& form, WObject& source, WEventData& event);
  bool player_list_select(WWindow& form, WObject& source, WEventData& event);
  bool hidden_sym_list_select(WWindow& form, WObject& source, WEventData& event);
  bool frame_3_paint(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // The window's close box: as Cancel.
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;

 private:
  // Brings the class in dialog_result (-1 a new class) into the form; false when the form
  // has closed instead.
  bool set_up_class_form();
  // Writes name, symbols, owner and facing and records the changed slots; in new-class
  // mode it may be refused at a name already in use (save_refused).
  void save_class_record();
  // The three slot steps of a Save; false when a warning was cancelled. The kinds and
  // values are written only when all three went on.
  bool store_slots();
  void refresh_player_default_entry();
  void show_hidden_label();
  void draw_class_form_preview();
  void flash_saved();
  // Drops the pending new class, leaving the class array as it was before it was added.
  void drop_pending_class();
  // The class picker on the class given; a card class picked is refused and the picker
  // asked again. The class chosen, -1 when the picker was cancelled.
  int pick_class(int preselect);
  // Shows the class the picker chose, or closes the form when it chose none.
  void show_picked_class(int chosen);
  // The row picked in a combo box, or the row whose text was typed into its field; -1 none.
  static int chosen_row(const WComboBox& list);
  int owner_row() const;  // the player_list row of "All Players"

  std::uint8_t adding_new_class = 0;
  std::uint8_t first_save_pending = 0;
  std::uint8_t name_typed = 0;
  std::uint8_t save_refused = 0;
  std::int32_t class_form_symbol = 0;
  class_edit_state edit;
  value_slots slot_set{};

  // The pending new class: whether add_class appended it (not a reused free slot), and the
  // array's size and its end record as they were before.
  bool pending_appended = false;
  std::size_t size_before_pending = 0;
};
