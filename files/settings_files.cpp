#include "files/settings_files.h"

#include "files/file_bytes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "files/binary_encoding.h"
#include "board/info_boxes.h"
#include "files/byte_cursor.h"
#include "data/current_files.h"
#include "data/preferences.h"
#include "platform/files.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "ui/message_boxes.h"

namespace {

constexpr const char* recent_games_name = "LASTGAME.LST";
constexpr const char* default_folders_name = "VXO_DIRS.LST";
constexpr const char* preferences_name = "VXO_DFLT.LST";

constexpr int recent_game_count = 5;
constexpr std::size_t longest_recent_game = 499;  // characters of one entry
constexpr std::size_t longest_folder = 260;       // the longest path the folders file holds
constexpr std::size_t preferences_size = 33;
constexpr std::size_t head_bytes = 13;  // the preferences every file written holds

// The settings files are tiny; a file far larger than any we write is damaged, and
// only its head is looked at rather than all of it being loaded.
constexpr std::size_t largest_list_file = 64 * 1024;


// A settings file in the program folder. An existing file whose name differs only
// in case is used; otherwise the name is created as spelled here.
WFilePath settings_file(const char* name) {
  return wfile::resolve_existing(wfile::program_folder().joined(name));
}

// Anything at all at the path, whether or not it can be read: a file that is there
// but cannot be opened is reported, a missing one is not.
bool on_disk(const WFilePath& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path.native(), ec);
}

void report_file_error(const WFilePath& path) {
  WMessageBox::show(foreground_window(), "Could not open the file: " + path.text(), "File Error",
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
  return !a.empty() && !b.empty() && comparable(a).equals_ignore_case(comparable(b));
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

// The preferences' two-byte number: the value divided by 250 and the remainder, each
// cut to eight bits. Only 0 to 63,999 come back as written: -8 is stored as 0 and 248
// and reads back as 248.
void put_preference_number(std::string& out, std::int32_t value) {
  put_byte(out, value / 250);
  put_byte(out, value % 250);
}

// The first thirteen bytes may be missing from a damaged file; what is missing takes
// its default. A number cut in half counts as missing, as does all that follows it.
int take_number(byte_cursor& in, int missing) {
  if (in.remaining() < 2) {
    in.skip(in.remaining());
    return missing;
  }
  return in.num2();
}

std::uint8_t take_byte(byte_cursor& in, std::uint8_t missing) {
  return in.remaining() > 0 ? static_cast<std::uint8_t>(in.byte()) : missing;
}

std::uint8_t take_flag(byte_cursor& in, std::uint8_t missing) {
  return in.remaining() > 0 ? (in.byte() != 0 ? 1 : 0) : missing;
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
  byte_cursor in(*data);
  int kept = 0;
  while (kept < recent_game_count) {
    std::string entry;
    bool too_long = false, ended = false;
    while (in.remaining() > 0) {
      const int c = in.byte();
      if (c == 0) {
        ended = true;
        break;
      }
      if (entry.size() < longest_recent_game)
        entry += static_cast<char>(c);
      else
        too_long = true;
    }
    if (!ended) break;  // the end of the file: a last entry without its zero is dropped
    if (too_long) continue;
    // A game deleted since takes no slot; the next entry goes where it would have been.
    const WFilePath game = wfile::resolve_existing(WFilePath(WString(entry)));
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

  std::string bytes;
  for (const WFilePath& slot : recent_game_paths) {
    if (slot.empty()) break;
    bytes += slot.text().str();
    bytes += '\0';
  }
  const WFilePath path = settings_file(recent_games_name);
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
  constexpr int count = 5;
  for (int i = 0; i < count; ++i) *folders[i] = first_defaults[i];

  const WFilePath path = settings_file(default_folders_name);
  if (!on_disk(path)) return;  // the first defaults stand, untested
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) {
    show_info_box("Could not open 'VXO_DIRS.LST' (list of default directories) in:",
                  default_paths.program_folder.text());
    return;
  }

  byte_cursor in(*data);
  std::string entry;
  bool too_long = false;
  for (int i = 0; i < count && in.remaining() > 0;) {
    const int c = in.byte();
    if (c != ';') {
      if (entry.size() < longest_folder)
        entry += static_cast<char>(c);
      else
        too_long = true;
      continue;
    }
    *folders[i] = too_long ? first_defaults[i] : as_folder(WString(entry));
    entry.clear();
    too_long = false;
    ++i;
  }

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
  std::string bytes;
  for (const WFilePath& folder : folders) {
    bytes += folder.text().str();
    bytes += ';';
  }
  const WFilePath path = settings_file(default_folders_name);
  if (!save_file_safely(path, bytes)) {
    report_file_error(path);
    return;
  }
  WMessageBox::show(foreground_window(),
                    "The new default values were saved successfully to the file:  \n\r" + path.text(),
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
  byte_cursor in(*data);
  if (in.remaining() < head_bytes)
    apply_missing_preferences_file(screen, {&print_settings[0], &print_settings[1], &print_settings[2],
                                            &print_settings[3], &print_settings[4], &ask_place_from_pools,
                                            &ask_remove_to_pool, &auto_place_from_pool, &auto_remove_to_pool,
                                            &sort_classes_alphabetically, &roll_dice_automatically,
                                            &right_button_mode});
  print_settings[0] = take_number(in, print_settings[0]);
  for (int i = 1; i < 5; ++i) print_settings[i] = take_byte(in, static_cast<std::uint8_t>(print_settings[i]));
  ask_place_from_pools = take_flag(in, ask_place_from_pools);
  ask_remove_to_pool = take_flag(in, ask_remove_to_pool);
  auto_place_from_pool = take_flag(in, auto_place_from_pool);
  auto_remove_to_pool = take_flag(in, auto_remove_to_pool);
  sort_classes_alphabetically = take_byte(in, sort_classes_alphabetically);
  roll_dice_automatically = take_byte(in, roll_dice_automatically);
  right_button_mode = take_byte(in, right_button_mode);

  // From here on the file may end before each group; the groups it does not hold keep
  // their values, except the colour, the new-game help and the window, which take
  // their defaults. A colour or rectangle cut short counts as missing.
  if (in.remaining() < 3) {
    apply_missing_preferences_file(screen, {&form_back_color, &show_new_game_help, &window_left, &window_top,
                                            &window_width, &window_height});
    return;
  }
  const int red = in.byte(), green = in.byte(), blue = in.byte();
  form_back_color = WColor(red, green, blue);

  if (in.remaining() == 0) {
    apply_missing_preferences_file(screen, {&show_new_game_help, &window_left, &window_top, &window_width,
                                            &window_height});
    return;
  }
  show_new_game_help = static_cast<std::uint8_t>(in.byte());

  if (in.remaining() < 8) {
    apply_missing_preferences_file(screen, {&window_left, &window_top, &window_width, &window_height});
    return;
  }
  window_left = in.num2();
  window_top = in.num2();
  window_width = in.num2();
  window_height = in.num2();
  clamp_window_rect(screen);

  if (in.remaining() == 0) return;
  default_comment_to_text = static_cast<std::uint8_t>(in.byte());
  if (in.remaining() == 0) return;
  autosave_minutes = static_cast<std::uint8_t>(in.byte());
  if (in.remaining() == 0) return;
  resizable_forms = static_cast<std::uint8_t>(in.byte());
  if (in.remaining() < 4) return;
  info_box_sizes[0] = in.num2();
  info_box_sizes[1] = in.num2();
  if (in.remaining() == 0) return;
  auto_load_last_game = static_cast<std::uint8_t>(in.byte());
}

void write_preferences() {
  // The hex information box's current height and width are kept, as the split bars last
  // left them; without a main window the sizes are written as held.
  if (const std::optional<WSize> box = hex_info_box_size()) {
    info_box_sizes[0] = box->height;
    info_box_sizes[1] = box->width;
  }
  // A colour never read from a file is written as the one a missing file gives.
  const WColor held = form_back_color;
  if (!held.valid) apply_missing_preferences_file(screen_size(), {&form_back_color});
  const WColor color = form_back_color;
  form_back_color = held;

  std::string bytes;
  put_preference_number(bytes, print_settings[0]);
  for (int i = 1; i < 5; ++i) put_byte(bytes, print_settings[i]);
  for (std::uint8_t flag : {ask_place_from_pools, ask_remove_to_pool, auto_place_from_pool, auto_remove_to_pool})
    put_byte(bytes, flag != 0 ? 1 : 0);
  put_byte(bytes, sort_classes_alphabetically);
  put_byte(bytes, roll_dice_automatically);
  put_byte(bytes, right_button_mode);
  put_byte(bytes, color.red);
  put_byte(bytes, color.green);
  put_byte(bytes, color.blue);
  put_byte(bytes, show_new_game_help);
  put_preference_number(bytes, window_left);
  put_preference_number(bytes, window_top);
  put_preference_number(bytes, window_width);
  put_preference_number(bytes, window_height);
  put_byte(bytes, default_comment_to_text);
  put_byte(bytes, autosave_minutes);
  put_byte(bytes, resizable_forms);
  put_preference_number(bytes, info_box_sizes[0]);
  put_preference_number(bytes, info_box_sizes[1]);
  put_byte(bytes, auto_load_last_game);

  save_file_safely(settings_file(preferences_name), bytes);  // a failure is silent by design
}
