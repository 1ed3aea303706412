#pragma once
// The ink of the card windows' lists: navy names, on the system's tool-tip background.

#include "platform/wcolor.h"

inline constexpr WColor card_list_ink{0, 0, 128};
