#include "convert/adjust_map_size_form.h"

#include "board/board_render.h"
#include "board/board_state.h"
#include "board/view_scroll.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "files/board_file.h"
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

// The path with "(BACKUP)" after its name.
WFilePath backup_of(const WFilePath& path) {
  WFilePath backup = path;
  backup.set_name(path.name() + "(BACKUP)");
  return backup;
}

// Runs a writer on the file's backup path and puts the path back.
bool write_backup(WFilePath& path, int (*writer)()) {
  const WFilePath own = path;
  path = backup_of(own);
  const bool written = writer() == 1;
  path = own;
  return written;
}

int amount(const WOptionButton* add, const WOptionButton* trim, const WUpDown* updown) {
  const int position = updown->position();
  if (add->checked()) return position;
  if (trim->checked()) return -position;
  return 0;
}

}  // namespace

bool write_resize_backups() {
  if (!write_backup(map_file_path, write_board_file)) return false;
  // The game's copy is written with the board path back to normal: it names the board
  // itself, not its backup.
  if (!game_file_path.empty() && wfile::exists(game_file_path)) {
    const std::uint8_t changed = game_changed;  // a backup is no save of the game
    const bool written = write_backup(game_file_path, [] { return write_game_file(game_write::copy); });
    game_changed = changed;
    if (!written) return false;
  }
  return true;
}

void adjust_map_size_form::connect_control_events(bool c) {
  wire(c, *ok_button, ClickEvent, &adjust_map_size_form::ok_click);
  wire(c, *cb_2, ClickEvent, &adjust_map_size_form::cancel_click);
}

void adjust_map_size_form::form_created() {
  set_back_color(form_face_color());
  const int answer = WMessageBox::show(
      this,
      "If other game sets (besides this one) use the map/board you are about to adjust,  \n\ron map/board pieces in "
      "those games will be shifted erratically, and  \n\rthe games may even crash. \n\r\n\rDo you want to continue?",
      "Utility Warning", WMessageBox::OKCancel | WMessageBox::Exclamation);
  if (answer != WMessageBox::IdOK) {
    close_window();
    return;
  }
  current_size->set_text(WString::format("Current Playing Area Measurements (W x H): %d  x  %d", map_columns, map_rows));
}

bool adjust_map_size_form::ok_click(WWindow&, WObject&, WEventData&) {
  apply_map_size_change();
  return true;
}

bool adjust_map_size_form::cancel_click(WWindow&, WObject&, WEventData&) {
  close_window();
  return true;
}

board_edges adjust_map_size_form::edges() const {
  return {amount(optb_1, optb_2, updown_1), amount(optb_3, optb_4, updown_2), amount(optb_5, optb_6, updown_3),
          amount(optb_7, optb_8, updown_4)};
}

void adjust_map_size_form::apply_map_size_change() {
  const board_edges change = edges();
  const board_size_check check = check_board_size(change, map_columns, map_rows);
  if (check != board_size_check::fits) {
    WMessageBox::show(this, board_size_error_text(check), "Size Error", WMessageBox::OK | WMessageBox::Stop);
    return;
  }
  // Without both copies the board is not touched: a resize cannot be taken back.
  if (!write_resize_backups()) return;
  resize_board(change);
  close_window();
  write_board_file();
  start_history();
  if (!game_file_path.empty()) write_game_file();
  sync_scroll_positions();  // the view's top-left cell has a new index on a board of another width
  draw_board_view();
}
