// The player editor.
//
// Not built yet: the form opens nothing.
#include "players/players_services.h"

bool player_info_form::create_form(WWindow*) { return false; }
