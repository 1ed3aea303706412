#pragma once
// The class and piece editors, flips and facing, as the rest of the program uses them.
//
// The flip and facing tables are in data/flips.h and data/facing_sets.h.

#include <cstdint>
#include <vector>

#include "data/facing_sets.h"
#include "data/flips.h"
#include "platform/wwindow.h"

// The class last chosen in the class picker.
extern std::int32_t last_picked_class;
// Every value above back to its start value.
void reset_pieces_state();

// The editors and the picker as the game's records run them (data/record_hooks.h): the
// class or piece goes into dialog_result and its editor runs over the window in the
// foreground; the class picker runs over the main window and gives the class chosen
// (-1 none).
void run_class_editor(int class_index);
void run_piece_editor(int piece);
int run_class_picker();

// The class editor: dialog_result the class to edit, -1 a new class.
#include "pieces/class_editor_form.h"
// The piece editor: dialog_result the piece to edit, -1 a new piece of the class in
// dialog_arg.
#include "pieces/piece_editor_form.h"
// The class picker (get_unit_class), and the class lists other forms fill the same way
// (class_name_list, class_row_of).
#include "pieces/class_picker.h"
#include "pieces/class_picker_lists.h"
// The flip-definition editor (edit_flip_def).
#include "pieces/flip_editor_form.h"
// Facing sets, facing codes and the facing mark (draw_facing_mark); the facing-set
// editor (facing_options_form) and the facing form of a piece (set_unit_facing_form:
// dialog_result the piece).
#include "pieces/facing.h"
#include "pieces/facing_options_form.h"
#include "pieces/set_unit_facing_form.h"
// Piece totals by class.
#include "pieces/piece_totals_form.h"

// Opens the flip-definition editor, without an owner, with the class as the parent and
// class 0 as the class it flips to (a pair the class already has shows that pair).
void edit_flip_definition(int class_index);
// Flips the piece by the first pair whose parent is its class, recording the class change
// (code 4); false, and nothing changes, when no pair has its class as the parent.
bool flip_piece(int piece);
// The reverse: the parent of the first pair whose flip class is the piece's class.
bool unflip_piece(int piece);
// The class a parent flips to by its pair; -1 when it has none.
std::int32_t flip_class_of(std::int32_t parent);
// For each of the first `classes` class indexes, whether it is the parent of a pair.
std::vector<bool> classes_with_flips(std::size_t classes);
// Stores the pair (parent, flip) at the end of the table. When the parent has a pair
// already, the user is asked whether the new one replaces it ("Flip Definition Exists!").
void add_flip_definition(std::int32_t parent, std::int32_t flip);
