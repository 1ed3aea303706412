// Logging on to a game with players.
//
// Not built yet: whoever opens a game plays it as the visitor.
#include "players/players_services.h"

bool log_on_form::create_form(WWindow*) {
  // Until players can log on, everyone plays as the visitor.
  current_player = -1;
  player_logged_in = 1;
  return true;
}
