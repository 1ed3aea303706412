/*
 * Defines the one shared facing set table, empty until filled.
 */
#include "data/facing_sets.h"

std::vector<facing_set_struct> facing_set_array;
