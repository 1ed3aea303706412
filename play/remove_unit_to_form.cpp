#include "play/remove_unit_to_form.h"

#include "play/play_state.h"

// Not built yet: every removal is cancelled.
bool remove_unit_to_form::create_form(WWindow*) {
  remove_choice = 3;
  return false;
}
