#pragma once
// The class and piece editors, flips and facing, as the rest of the program uses them.
//
// Not built yet: the editors and the class picker open nothing (the picker answers
// "cancelled"), no flip applies, and no facing mark is drawn; the pieces subsystem
// builds them. The flip and facing tables are complete data.

#include <cstdint>
#include <vector>

#include "platform/wwindow.h"

// One facing set; a direction of 0 ends the array.
struct facing_set_struct {
  char name[25];
  std::uint8_t direction;      // 1 flat sides, 2 vertex, 3 both; 0 ends the array
  std::uint8_t display_style;  // 0 none, 1 piece edge, 2 offset arrow, 3 overlay arrow, 4 hex edge
  std::uint8_t fill_color;     // palette index
  std::uint8_t outline_color;  // palette index
  std::uint8_t mark_size[3];   // per zoom level, at most 40
};

// One flip definition: the class and the class its pieces flip to; 30000 ends the array.
struct flip_def_struct {
  std::int32_t from_class;
  std::int32_t to_class;
};

extern std::vector<facing_set_struct> facing_set_array;
extern std::vector<flip_def_struct> flip_def_array;
// The class last chosen in the class picker.
extern std::int32_t last_picked_class;

// The class editor: dialog_result the class to edit, -1 a new class.
class new_class_form {
 public:
  bool create_form(WWindow* owner);
};
// The piece editor: dialog_result the piece to edit.
class edit_unit_data_form {
 public:
  bool create_form(WWindow* owner);
};
// The class picker. In: dialog_result the class to preselect, dialog_arg the mode
// (1 "Select Class to Edit"). Out: dialog_result the class, -1 when cancelled.
class get_unit_class {
 public:
  bool create_form(WWindow* owner);
};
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
