#include "convert/convert_services.h"

bool convert_v1_game() { return false; }
bool convert_v1_board() { return false; }
bool convert_v1_symbol_set() { return false; }
