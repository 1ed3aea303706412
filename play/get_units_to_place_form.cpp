#include "play/get_units_to_place_form.h"

#include "data/game_data.h"

// Not built yet: nothing is composed.
bool get_units_to_place_form::create_form(WWindow*) {
  placement_list.clear();
  return false;
}
