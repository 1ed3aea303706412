/*
 * Runs the player list dialog. refill loads the combo box and shows the selected player's picture,
 * and each change of selection redraws that picture. The edit and add buttons pass the player to
 * edit to a player_info_form through dialog_result. Adding a player, or deleting one successfully,
 * reloads the list afterwards.
 */
#include "players/select_player_form.h"

#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "players/log_on_form.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"

void select_player_form::connect_control_events(bool connect) {
  wire(connect, *playerbox, SelectEvent, &select_player_form::playerbox_select);
  wire(connect, *cb_1, ClickEvent, &select_player_form::cb_1_click);
  wire(connect, *add_player, ClickEvent, &select_player_form::add_player_click);
  wire(connect, *delete_player, ClickEvent, &select_player_form::delete_player_click);
  wire(connect, *cancel, ClickEvent, &select_player_form::cancel_click);
}

void select_player_form::form_created() {
  set_back_color(form_back_color);
  refill();
}

void select_player_form::refill() {
  fill_player_list(*playerbox);
  show_player_picture();
}

// Resets to the "no picture" state first, so every early return below leaves the label shown and
// the picture box hidden and empty.
void select_player_form::show_player_picture() {
  player_pic->hide();
  player_pic->clear_picture();
  no_pic_label->show();
  const int player = selected_player(*playerbox);
  if (player < 0) return;
  const WString name = record_text(player_array[static_cast<std::size_t>(player)].picture_file);
  if (name.empty()) return;
  bool found = false;
  const WFilePath file = find_player_picture(name, &found);
  WBitmap picture;
  // A missing file, a load result other than loaded, or an empty bitmap all keep the label in
  // place.
  if (!found || load_player_picture(file, picture) != WBitmap::Load::loaded || picture.empty()) return;
  const WBitmap shown = picture_scaled_to_fit(picture, player_pic->client_size().width, player_pic->client_size().height);
  if (shown.empty()) return;
  player_pic->set_picture(shown);
  no_pic_label->hide();
  player_pic->show();
}

bool select_player_form::playerbox_select(WWindow&, WObject&, WEventData&) {
  playerbox->close_drop_down();
  show_player_picture();
  return true;
}

bool select_player_form::cb_1_click(WWindow&, WObject&, WEventData&) {
  const int player = selected_player(*playerbox);
  if (player < 0) return true;
  dialog_result = player;
  player_info_form editor;
  editor.create_form(this);
  return true;
}

bool select_player_form::add_player_click(WWindow&, WObject&, WEventData&) {
  // count_players() is one past the last player's index, which tells the editor to make a new
  // player.
  dialog_result = count_players();
  player_info_form editor;
  editor.create_form(this);
  refill();
  return true;
}

bool select_player_form::delete_player_click(WWindow&, WObject&, WEventData&) {
  const int player = selected_player(*playerbox);
  if (player < 0) return true;
  // The scope qualifier reaches the free function, because inside the class the name delete_player
  // is the button member.
  if (::delete_player(player)) refill();
  return true;
}

bool select_player_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}
