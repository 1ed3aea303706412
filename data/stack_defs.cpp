/*
 * Defines the game's stack-definition table, which starts with no entries.
 */
#include "data/stack_defs.h"

std::vector<stack_def_struct> stack_def_array;
