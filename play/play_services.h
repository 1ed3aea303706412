#pragma once
// Moving, combat, placing, pools, dice, cycling and turns, as the rest of the program
// uses them: the steps of a move along its path (play/move_path.h), combat with its
// summary (play/combat.h), the dice roller, and the forms of placing, the pools, finding,
// cycling, stacking order and turns included below. The lists they fill are in
// play/play_state.h, the turn and the turn names in data/turns.h.

#include <array>
#include <cstdint>
#include <vector>

#include "data/turns.h"
#include "play/play_state.h"
#include "platform/wstring.h"
#include "platform/wwindow.h"


// A step of the move's path onto a cell, as the user clicked it in the moving state.
void add_move_path_step(int cell);
void undo_move_step();
void finish_move();
bool ask_add_permanent_flip(int class_index);
void change_piece_class_once(int piece);

// The piece-actions form for the cell selected_hex.
#include "play/unitactions_form.h"
#include "play/placing.h"
#include "play/remove_unit_to_form.h"
#include "play/edit_pool_form.h"
#include "play/combat.h"
#include "play/combat_summary_form.h"
#include "play/dice_roller_form.h"
#include "play/set_combat_sum_vals_form.h"
#include "play/turn_forms.h"
#include "play/find_map_loc_form.h"
#include "play/cycle_units_form.h"
#include "play/additional_instruction_form.h"
#include "play/set_piece_order_form.h"

// What the play's forms keep from one opening to the next (the turn form's options, the
// find, cycle, removal and piece forms' choices, where the dice and combat windows were
// left), back to what the program starts with.
void reset_play_form_memories();
