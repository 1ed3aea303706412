/*
 * Turns a player number into a name. The visitor gets "Visitor"; a player listed before the first
 * empty name gets the stored name; any other number gets "Unknown".
 */
#include "players/players_services.h"

#include <cstring>

#include "data/game_data.h"

WString player_name(int index) {
  if (index == visitor_player) return "Visitor";
  if (index < 0) return "Unknown";
  for (std::size_t i = 0; i < player_array.size(); ++i) {
    const player_struct& p = player_array[i];
    if (p.name[0] == 0) break;  // the end of the players
    if (static_cast<int>(i) == index) return WString(p.name, strnlen(p.name, sizeof p.name));
  }
  return "Unknown";
}
