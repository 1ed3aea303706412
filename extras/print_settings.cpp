/*
 * Start values: 300 dots per inch, and both aspects at 10 tenths, which means no stretch.
 */
#include "extras/print_settings.h"

std::int32_t print_settings[5] = {300, 10, 10, 7, 2};
