#pragma once
// The log-on dialog: who is at the keyboard. The user logs on as one of the players (with
// his password, when he has one), as a new player made in the player editor, or as the
// visitor, or cancels. The outcome is the pair current_player and player_logged_in:
//   a player (index, 1), the visitor (-1, 1), nobody (-2, 0) after Cancel or after the
//   third wrong password.
// Closing the window any other way leaves both as they were. A new player whose editor
// was cancelled is no player, so the dialog stays open and nobody is logged on as him.

#include "players/log_on_form_base.h"

class WComboBox;
class WPictureBox;

class log_on_form : public __log_on_form_Base {
 public:
  bool playerbox_select(WWindow& form, WObject& source, WEventData& event);
  bool log_in_click(WWindow& form, WObject& source, WEventData& event);
  bool add_player_click(WWindow& form, WObject& source, WEventData& event);
  bool visitor_b_click(WWindow& form, WObject& source, WEventData& event);
  bool cancel_click(WWindow& form, WObject& source, WEventData& event);

 protected:
  void connect_control_events(bool connect) override;
  void form_created() override;

 private:
  void show_player_picture();
  void log_on_as(int player);
};

// ---- shared by the log-on dialog and the player list ------------------------------------

// Fills a player list: one row per player in index order, the row being the player's
// index, the first player selected; without players the one row "No Players Defined" and
// no selection. The number of players.
int fill_player_list(WComboBox& list);
// The player the list has selected; -1 when none (also for "No Players Defined").
int selected_player(const WComboBox& list);
