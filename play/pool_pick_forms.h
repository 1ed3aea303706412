#pragma once
#include <cstdint>

#include "platform/wwindow.h"

// Yes when the pieces to be placed come from a force pool: the answer of
// new_units_from_pool_form, 0 each time it opens.
extern std::uint8_t place_from_pool_answer;

// Asks whether placed pieces come from a force pool or are created from scratch.
class new_units_from_pool_form {
 public:
  bool create_form(WWindow* owner);
};
// Picks pieces out of the force pools into placement_list; empty when cancelled.
class get_units_from_pool_form {
 public:
  bool create_form(WWindow* owner);
};
