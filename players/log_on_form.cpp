/*
 * Runs the log-on dialog: lists the players and shows the selected one's picture. Every way out
 * goes through log_on_as, which sets current_player and player_logged_in. Logging in asks for a
 * password only when the player has one. Adding a player opens player_info_form and logs on as the
 * new player if one was made; the visitor and cancel buttons log on as the visitor and nobody
 * values.
 */
#include "players/log_on_form.h"

#include "data/current_files.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"

namespace {

bool has_password(int player) {
  // A password whose first character is zero counts as none, as does an index outside
  // player_array.
  return player >= 0 && static_cast<std::size_t>(player) < player_array.size() &&
         player_array[static_cast<std::size_t>(player)].password[0] != 0;
}

}  // namespace

void log_on_form::connect_control_events(bool connect) {
  wire(connect, *playerbox, SelectEvent, &log_on_form::playerbox_select);
  wire(connect, *log_in, ClickEvent, &log_on_form::log_in_click);
  wire(connect, *add_player, ClickEvent, &log_on_form::add_player_click);
  wire(connect, *visitor_b, ClickEvent, &log_on_form::visitor_b_click);
  wire(connect, *cancel, ClickEvent, &log_on_form::cancel_click);
}

void log_on_form::form_created() {
  set_back_color(form_back_color);
  label_1->set_text("Welcome to the game: " + game_file_path.shown_name() +
                    ".  Please log-in as either one of the existing players, or as a new player.");
  fill_player_list(*playerbox);
  show_player_picture();
}

void log_on_form::show_player_picture() {
  // For the No Players Defined row, selected_player passes -1.
  const WBitmap picture = player_picture_bitmap(selected_player(*playerbox), player_pic->client_size().width,
                                                player_pic->client_size().height);
  if (picture.empty()) player_pic->clear_picture();
  else player_pic->set_picture(picture);
}

void log_on_form::log_on_as(int player) {
  close_window();
  current_player = player;
  // player_logged_in is 1 for a player and for a visitor, and 0 only for nobody_logged_on.
  player_logged_in = player != nobody_logged_on ? 1 : 0;
}

bool log_on_form::playerbox_select(WWindow&, WObject&, WEventData&) {
  playerbox->close_drop_down();
  show_player_picture();
  return true;
}

bool log_on_form::log_in_click(WWindow&, WObject&, WEventData&) {
  const int player = selected_player(*playerbox);
  if (player < 0) return true;  // "No Players Defined": nobody to log on as
  int verified = 1;
  if (has_password(player)) {
    dialog_result = 1;
    // A result of -1 keeps the dialog open. A result of 0 logs on as nobody; any other result logs
    // on as the player.
    verified = verify_player_password(player);
    if (verified == -1) return true;  // cancelled: the user may pick again
  }
  log_on_as(verified == 0 ? nobody_logged_on : player);
  return true;
}

bool log_on_form::add_player_click(WWindow&, WObject&, WEventData&) {
  const int index = count_players();
  // The editor is handed the next free index, for example 3 when players 0 to 2 exist.
  dialog_result = index;
  player_info_form editor;
  editor.create_form(this);
  // A cancelled editor made no player: the index would name nobody, so the user chooses
  // again. The list shows whoever the editor did make (a first player made the GAMEMASTER
  // exists even when his editor was closed unsaved).
  if (dialog_result < 0 || index >= count_players()) {
    const int selected = playerbox->selected();
    fill_player_list(*playerbox);
    // The old row is kept only if it still exists after the refill; otherwise fill_player_list's
    // row 0 stays selected.
    if (selected >= 0 && selected < playerbox->count()) playerbox->select(selected);
    show_player_picture();
    return true;
  }
  log_on_as(index);
  return true;
}

bool log_on_form::visitor_b_click(WWindow&, WObject&, WEventData&) {
  log_on_as(visitor_logged_on);
  return true;
}

bool log_on_form::cancel_click(WWindow&, WObject&, WEventData&) {
  log_on_as(nobody_logged_on);
  return true;
}
