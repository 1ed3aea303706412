#pragma once
// The player list (Edit > Players while the game has players): each player with his
// picture; it opens the player editor for the selected player or a new one, and deletes
// the selected player (delete_player, with its refusals and questions).

#include "players/select_player_form_base.h"

class select_player_form : public __select_player_form_Base {
 public:
  bool playerbox_select(WWindow& form, WObject& source, WEventData& event);
  bool cb_1_click(WWindow& form, WObject& source, WEventData& event);
  bool add_player_click(WWindow& form, WObject& source, WEventData& event);
  bool delete_player_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  // The selected player's picture file when it is there; otherwise "No  Picture  Selected".
  void show_player_picture();
  void refill();
};
