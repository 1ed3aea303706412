// Player passwords as the game file keeps them.
//
// Not built yet: passwords are kept as they are.
#include "players/players_services.h"

void scramble_player_password(int, int) {}
void unscramble_player_password(int, int) {}
