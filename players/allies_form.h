#pragma once
// The alliances form (Advanced > "Set Player Alliances"): pick a player, then move other
// players between the list of his allies and the list of the rest with a double click.
// Every change is made to the alliance matrix at once and on both sides, so the matrix
// stays symmetric; there is nothing to cancel.

#include <cstdint>
#include <vector>

#include "players/allies_form_base.h"

// The player the form showed last; it opens on him again. 0 as the program starts.
extern std::int32_t allies_selected_player;

class allies_form : public __allies_form_Base {
 public:
  bool player_list_select(WWindow& form, WObject& source, WEventData& event);
  bool allies_list_double_click(WWindow& form, WObject& source, WEventData& event);
  bool avail_list_double_click(WWindow& form, WObject& source, WEventData& event);
  bool allies_list_select(WWindow& form, WObject& source, WEventData& event);
  bool avail_list_select(WWindow& form, WObject& source, WEventData& event);
  bool cb_4_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // Both lists made again for allies_selected_player.
  void fill_lists();
  // Allies (true) or parts (false) the selected player and the one at the list's row.
  void change_alliance(WListBox& list, const std::vector<int>& players, bool allied);
  void show_second_picture(WListBox& list, const std::vector<int>& players);

  // The player at each row of allies_list and of avail_list.
  std::vector<int> allies_list_players;
  std::vector<int> avail_list_players;
};
