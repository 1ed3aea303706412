#pragma once
// What a click on the map does now: the main window's interaction state. Its codes are
// named in data/interaction_state.h, which the rooms below the main window share.

#include "data/interaction_state.h"

extern interaction_state_code interaction_state;
