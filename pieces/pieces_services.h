#pragma once
// The class and piece editors, flips and facing, as the rest of the program uses them.
//
// Not built yet: the piece editor opens nothing, no flip applies, and no facing mark is drawn;
// the pieces subsystem builds them. The flip and facing tables are in data/flips.h and
// data/facing_sets.h.

#include <cstdint>
#include <vector>

#include "data/facing_sets.h"
#include "data/flips.h"
#include "platform/wwindow.h"

// The class last chosen in the class picker.
extern std::int32_t last_picked_class;
// Every value above back to its start value.
void reset_pieces_state();

// The class editor: dialog_result the class to edit, -1 a new class.
#include "pieces/class_editor_form.h"
// The piece editor: dialog_result the piece to edit.
class edit_unit_data_form {
 public:
  bool create_form(WWindow* owner);
};
// The class picker (get_unit_class), and the class lists other forms fill the same way
// (class_name_list, class_row_of).
#include "pieces/class_picker.h"
#include "pieces/class_picker_lists.h"
// The flip-definition editor.
class edit_flip_def {
 public:
  bool create_form(WWindow* owner);
};
// The facing-set editor.
class facing_options_form {
 public:
  bool create_form(WWindow* owner);
};
// Piece totals by class.
class TotalOfUnitsOnMap {
 public:
  bool create_form(WWindow* owner);
};

// Opens the flip-definition editor with the class as the class to flip.
void edit_flip_definition(int class_index);
// Flips the piece by the flip table; false when no entry holds its class.
bool flip_piece(int piece);
// Draws the facing mark of a piece whose symbol was drawn in the slot of a cell.
void draw_facing_mark(int piece, int x, int y, int class_index, int slot);
