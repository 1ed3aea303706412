#include "app/map_commands.h"

#include "app/app_state.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "files/file_pickers.h"
#include "history/history_services.h"
#include "files/open_game.h"
#include "files/saved_game_commands.h"
#include "data/preferences.h"
#include "ui/message_boxes.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"

namespace {

constexpr int logged_in_form_place = 100;  // where the board-link and conversion forms open during a load

void show_normal_cursors(main_form& form) {
  set_cursor(form, WCursor::arrow());
  map_cursor = hand_cursor;
  frame_cursor = WCursor::arrow();
}

// Runs the log-on until someone, the visitor included, is logged on; false when the user
// gave up.
bool log_on(main_form& form, bool had_game) {
  for (;;) {
    player_logged_in = 0;
    show_prompt(form, prompt_log_in);
    log_on_form logon;
    logon.create_form(&form);
    if (player_logged_in) return true;
    if (!had_game) return false;
    const int again = WMessageBox::show(
        &form,
        "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In to the new game it "
        "will be cleared from memory. \n\rWould you like to try and log-in again?",
        "Log-In Cancellation Warning", WMessageBox::YesNo | WMessageBox::Exclamation);
    if (again == WMessageBox::IdYes) continue;
    free_symbol_data();
    free_board_data();
    free_game_data();
    clear_board_view();
    can_save = 0;
    show_prompt(form, prompt_no_game);
    return false;
  }
}

}  // namespace

void load_game_and_log_in(main_form& form) {
  const bool had_game = !hex_array.empty();
  dialog_left = dialog_top = logged_in_form_place;
  set_cursor(form, WCursor::wait());
  map_cursor = frame_cursor = WCursor::wait();
  if (!open_game()) {
    dialog_left = dialog_top = 0;
    show_normal_cursors(form);
    return;
  }
  form.splash_screen->hide();
  map_drawing_enabled = 0;
  clear_board_view();
  current_player = -1;
  bool logged_in = true;
  if (!player_array.empty() && player_array[0].name[0] != 0) logged_in = log_on(form, had_game);
  dialog_left = dialog_top = 0;
  if (!logged_in) {
    can_save = 0;
    show_game_view(form);
    show_normal_cursors(form);
    return;
  }
  enable_game_menus(form);
  zoom_level = 0;
  view_origin_hex = 0;
  if (current_player >= 0 && current_player < static_cast<int>(player_array.size())) {
    const player_struct& player = player_array[static_cast<std::size_t>(current_player)];
    if (player.last_view_hex >= 0 && player.last_view_hex < hex_count) view_origin_hex = player.last_view_hex;
    if (player.zoom_level < 3) zoom_level = player.zoom_level;
    if (player.replay_delay <= 20) replay_delay = player.replay_delay;  // 20 is a delay like the others
  }
  can_save = 1;
  show_game_view(form);
  board_picker_start = WFilePath(game_file_path.directory());
  wfile::set_current_folder(board_picker_start);
  park_focus(form);
}

void on_map_click(main_form&, WEventData&) {}
void on_map_right_click(main_form&, WEventData&) {}
void on_map_mouse_move(main_form&, WEventData&) {}
void ok_command(main_form&) {}
void undo_command(main_form&) {}

void run_startup_load(main_form& form) {
  if (!auto_load_last_game) return;
  const WFilePath newest = find_newest_saved_game();
  if (newest.empty() || !wfile::exists(newest)) return;
  form.disable();
  show_info_box("Ready To Auto-Load Most Current Game Found:",
                "The game file:  " + newest.name() +
                    "   is the most recent found.  \n\rIt will automatically be loaded now.  \n\r\n\rTo toggle this "
                    "auto-load feature, go to 'Main Menu | Preferences'.  ");
  form.enable();
  game_to_open = -3;
  game_file_path = newest;
  load_game_and_log_in(form);
  game_to_open = -1;
}

void arm_autosave(main_form& form) {
  if (autosave_minutes != 0) form.autosave_timer->start(autosave_minutes * 60'000, 2);
}

void run_autosave(main_form& form) {
  // A game still being opened is not a game to keep: the tick waits for the next one.
  if (can_save && !game_load_in_progress) {
    const WFilePath kept = game_file_path;
    game_file_path.set_name(kept.name() + "-AUTOSAVE");
    write_game_file();
    game_file_path = kept;
  } else if (!can_save) {
    return;
  }
  arm_autosave(form);
}
