#pragma once
// Where a piece taken off the board goes: out of the game, or into a force pool. The form
// names the piece in selection_arg, lists the pools with the pieces the logged-on player
// may see in them, and leaves its answer in remove_choice (removal_out_of_game,
// removal_to_pool into remove_target_pool, removal_cancelled). Only a force pool takes the piece: a card hand or deck
// holds cards alone. The close box cancels, like the Cancel button.

#include <cstdint>

#include "data/record_hooks.h"
#include "play/remove_unit_to_form_base.h"
#include "platform/wstring.h"

// What the form keeps from one opening to the next, for the run of the program.
struct removal_form_memory {
  std::uint8_t to_pool_last = 0;  // the last removal through the form went into a pool
  std::int32_t pool_row = 0;      // the pool row chosen then
  WRect placed{-1, -1, -1, -1};  // where the user left it; left -1 none yet
};
extern removal_form_memory removal_form_state;
inline void reset_removal_form_state() { removal_form_state = removal_form_memory{}; }

// The one-line text of a piece in lists of pieces: its name, its class's name and its
// values, two blanks apart.
WString piece_line_text(int piece);

// Where the piece taken off the board goes, as remove_piece_from_board asks it: with
// auto-remove-to-pool or ask-remove-to-pool on, the form answers (preset to a pool by the
// first); otherwise the piece leaves the game without a question. The piece goes into
// selection_arg and the answer into remove_choice and remove_target_pool; a pool that is
// no force pool, or a full one, counts as cancel.
piece_removal ask_piece_removal(int piece);

class remove_unit_to_form : public __remove_unit_to_form_Base {
 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;
  // The close box is a Cancel.
  bool close_form(WWindow& form, WObject& source, WEventData& event) override;
  // Keeps where the form was left, however it closes.
  bool destroy_controls(WWindow& form, WObject& source, WEventData& event) override;

 private:
  bool cb_2_click(WWindow&, WObject&, WEventData&);
  bool cb_1_click(WWindow&, WObject&, WEventData&);
  bool remove_button_click(WWindow&, WObject&, WEventData&);
  bool place_to_pool_button_click(WWindow&, WObject&, WEventData&);
  bool pool_list_select(WWindow&, WObject&, WEventData&);
  bool piece_list_select(WWindow&, WObject&, WEventData&);

  // The lists as the pool choice stands: white and dark blue, or greyed.
  void set_lists_active(bool active);
  void fill_piece_list(int pool);
};
