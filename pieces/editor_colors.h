#pragma once
// The ink the class and piece editors share for their captions and values: navy, on the
// system's tool-tip background (platform/wcolor.h).

#include "platform/wcolor.h"

inline constexpr WColor editor_ink(0, 0, 128);
