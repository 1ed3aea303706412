#pragma once
#include "platform/wwindow.h"

// How to take the piece in selection_arg off the board: leaves remove_choice (0 delete,
// 1 into remove_target_pool, 3 cancel).
class remove_unit_to_form {
 public:
  bool create_form(WWindow* owner);
};
