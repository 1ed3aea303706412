#pragma once
// The colours the class and piece editors share: navy captions and values, and the
// system's tool-tip background behind the name and the lists.

#include "platform/wcolor.h"

inline constexpr WColor editor_ink(0, 0, 128);
inline constexpr WColor editor_field_back(255, 255, 225);
