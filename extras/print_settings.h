#pragma once
// The printing code's own settings, kept between runs in the preferences file.

#include <cstdint>

// Resolution in dots per inch, width (X) and height (Y) aspect adjustments (1 to 50),
// and two further values that only the board printing reads.
extern std::int32_t print_settings[5];
