#include "data/line_of_sight.h"

line_of_sight_data line_of_sight_state;
