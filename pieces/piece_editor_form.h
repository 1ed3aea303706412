#pragma once
// The piece editor: one piece's name, class, eight values with their kinds and the shared
// value names, its hidden state and its on-top flag, or its removal from the board.
//
// It opens on dialog_result: a piece, or -1 for a new piece of the class in dialog_arg,
// which it makes itself (OK hands the new piece back in dialog_result at location 0 for the
// caller to place; Cancel frees it and leaves -1). A piece in a pool or not yet placed
// opens with its hidden state reset to its owner's default and without Delete. Value and
// hidden-state changes of an existing piece are recorded at OK; its name, class and on-top
// flag are not. Cards belong to their card set and are not edited here.

#include <cstdint>

#include "pieces/piece_editor_form_base.h"
#include "pieces/piece_values.h"

class edit_unit_data_form : public __edit_unit_data_form_Base {
 public:
  bool classbox_select(WWindow& form, WObject& source, WEventData& event);
  bool frame_3_paint(WWindow& form, WObject& source, WEventData& event);
  bool ok_button_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_button_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_button_click(WWindow& form, WObject& source, WEventData& event);
  bool hidden_click(WWindow& form, WObject& source, WEventData& event);
  bool value_box_click(WWindow& form, WObject& source, WEventData& event);
  bool kind_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // The window's close box: as Cancel.
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  // Brings the piece into the form; false when the form has closed instead.
  bool init_piece_editor();
  void save_piece_edits();
  void cancel_piece_edits();
  void draw_piece_class_preview();
  int piece_count_of_players = 0;
  bool created_here = false;  // the piece was made by this opening of the editor
  piece_edit_state state;
  value_slots slot_set{};
};
