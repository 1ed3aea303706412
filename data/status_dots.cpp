/*
 * Defines the six status-dot rules, value-initialised so every field starts zero.
 */
#include "data/status_dots.h"

std::array<status_dot_struct, status_dot_count> status_dots = {};
