/*
 * These create_form definitions show no dialog; each returns false.
 */
#include "convert/convert_services.h"

bool import_form::create_form(WWindow*) { return false; }
bool import_from_another_game_form::create_form(WWindow*) { return false; }
bool adjust_map_size_form::create_form(WWindow*) { return false; }
