#include "convert/convert_services.h"

bool convert_v1_game() { return false; }
bool convert_v1_board() { return false; }
bool convert_v1_symbol_set() { return false; }

bool import_form::create_form(WWindow*) { return false; }
bool import_from_another_game_form::create_form(WWindow*) { return false; }
bool adjust_map_size_form::create_form(WWindow*) { return false; }
