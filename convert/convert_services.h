#pragma once
// Conversion of version-1 files, imports and board resizing, as the rest of the program
// uses them.
//
// Not built yet: every conversion reports failure and the import and resize forms open
// nothing; the conversion subsystem builds them.

#include "platform/wwindow.h"

bool convert_v1_game();
bool convert_v1_board();
bool convert_v1_symbol_set();

class import_form {
 public:
  bool create_form(WWindow* owner);
};
class import_from_another_game_form {
 public:
  bool create_form(WWindow* owner);
};
class adjust_map_size_form {
 public:
  bool create_form(WWindow* owner);
};
