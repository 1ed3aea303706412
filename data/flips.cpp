#include "data/flips.h"

std::vector<flip_def_struct> flip_def_array;
