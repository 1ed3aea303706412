#pragma once
// Moving, combat, placing, pools, dice, cycling and turns, as the rest of the program
// uses them.
//
// Not built yet: the forms open nothing (each leaves its "cancelled" answer), and the
// move, combat and placing operations change nothing; the play subsystem builds them.
// The lists, the turn and the turn names are complete data.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/wstring.h"
#include "platform/wwindow.h"

// The cells of the current move: the start cell, then one per step; 63000 ends it.
extern std::array<std::int32_t, 102> move_path;
// The pieces being moved, from entry 1, ended by -1.
extern std::array<std::int32_t, 1000> moving_pieces;
// The pieces picked to attack and to defend, from entry 0, each ended by -1.
extern std::array<std::int32_t, 500> attacker_list;
extern std::array<std::int32_t, 500> defender_list;

extern std::int32_t game_turn;       // the current turn, 0 to 32,000
extern std::int32_t selection_arg;   // the piece a form works on, -1 none
extern std::int32_t remove_choice;   // the removal form's answer: 0 delete, 1 into a pool, 3 cancel
extern std::int32_t remove_target_pool;
extern std::uint8_t place_group_once;    // the placement form's place-once choice
extern std::int32_t last_placed_class;   // the class row last picked in the placement form
extern std::int32_t found_location;      // the find form's cell; 63000 or more: none
extern std::array<std::int32_t, 5000> cycle_list;
extern std::int32_t cycle_position;
extern std::int32_t instruction_mode;
extern std::uint8_t show_cycle_instructions;

// One 50-byte slot per turn from 0; a first byte 0 ends the array, 1 means no name.
using turn_name_slot = std::array<char, 50>;
extern std::vector<turn_name_slot> turn_name_array;
// The name of a turn, empty when it has none.
WString turn_name(int turn);

void add_move_path_step();
void undo_move_step();
void finish_move();
void finish_combat_selection();
void undo_combat_selection();
bool choose_group_to_place();
void place_pieces_at(int location, bool into_pool);
void place_group_at(int cell, bool into_pool, bool reuse);
void place_from_pools_at(int cell);
void show_placing_prompt(int kind);
bool ask_add_permanent_flip(int class_index);
void change_piece_class_once(int piece);
void open_dice_roller();

// The piece-actions form for the cell selected_hex.
class unitactions {
 public:
  bool create_form(WWindow* owner);
};
// How to take the piece in selection_arg off the board: leaves remove_choice.
class remove_unit_to_form {
 public:
  bool create_form(WWindow* owner);
};
class edit_pool_form {
 public:
  bool create_form(WWindow* owner);
};
// The turn form: dialog_result 0 proposes the next turn, 1 the current one.
class advance_turn_form {
 public:
  bool create_form(WWindow* owner);
};
class edit_turn_names_form {
 public:
  bool create_form(WWindow* owner);
};
class set_combat_sum_vals_form {
 public:
  bool create_form(WWindow* owner);
};
class RollDiceForm {
 public:
  bool create_form(WWindow* owner);
};
// Leaves found_location as its opener set it (63000) when nothing was found.
class find_map_loc_form {
 public:
  bool create_form(WWindow* owner);
};
// Leaves cycle_position below 0 when cycling is not to start.
class cycle_units_form {
 public:
  bool create_form(WWindow* owner);
};
class additional_instruction_form {
 public:
  bool create_form(WWindow* owner);
};
