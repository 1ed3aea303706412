// Players as the forms work on them: adding and deleting a player, and a player's picture.
#include <algorithm>
#include <cstring>

#include "board/stack_def_form_rules.h"
#include "board/stack_defs.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "platform/files.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "ui/dialog_values.h"
#include "ui/message_boxes.h"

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

bool delete_player(int d) {
  if (d < 0 || d >= count_players()) return false;
  if (d == current_player) {
    show_info_box("Can Not Delete Logged In Player",
                  "Operation Cancelled.  You are logged-in as the player to be deleted.  \n\rPlease log-in as another "
                  "player.");
    return false;
  }
  for (const class_struct& c : class_array) {
    if (c.symbol == class_end) break;
    if (c.symbol < class_end && c.owner == d) {
      show_info_box("Piece Class Condition Found",
                    "This operation is being cancelled because one or  \n\rmore piece classes were found assigned to "
                    "this player.   \n\rPlease edit the class defintions and try again.  \n\r( " +
                        record_text(c.name) + " )");
      return false;
    }
  }
  for (const stack_def_struct& s : stack_def_array) {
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
  dialog_result = 1;
  if (verify_player_password(d) != 1) return false;

  // Every number that names a player follows the players down, so that nobody takes over
  // another player's pieces, pools, alliances or log-on.
  remove_player_from_alliances(d);
  remove_player_record(d);
  start_history();
  game_changed = 1;
  return true;
}

// ---- pictures --------------------------------------------------------------------------

WFilePath find_player_picture(const WString& picture_name, bool* found) {
  // Only the file's own name: a name from a game file never leads out of the folders.
  const WString base(picture_file_name(picture_name.str()));
  std::vector<WFilePath> tries;
  if (!default_paths.player_pictures_folder.empty()) tries.push_back(default_paths.player_pictures_folder);
  WFilePath game_folder;
  game_folder.set_folder(game_file_path.directory());
  tries.push_back(game_folder);
  WFilePath path;
  for (WFilePath folder : tries) {
    folder.set_name(base);
    folder.set_extension(".BMP");
    path = wfile::resolve_existing(folder);
    if (wfile::exists(path)) {
      if (found) *found = true;
      return path;
    }
  }
  if (found) *found = false;
  return path;
}

WBitmap::Load load_player_picture(const WFilePath& file, WBitmap& picture) {
  if (!wfile::exists(file)) {
    picture.clear();
    return WBitmap::Load::unreadable;
  }
  return picture.load_bounded(file, largest_player_picture);
}

WBitmap picture_scaled_to_fit(const WBitmap& picture, int width, int height) {
  WBitmap out;
  if (picture.empty() || width <= 0 || height <= 0) return out;
  const double factor = std::min(static_cast<double>(width) / picture.width(),
                                 static_cast<double>(height) / picture.height());
  const int w = static_cast<int>(picture.width() * factor), h = static_cast<int>(picture.height() * factor);
  if (!out.create(w, h)) return out;
  WCanvas canvas;
  canvas.bind(out);
  canvas.stretch({0, 0, w, h}, picture, {0, 0, picture.width(), picture.height()});
  canvas.unbind();
  return out;
}

WBitmap default_player_picture() {
  // A figure's head and shoulders on a pale ground.
  constexpr int side = 64;
  WBitmap picture;
  if (!picture.create(side, side)) return picture;
  WCanvas c;
  c.bind(picture);
  c.fill_rect({0, 0, side, side}, WColor(206, 218, 232));
  c.set_pen(WPen(WColor(60, 72, 96)));
  c.set_brush(WBrush(WColor(112, 128, 160)));
  c.ellipse({10, 38, 44, 40});
  c.ellipse({21, 10, 22, 24});
  c.unbind();
  return picture;
}

WBitmap player_picture_bitmap(int index, int width, int height) {
  if (index < 0 || index >= count_players()) return WBitmap();
  const player_struct& p = player_array[static_cast<std::size_t>(index)];
  WBitmap picture;
  if (p.picture_file[0] != 0) {
    bool found = false;
    const WFilePath file = find_player_picture(record_text(p.picture_file), &found);
    if (found) load_player_picture(file, picture);
  }
  if (picture.empty()) picture = default_player_picture();
  return picture_scaled_to_fit(picture, width, height);
}
