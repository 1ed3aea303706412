// A player's picture: where its file is looked for, how it is read within its bound, and
// how it is fitted into a box, with the built-in picture of a player who has chosen none.
#include "files/player_pictures.h"

#include <algorithm>
#include <vector>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wcanvas.h"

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
