#include "files/settings_files.h"

#include "files/file_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/preferences.h"
#include "data/settings_lists.h"
#include "files/file_hooks.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

constexpr const char* recent_games_name = "LASTGAME.LST";
constexpr const char* default_folders_name = "VXO_DIRS.LST";
constexpr const char* preferences_name = "VXO_DFLT.LST";

constexpr int recent_game_count = 5;

// The settings files are tiny; a file far larger than any we write is damaged, and
// only its head is looked at rather than all of it being loaded.
constexpr std::size_t largest_list_file = 64 * 1024;


// A settings file in the settings folder (the program folder unless VEXILLO_HOME names
// another). An existing file whose name differs only in case is used; otherwise the name
// is created as spelled here.
WFilePath settings_file(const char* name) {
  return wfile::resolve_existing(wfile::settings_folder().joined(name));
}

// The same, to be written: a settings folder that VEXILLO_HOME names but that is not there
// yet is made first (with its parents), as a user who names a new folder expects.
WFilePath settings_file_to_write(const char* name) {
  wfile::make_folder(wfile::settings_folder());  // a folder that cannot be made fails the save
  return settings_file(name);
}

// Anything at all at the path, whether or not it can be read: a file that is there
// but cannot be opened is reported, a missing one is not.
bool on_disk(const WFilePath& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path.native(), ec);
}

void report_file_error(const WFilePath& path) {
  WMessageBox::show(foreground_window(), "Could not open the file: " + path.shown(), "File Error",
                    WMessageBox::OK | WMessageBox::Information);
}

// Two paths name the same file when they are equal with "." and ".." resolved and
// letters in any case, as on the system the recent games were first written on.
WString comparable(const WFilePath& path) {
  const std::string text = path.text().str();
  const bool absolute = !text.empty() && text[0] == '/';
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    std::string part = text.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return WString(out);
}

bool same_file(const WFilePath& a, const WFilePath& b) {
  return !a.empty() && !b.empty() && wfile::same_text_any_case(comparable(a), comparable(b));
}

WFilePath as_folder(const WString& text) {
  WFilePath folder;
  if (!text.empty()) folder.set_folder(text);
  return folder;
}

// The program folder without its last component, ending in a separator; empty for a
// program in the root folder.
WString parent_folder(const WString& program_folder) {
  const std::string& text = program_folder.str();
  if (text.size() < 2) return WString();
  const std::size_t slash = text.rfind('/', text.size() - 2);
  return slash == std::string::npos ? WString() : WString(text.substr(0, slash + 1));
}

// A folder passes when it can be made the current folder. A stored name that differs
// in case from the folder on disk is taken as that folder.
bool enter_folder(WFilePath& folder) {
  if (folder.empty()) return false;
  folder = wfile::resolve_existing(folder);
  return wfile::set_current_folder(folder);
}

}  // namespace

void read_recent_games() {
  const WFilePath path = settings_file(recent_games_name);
  if (!on_disk(path)) return;
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) {
    report_file_error(path);
    return;
  }

  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  int kept = 0;
  for (const std::string& entry : decode_recent_games(*data)) {
    if (kept == recent_game_count) break;
    // A game deleted since takes no slot; the next entry goes where it would have been.
    const WFilePath game = wfile::resolve_existing(WFilePath::from_stored(WString(entry)));
    if (wfile::exists(game)) recent_game_paths[kept++] = game;
  }
}

void update_recent_games() {
  // Callers run this after a game was opened or saved; without a game there is
  // nothing to add, and writing would empty the list.
  if (game_file_path.empty()) return;

  int found = recent_game_count - 1;
  for (int i = 0; i < recent_game_count; ++i)
    if (same_file(recent_game_paths[i], game_file_path)) {
      found = i;
      break;
    }
  for (int i = found - 1; i >= 0; --i) recent_game_paths[i + 1] = recent_game_paths[i];
  recent_game_paths[0] = game_file_path;

  std::vector<std::string> entries;
  for (const WFilePath& slot : recent_game_paths) {
    if (slot.empty()) break;
    entries.push_back(slot.text().str());
  }
  const std::string bytes = recent_games_bytes(entries);
  const WFilePath path = settings_file_to_write(recent_games_name);
  // Opening the game at the head of the list again changes nothing on disk: no write.
  if (read_file_head(path, largest_list_file) == bytes) return;
  if (!save_file_safely(path, bytes)) report_file_error(path);
}

void read_default_folders() {
  default_paths.program_folder = wfile::program_folder();
  const WString parent = parent_folder(default_paths.program_folder.text());

  WFilePath* const folders[] = {&default_paths.pictures_folder, &default_paths.sounds_folder,
                                &default_paths.saved_games_folder, &default_paths.player_pictures_folder,
                                &default_paths.video_clips_folder};
  const char* const fall_backs[] = {"Pictures\\", "Sounds\\", "Game Sets\\", "Player Pics\\", "Video Clips\\"};
  const WFilePath first_defaults[] = {as_folder(parent + fall_backs[0]), as_folder(parent + fall_backs[1]),
                                      WFilePath(), WFilePath(), WFilePath()};
  constexpr int count = default_folder_count;
  for (int i = 0; i < count; ++i) *folders[i] = first_defaults[i];

  const WFilePath path = settings_file(default_folders_name);
  if (!on_disk(path)) return;  // the first defaults stand, untested
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) {
    show_info_box("Could not open 'VXO_DIRS.LST' (list of default directories) in:",
                  wfile::settings_folder().shown());
    return;
  }

  // A folder the file does not give (or gives too long) keeps its first default.
  const auto listed = decode_default_folders(*data);
  for (int i = 0; i < count; ++i)
    if (listed[i]) *folders[i] = as_folder(path_text(native_stored_path(WString(*listed[i]))));

  for (int i = 0; i < count; ++i) {
    WFilePath& folder = *folders[i];
    if (enter_folder(folder)) continue;
    folder = as_folder(parent + fall_backs[i]);
    if (!enter_folder(folder)) folder = WFilePath();
  }
}

void write_default_folders() {
  const WFilePath folders[] = {default_paths.pictures_folder, default_paths.sounds_folder,
                               default_paths.saved_games_folder, default_paths.player_pictures_folder,
                               default_paths.video_clips_folder};
  std::array<std::string, default_folder_count> texts;
  for (int i = 0; i < default_folder_count; ++i) texts[i] = folders[i].text().str();
  const std::string bytes = default_folders_bytes(texts);
  const WFilePath path = settings_file_to_write(default_folders_name);
  if (!save_file_safely(path, bytes)) {
    report_file_error(path);
    return;
  }
  WMessageBox::show(foreground_window(),
                    "The new default values were saved successfully to the file:  \n\r" + path.shown(),
                    "Action Complete", WMessageBox::OK | WMessageBox::Information);
}

void read_preferences() {
  resizable_forms = 0;
  const std::optional<std::string> data = read_file_head(settings_file(preferences_name), preferences_size);
  const WSize screen = screen_size();
  if (!data) {
    apply_missing_preferences_file(screen);
    write_preferences();
    return;
  }

  // A file shorter than its first thirteen bytes: what it lacks takes the value a
  // missing file gives.
  const preferences_read file = decode_preferences(*data);
  const preference_values& v = file.values;
  using group = preference_group;
  if (file.held < preference_head_groups)
    apply_missing_preferences_file(screen, {&print_settings[0], &print_settings[1], &print_settings[2],
                                            &print_settings[3], &print_settings[4], &ask_place_from_pools,
                                            &ask_remove_to_pool, &auto_place_from_pool, &auto_remove_to_pool,
                                            &sort_classes_alphabetically, &roll_dice_automatically,
                                            &right_button_mode});
  for (int i = 0; i < 5; ++i)
    if (file.holds(static_cast<group>(static_cast<int>(group::resolution) + i))) print_settings[i] = v.print_settings[i];
  std::uint8_t* const pool_flags[] = {&ask_place_from_pools, &ask_remove_to_pool, &auto_place_from_pool,
                                      &auto_remove_to_pool};
  for (int i = 0; i < 4; ++i)
    if (file.holds(static_cast<group>(static_cast<int>(group::ask_place_from_pools) + i))) *pool_flags[i] = v.pool_flags[i];
  if (file.holds(group::sort_classes)) sort_classes_alphabetically = v.sort_classes_alphabetically;
  if (file.holds(group::roll_dice)) roll_dice_automatically = v.roll_dice_automatically;
  if (file.holds(group::right_button_mode)) right_button_mode = v.right_button_mode;

  // From here on the file may end before each group; the groups it does not hold keep
  // their values, except the colour, the new-game help and the window, which take
  // their defaults. A colour or rectangle cut short counts as missing.
  if (!file.holds(group::form_back_color)) {
    apply_missing_preferences_file(screen, {&form_back_color, &show_new_game_help, &window_left, &window_top,
                                            &window_width, &window_height});
    return;
  }
  form_back_color = v.form_back_color;

  if (!file.holds(group::show_new_game_help)) {
    apply_missing_preferences_file(screen, {&show_new_game_help, &window_left, &window_top, &window_width,
                                            &window_height});
    return;
  }
  show_new_game_help = v.show_new_game_help;

  if (!file.holds(group::window)) {
    apply_missing_preferences_file(screen, {&window_left, &window_top, &window_width, &window_height});
    return;
  }
  window_left = v.window[0];
  window_top = v.window[1];
  window_width = v.window[2];
  window_height = v.window[3];
  clamp_window_rect(screen);

  if (file.holds(group::default_comment_to_text)) default_comment_to_text = v.default_comment_to_text;
  if (file.holds(group::autosave_minutes)) autosave_minutes = v.autosave_minutes;
  if (file.holds(group::resizable_forms)) resizable_forms = v.resizable_forms;
  if (file.holds(group::info_box_sizes)) {
    info_box_sizes[0] = v.info_box_sizes[0];
    info_box_sizes[1] = v.info_box_sizes[1];
  }
  if (file.holds(group::auto_load_last_game)) auto_load_last_game = v.auto_load_last_game;
}

void write_preferences() {
  // The hex information box's current height and width are kept, as the split bars last
  // left them; without a main window the sizes are written as held.
  if (const std::optional<WSize> box = info_box_size ? info_box_size() : std::nullopt) {
    info_box_sizes[0] = box->height;
    info_box_sizes[1] = box->width;
  }
  // A colour never read from a file is written as the one a missing file gives.
  const WColor held = form_back_color;
  if (!held.valid) apply_missing_preferences_file(screen_size(), {&form_back_color});
  preference_values v;
  v.form_back_color = form_back_color;
  form_back_color = held;

  for (int i = 0; i < 5; ++i) v.print_settings[i] = print_settings[i];
  v.pool_flags[0] = ask_place_from_pools;
  v.pool_flags[1] = ask_remove_to_pool;
  v.pool_flags[2] = auto_place_from_pool;
  v.pool_flags[3] = auto_remove_to_pool;
  v.sort_classes_alphabetically = sort_classes_alphabetically;
  v.roll_dice_automatically = roll_dice_automatically;
  v.right_button_mode = right_button_mode;
  v.show_new_game_help = show_new_game_help;
  v.window[0] = window_left;
  v.window[1] = window_top;
  v.window[2] = window_width;
  v.window[3] = window_height;
  v.default_comment_to_text = default_comment_to_text;
  v.autosave_minutes = autosave_minutes;
  v.resizable_forms = resizable_forms;
  v.info_box_sizes[0] = info_box_sizes[0];
  v.info_box_sizes[1] = info_box_sizes[1];
  v.auto_load_last_game = auto_load_last_game;
  const std::string bytes = preferences_bytes(v);

  // The preferences are written at exit too: a failure told is a failure the user can
  // mend before his settings are lost without a word.
  const WFilePath path = settings_file_to_write(preferences_name);
  if (!save_file_safely(path, bytes)) report_file_error(path);
}
