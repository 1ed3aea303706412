// Players as the forms work on them: adding and deleting a player.
#include <algorithm>
#include <cstring>

#include "board/stack_def_form_rules.h"
#include "board/stack_defs.h"
#include "data/game_data.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

// Returns the new player's index, or -1 after telling the user the record could not be added; the
// alliance matrix is grown with the new index n.
int add_player_record() {
  const int n = append_player_record();
  if (n < 0) {
    WMessageBox::show(nullptr, "Can not create player array.  Action Aborted.", "Memory Allacation Error!",
                      WMessageBox::OK | WMessageBox::Stop);
    return -1;
  }
  grow_alliance_matrix(n);
  return n;
}

// Refuses in this order: an index out of range, the logged-in player, any piece class or stack
// symbol he owns, a declined confirmation, a failed password check; nothing is changed until all
// of them pass.
bool delete_player(int d) {
  if (d < 0 || d >= count_players()) return false;
  if (d == current_player) {
    show_info_box("Can Not Delete Logged In Player",
                  "Operation Cancelled.  You are logged-in as the player to be deleted.  \n\rPlease log-in as another "
                  "player.");
    return false;
  }
  for (const class_struct& c : class_array) {
    // The class array ends at its end record, and entries past it are not read.
    if (is_end_record(c)) break;
    if (c.symbol < class_end && c.owner == d) {
      show_info_box("Piece Class Condition Found",
                    "This operation is being cancelled because one or  \n\rmore piece classes were found assigned to "
                    "this player.   \n\rPlease edit the class defintions and try again.  \n\r( " +
                        record_text(c.name) + " )");
      return false;
    }
  }
  for (const stack_def_struct& s : stack_def_array) {
    // Stack definitions end at the stack_def_end symbol.
    if (s.stack_symbol == stack_def_end) break;
    if (s.owner == d) {
      show_info_box("Stack Symbol Condition Found",
                    "This operation is being cancelled because one or  \n\rmore stack symbols were found assigned to "
                    "this player.   \n\rPlease edit the stack defintions and try again.  \n\r( " +
                        stack_symbol_name(s.stack_symbol) + " )");
      return false;
    }
  }
  if (WMessageBox::show(nullptr,
                        "Are you sure you want to remove this player?  \n\r(Note: Removing a player will automatically "
                        "clear \n\r the turn replay.  Additionally, removing a player \n\rin a game with playing cards "
                        "will likely \n\rcause the game to become unstable.)  \n\rThis Delete Action can not be UNDONE.",
                        "Confirm Player Deletion", WMessageBox::OKCancel | WMessageBox::Question) != WMessageBox::IdOK)
    return false;
  // Mode 1 makes the check ask for the player's password, shown as stars.
  dialog_result = 1;
  if (verify_player_password(d) != 1) return false;

  // Every number that names a player follows the players down, so that nobody takes over
  // another player's pieces, pools, alliances or log-on.
  remove_player_from_alliances(d);
  remove_player_record(d);
  // start_history follows the removal, matching the confirmation's warning that the turn replay is
  // cleared.
  start_history();
  game_changed = 1;
  return true;
}
