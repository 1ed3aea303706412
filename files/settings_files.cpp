#include "files/settings_files.h"

#include "files/file_bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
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

// `error` is the system's reason when a write failed (0 for a read, whose reason the
// reader does not keep).
void report_file_error(const WFilePath& path, int error = 0) {
  WString text = "Could not open the file: " + path.shown();
  if (error != 0) text = text + "\n\r" + wfile::failure_reason(error);
  WMessageBox::show(foreground_window(), text, "File Error", WMessageBox::OK | WMessageBox::Information);
}

settings_seen seen;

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

// A folder as the default-folders file gives it.
WFilePath folder_from_file(const std::string& entry) {
  return as_folder(path_text(native_stored_path(WString(entry))));
}

std::array<WFilePath*, default_folder_count> default_folders() {
  return {&default_paths.pictures_folder, &default_paths.sounds_folder, &default_paths.saved_games_folder,
          &default_paths.player_pictures_folder, &default_paths.video_clips_folder};
}

// The folders file as this copy read or wrote it, and this copy's folders then.
void remember_folders(const std::array<std::optional<std::string>, default_folder_count>& in_file) {
  seen.folders_known = true;
  seen.folders_in_file = in_file;
  for (int i = 0; i < default_folder_count; ++i) seen.folders_held[i] = *default_folders()[i];
}

enum class list_read { absent, unreadable, read };

// The recent games of the file as it is now; absent or unreadable, the slots stay.
list_read load_recent_games(const WFilePath& path) {
  if (!on_disk(path)) return list_read::absent;
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) return list_read::unreadable;

  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  int kept = 0;
  for (const std::string& entry : decode_recent_games(*data)) {
    if (kept == recent_game_count) break;
    // A path longer than the system opens cannot be looked for: it keeps its slot, to be
    // refused with a box when it is opened, rather than vanishing from the list unseen.
    if (entry.size() > longest_recent_game) {
      recent_game_paths[kept++] = WFilePath::from_stored(WString(entry));
      continue;
    }
    // A game deleted since takes no slot; the next entry goes where it would have been.
    const WFilePath game = wfile::resolve_existing(WFilePath::from_stored(WString(entry)));
    if (wfile::exists(game)) recent_game_paths[kept++] = game;
  }
  return list_read::read;
}

}  // namespace

settings_seen& settings_files_seen() { return seen; }

bool refuse_recent_game_too_long(const WFilePath& game, bool opening) {
  const std::size_t length = game.text().length();
  if (length <= longest_recent_game) return false;
  const WString size = WString::format("%zu", length), bound = WString::format("%zu", longest_recent_game);
  const WString what = opening ? WString("It cannot be opened.") : WString("It is not added to the list of recent games.");
  WMessageBox::show(foreground_window(),
                    "The path of the game file  " + game.shown_file_name() + "  is " + size +
                        " characters long, longer than the " + bound + " the system allows.\n\r" + what,
                    "Path Too Long", WMessageBox::OK | WMessageBox::Exclamation);
  return true;
}

void read_recent_games() {
  const WFilePath path = settings_file(recent_games_name);
  if (load_recent_games(path) == list_read::unreadable) report_file_error(path);
}

void update_recent_games() {
  // Callers run this after a game was opened or saved; without a game there is
  // nothing to add, and writing would empty the list.
  if (game_file_path.empty()) return;
  if (refuse_recent_game_too_long(game_file_path, false)) return;
  const WFilePath path = settings_file_to_write(recent_games_name);
  bool written = true;
  int error = 0;
  {
    // Another copy of the program may have opened games since this one read the list: this
    // game goes to the head of the list as the file holds it now. Without a file that can
    // be read, the list is this copy's own. A copy opening a game at the same moment reads
    // the list only once this one has written it, and so keeps this game too.
    const wfile::folder_hold hold(wfile::settings_folder());
    load_recent_games(path);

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
    // Opening the game at the head of the list again changes nothing on disk: no write.
    if (read_file_head(path, largest_list_file) != bytes) written = save_file_safely(path, bytes, nullptr, &error);
  }
  if (!written) report_file_error(path, error);
}

void read_default_folders() {
  default_paths.program_folder = wfile::program_folder();
  const WString parent = parent_folder(default_paths.program_folder.text());

  const auto folders = default_folders();
  const char* const fall_backs[] = {"Pictures\\", "Sounds\\", "Game Sets\\", "Player Pics\\", "Video Clips\\"};
  // The program's own first defaults are folders that exist: a folder the program made up
  // and the user never named is no folder for the default-folders form to question ("Path
  // Does not exist") each time it is confirmed. Looked for without entering them, so the
  // current folder stays where it was.
  const auto existing = [](const WFilePath& folder) {
    const WFilePath found = wfile::resolve_existing(folder);
    return wfile::folder_exists(found) ? found : WFilePath();
  };
  const WFilePath first_defaults[] = {existing(as_folder(parent + fall_backs[0])),
                                      existing(as_folder(parent + fall_backs[1])), WFilePath(), WFilePath(),
                                      WFilePath()};
  constexpr int count = default_folder_count;
  for (int i = 0; i < count; ++i) *folders[i] = first_defaults[i];

  const WFilePath path = settings_file(default_folders_name);
  if (!on_disk(path)) {
    remember_folders({});
    return;  // the first defaults stand
  }
  const std::optional<std::string> data = read_file_head(path, largest_list_file);
  if (!data) {
    remember_folders({});
    show_info_box("Could not open 'VXO_DIRS.LST' (list of default directories) in:",
                  wfile::settings_folder().shown());
    return;
  }

  // A folder the file does not give (or gives too long) keeps its first default.
  const auto listed = decode_default_folders(*data);
  for (int i = 0; i < count; ++i)
    if (listed[i]) *folders[i] = folder_from_file(*listed[i]);

  for (int i = 0; i < count; ++i) {
    WFilePath& folder = *folders[i];
    if (enter_folder(folder)) continue;
    folder = as_folder(parent + fall_backs[i]);
    if (!enter_folder(folder)) folder = WFilePath();
  }
  remember_folders(listed);
}

void write_default_folders() {
  constexpr int count = default_folder_count;
  const auto folders = default_folders();
  std::array<WFilePath, count> written;
  for (int i = 0; i < count; ++i) written[i] = *folders[i];
  const WFilePath path = settings_file_to_write(default_folders_name);

  std::array<std::string, count> texts;
  bool saved = false;
  int error = 0;
  {
    // Another copy of the program may have saved its folders since this one read the file:
    // a folder this copy has not changed since takes the one the other copy saved. The
    // folder is held from the read to the write, as for the recent games.
    const wfile::folder_hold hold(wfile::settings_folder());
    if (seen.folders_known)
      if (const std::optional<std::string> data = read_file_head(path, largest_list_file)) {
        const auto listed = decode_default_folders(*data);
        for (int i = 0; i < count; ++i)
          if (listed[i] && listed[i] != seen.folders_in_file[i] && written[i].text() == seen.folders_held[i].text())
            written[i] = folder_from_file(*listed[i]);
      }
    for (int i = 0; i < count; ++i) texts[i] = written[i].text().str();
    saved = save_file_safely(path, default_folders_bytes(texts), nullptr, &error);
  }
  if (!saved) {
    report_file_error(path, error);
    return;
  }
  for (int i = 0; i < count; ++i) *folders[i] = written[i];
  remember_folders({texts[0], texts[1], texts[2], texts[3], texts[4]});
  WMessageBox::show(foreground_window(),
                    "The new default values were saved successfully to the file:  \n\r" + path.shown(),
                    "Action Complete", WMessageBox::OK | WMessageBox::Information);
}

namespace {

// This copy's preferences as the file stores them. A colour never read from a file is
// written as the one a missing file gives, which the program's colour does not take.
preference_values held_preferences() {
  preference_values v;
  for (const preference_field& f : preference_fields()) copy_preference_value(f.storage, f.in(v), f.variable);
  if (!v.form_back_color.valid) v.form_back_color = missing_file_color(form_back_color);
  return v;
}

void read_preferences_file() {
  const std::optional<std::string> data = read_file_head(settings_file(preferences_name), preferences_size);
  const WSize screen = screen_size();
  if (!data) {
    apply_missing_preferences_file(screen);
    write_preferences();
    return;
  }

  // A file cut short sets what it holds; a value whose group it lacks keeps its value or
  // takes what a missing file gives, as the table says. A colour or rectangle cut short
  // counts as missing.
  preferences_read file = decode_preferences(*data);
  std::vector<const void*> not_held;
  for (const preference_field& f : preference_fields())
    if (file.holds(f.group))
      copy_preference_value(f.storage, f.variable, f.in(file.values));
    else if (f.not_held == when_not_held::file_default)
      not_held.push_back(std::visit([](const auto* v) -> const void* { return v; }, f.variable));
  apply_missing_preferences_to(screen, not_held);
  if (file.holds(preference_group::window)) clamp_window_rect(screen);
}

}  // namespace

void read_preferences() {
  read_preferences_file();
  seen.preferences = held_preferences();
}

void write_preferences() {
  // The hex information box's current height and width are kept, as the split bars last
  // left them; without a main window the sizes are written as held.
  if (const std::optional<WSize> box = info_box_size ? info_box_size() : std::nullopt) {
    info_box_sizes[0] = box->height;
    info_box_sizes[1] = box->width;
  }
  preference_values mine = held_preferences();
  const WFilePath path = settings_file_to_write(preferences_name);

  preference_values written = mine;
  bool saved = false;
  int error = 0;
  {
    // Other copies of the program may have changed preferences since this one read or
    // wrote the file: what this copy changed is written onto what the file holds now, held
    // from the read to the write as the recent games are.
    const wfile::folder_hold hold(wfile::settings_folder());
    if (seen.preferences)
      if (const std::optional<std::string> data = read_file_head(path, preferences_size))
        written = merge_preferences(mine, *seen.preferences, decode_preferences(*data));
    saved = save_file_safely(path, preferences_bytes(written), nullptr, &error);
  }
  // The preferences are written at exit too: a failure told is a failure the user can
  // mend before his settings are lost without a word.
  if (!saved) {
    report_file_error(path, error);
    return;
  }
  // What another copy changed meanwhile is this copy's now too, as with the folders.
  for (const preference_field& f : preference_fields())
    if (!same_preference_value(f.storage, f.in(written), f.in(mine)))
      copy_preference_value(f.storage, f.variable, f.in(written));
  seen.preferences = written;
}
