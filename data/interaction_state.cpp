/*
 * Keeps the one pointer the main window lends, reading as normal until one is linked.
 */
#include "data/interaction_state.h"

namespace {

interaction_state_code* linked = nullptr;

}  // namespace

void link_interaction_state(interaction_state_code* state) { linked = state; }

interaction_state_code* linked_interaction_state() { return linked; }

interaction_state_code interaction_state_now() { return linked ? *linked : normal; }
