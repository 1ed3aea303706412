#include "data/players.h"

player_data player_state;
