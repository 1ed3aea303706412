#pragma once
#include "platform/wwindow.h"

// Composes a group of new pieces into placement_list. In: placement_location,
// placing_into_pool and dialog_result (the class to preselect, -1 last_class); out:
// placement_list, empty when nothing is to be placed.
class get_units_to_place_form {
 public:
  bool create_form(WWindow* owner);
};
