// The player list and logging on to a game with players.
//
// Not built yet: whoever opens a game plays it as the visitor, and the player list opens
// nothing.
#include "players/players_services.h"

bool log_on_form::create_form(WWindow*) {
  // Until players can log on, everyone plays as the visitor.
  current_player = -1;
  player_logged_in = 1;
  return true;
}
bool select_player_form::create_form(WWindow*) { return false; }
