#pragma once
// The play subsystem's program-wide values. They live in one play_state_values whose
// member initialisers are their start values, and are used under their own names. The
// move's path and pieces and the combat's lists, which the board and the history read
// too, are data/play_lists.h.

#include <array>
#include <cstdint>
#include <vector>

#include "board/hex_geometry.h"
#include "data/play_lists.h"
#include "data/record_hooks.h"

struct play_state_values {
  std::uint8_t path_reveal_flags = 0;
  std::int32_t path_reveal_count = 0;
  std::uint8_t last_selection_kind = 0;
  std::int32_t last_group_count = 0;
  std::int32_t selection_arg = -1;
  std::int32_t remove_choice = removal_cancelled;
  std::int32_t remove_target_pool = 0;
  std::uint8_t place_group_once = 0;
  std::int32_t last_placed_class = 0;
  std::uint8_t placing_into_pool = 0;
  std::int32_t placement_location = no_hex;
  std::int32_t auto_edit_new_pieces = 0;
  std::vector<std::int32_t> pool_row_map;
  // The pool editor's pool chosen last and the pool of its last "Place Now" (reselected
  // when it opens next): pool indexes, each found again among the rows it lists.
  std::int32_t pool_editor_row = -1;
  std::int32_t placing_pool_row = -1;
  std::int32_t found_location = no_hex;
  std::array<std::int32_t, 5000> cycle_list = {};
  std::int32_t cycle_position = -1;
  std::int32_t instruction_mode = 0;
  std::uint8_t show_cycle_instructions = 1;   // the cycle's instruction pop-up is shown
  std::uint8_t show_move_instructions = 1;    // the move's instruction pop-up is shown
  std::uint8_t show_combat_instructions = 1;  // the combat's instruction pop-up is shown
};

extern play_state_values play_state;

// Bit 0: a piece moving along the current path has revealed an enemy piece, so no step
// of the path may be undone. Cleared by the path's first step.
constinit inline std::uint8_t& path_reveal_flags = play_state.path_reveal_flags;
// The reveal records written while the current path was walked: the move record takes
// that many reveal records behind it. Cleared by the path's first step.
constinit inline std::int32_t& path_reveal_count = play_state.path_reveal_count;
// How the last combat group was picked, 'A' attack or 'D' defend (0: no group to take
// back), and how many pieces it added.
constinit inline std::uint8_t& last_selection_kind = play_state.last_selection_kind;
constinit inline std::int32_t& last_group_count = play_state.last_group_count;
// The piece a form works on, -1 none.
constinit inline std::int32_t& selection_arg = play_state.selection_arg;
// The removal form's answer: 0 delete, 1 into a pool, 3 cancel; and the pool it chose.
constinit inline std::int32_t& remove_choice = play_state.remove_choice;
constinit inline std::int32_t& remove_target_pool = play_state.remove_target_pool;
// The placement form's place-once choice.
constinit inline std::uint8_t& place_group_once = play_state.place_group_once;
// The class last clicked in the placing form; passed as the class to preselect.
constinit inline std::int32_t& last_placed_class = play_state.last_placed_class;
// The current placement goes into a pool, and its cell or pool (no_hex: no location yet,
// while a group is chosen for the group-placing mode).
constinit inline std::uint8_t& placing_into_pool = play_state.placing_into_pool;
constinit inline std::int32_t& placement_location = play_state.placement_location;
// Open the piece editor for each new or placed piece.
constinit inline std::int32_t& auto_edit_new_pieces = play_state.auto_edit_new_pieces;
// The piece of each row of a pool form's piece list, ended by -1; shared by the pool
// pick form and the pool editor, remade each time either fills its list.
constinit inline std::vector<std::int32_t>& pool_row_map = play_state.pool_row_map;
// The pool editor's pool row picked last, -1 none; and the row of its last "Place Now",
// selected when the editor next opens, then -1 again.
constinit inline std::int32_t& pool_editor_row = play_state.pool_editor_row;
constinit inline std::int32_t& placing_pool_row = play_state.placing_pool_row;
// The find form's cell; no_hex or more: none.
constinit inline std::int32_t& found_location = play_state.found_location;
// The pieces cycled through, and the place in that list.
constinit inline std::array<std::int32_t, 5000>& cycle_list = play_state.cycle_list;
constinit inline std::int32_t& cycle_position = play_state.cycle_position;
constinit inline std::int32_t& instruction_mode = play_state.instruction_mode;
constinit inline std::uint8_t& show_cycle_instructions = play_state.show_cycle_instructions;
constinit inline std::uint8_t& show_move_instructions = play_state.show_move_instructions;
constinit inline std::uint8_t& show_combat_instructions = play_state.show_combat_instructions;

// Every value above, and the play's lists, back to their start values.
inline void reset_play_state() {
  play_state = play_state_values{};
  reset_play_lists();
}
// A new game: no piece moving, none selected.
inline void reset_play_for_new_game() {
  moving_pieces[0] = moving_pieces[1] = -1;
  selection_arg = -1;
}
