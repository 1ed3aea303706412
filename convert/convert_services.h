#pragma once
// Conversion of version-1 files, imports and board resizing, as the rest of the program
// uses them.
//
// Not built yet: every conversion of a version-1 file reports failure.

#include "convert/adjust_map_size_form.h"
#include "convert/import_form.h"
#include "convert/import_from_another_game_form.h"

bool convert_v1_game();
bool convert_v1_board();
bool convert_v1_symbol_set();
