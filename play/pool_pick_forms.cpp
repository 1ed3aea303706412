#include "play/pool_pick_forms.h"

#include "data/game_data.h"

std::uint8_t place_from_pool_answer = 0;

// Not built yet: the answer is No, and nothing is picked.
bool new_units_from_pool_form::create_form(WWindow*) {
  place_from_pool_answer = 0;
  return false;
}
bool get_units_from_pool_form::create_form(WWindow*) {
  placement_list.clear();
  return false;
}
