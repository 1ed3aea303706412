// The player list that the log-on dialog and the player list dialog both show.
#include "data/players.h"
#include "platform/wcombo.h"
#include "players/log_on_form.h"
#include "players/players_services.h"

int fill_player_list(WComboBox& list) {
  list.clear();
  const int players = count_players();
  for (int p = 0; p < players; ++p) list.add(player_name(p));
  // Without players the one row shows why the list is empty; it is never taken for a
  // player (selected_player).
  if (players == 0) list.add("No Players Defined");
  list.select(0);
  return players;
}

int selected_player(const WComboBox& list) {
  const int row = list.selected();
  return row >= 0 && row < count_players() ? row : -1;
}
