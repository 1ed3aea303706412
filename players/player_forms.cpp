// The player list and the player editor.
//
// Not built yet: both forms open nothing.
#include "players/players_services.h"

bool select_player_form::create_form(WWindow*) { return false; }
bool player_info_form::create_form(WWindow*) { return false; }
