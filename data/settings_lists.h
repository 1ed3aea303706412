#pragma once
// The bytes of the three settings files beside the program (the recent games, the default
// folders and the preferences), decoded into values and encoded from them. Nothing here
// touches a file, a folder, a window or a box: files/settings_files.cpp reads and writes
// the files and decides what the values mean for the program, and the decoders can be fed
// any bytes at all (they are fuzzed). The values are the settings' own; their bytes are
// the file formats' work, decoded and encoded in files/settings_lists.cpp.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/wcolor.h"

// The bytes of one recent-games entry as the file stores it: the longest path the system
// opens (4,096 bytes with its closing zero). The writer writes no longer entry; the reader
// keeps every entry, a longer one to be refused when it is opened.
inline constexpr std::size_t longest_recent_game = 4095;
inline constexpr std::size_t longest_folder = 260;       // the longest folder the folders file holds
inline constexpr int default_folder_count = 5;           // pictures, sounds, saved games, player pictures, video clips
inline constexpr std::size_t preferences_size = 33;      // the bytes of a whole preferences file

// The recent games: every entry that ends in a zero byte, in the file's order, whatever
// its length; the characters after the last zero are dropped.
std::vector<std::string> decode_recent_games(std::string_view bytes);
// Each entry followed by a zero byte.
std::string recent_games_bytes(const std::vector<std::string>& entries);

// The five default folders in the file's order. A folder is missing when no ';' ends it
// before the file does, or when it is longer than longest_folder; the bytes after the
// fifth ';' are not looked at.
std::array<std::optional<std::string>, default_folder_count> decode_default_folders(std::string_view bytes);
// Each folder followed by ';'.
std::string default_folders_bytes(const std::array<std::string, default_folder_count>& folders);

// The values of a preferences file, in the file's order. The resolution, the window's four
// edges and the two box sizes are numbers of two bytes; every other value is one byte.
struct preference_values {
  std::int32_t print_settings[5] = {};  // resolution, the two aspects, the two further print values
  std::uint8_t pool_flags[4] = {};      // ask place, ask remove, auto place, auto remove: 0 or 1
  std::uint8_t sort_classes_alphabetically = 0;
  std::uint8_t roll_dice_automatically = 0;
  std::uint8_t right_button_mode = 0;
  WColor form_back_color;
  std::uint8_t show_new_game_help = 0;
  std::int32_t window[4] = {};  // left, top, width, height
  std::uint8_t default_comment_to_text = 0;
  std::uint8_t autosave_minutes = 0;
  std::uint8_t resizable_forms = 0;
  std::int32_t info_box_sizes[2] = {};
  std::uint8_t auto_load_last_game = 0;
  friend bool operator==(const preference_values&, const preference_values&) = default;
};

// The groups a preferences file holds, in the file's order: each is held whole or not at
// all, and a file cut short holds the groups before the cut.
enum class preference_group {
  resolution, width_aspect, height_aspect, first_print_value, second_print_value,
  ask_place_from_pools, ask_remove_to_pool, auto_place_from_pool, auto_remove_to_pool,
  sort_classes, roll_dice, right_button_mode,  // the thirteen bytes of the head
  form_back_color, show_new_game_help, window, default_comment_to_text, autosave_minutes,
  resizable_forms, info_box_sizes, auto_load_last_game,
};
inline constexpr int preference_group_count = static_cast<int>(preference_group::auto_load_last_game) + 1;
inline constexpr int preference_head_groups = static_cast<int>(preference_group::right_button_mode) + 1;

struct preferences_read {
  preference_values values;  // a group not held is left as a value-initialised default
  int held = 0;              // the groups held, from the first
  bool holds(preference_group group) const { return static_cast<int>(group) < held; }
};

// How one value of the preferences file is stored.
enum class preference_storage {
  number,  // two bytes: the value divided by 250, and the remainder
  byte,    // one byte
  flag,    // one byte: 1 for any value but 0
  colour,  // three bytes: red, green, blue
};

// What reading a file that does not hold a value's group gives the program's value.
enum class when_not_held {
  file_default,  // what a missing preferences file gives it (data/preferences.h)
  kept,          // the value it has
};

// A value of the program, or of a preference_values (the same kinds as preference_row's).
using preference_ref = std::variant<std::uint8_t*, std::int32_t*, WColor*>;

// One value of the preferences file. The table of them, in the file's order, is the one
// list of the file's values: decoding, encoding and merging the file's bytes walk it, and
// so do reading the file into the program and writing the program's values out.
struct preference_field {
  preference_group group;                    // the values of a group follow each other
  preference_storage storage;
  preference_ref (*in)(preference_values&);  // where a preference_values holds it
  preference_ref variable;                   // the program's own value (data/preferences.h)
  bool merged;                               // false: always this copy's own, never another's
  when_not_held not_held;
};
std::span<const preference_field> preference_fields();
// The first group's fields of `fields` (none when it is empty).
std::span<const preference_field> preference_group_fields(std::span<const preference_field> fields);
// Two values of one field equal as the file stores them (any two flags but 0 are equal).
bool same_preference_value(preference_storage storage, preference_ref a, preference_ref b);
// Sets `to` to `from`, a flag as 0 or 1.
void copy_preference_value(preference_storage storage, preference_ref to, preference_ref from);

// A preferences file of any length. A number cut in half is not held, nor is anything
// after it; a colour, a window or a pair of box sizes cut short likewise. The bytes after
// the 33rd are not looked at.
preferences_read decode_preferences(std::string_view bytes);

// What a copy of the program writes when other copies share its preferences file: every
// value it changed since `seen` (its own values as of its last read or write of the file)
// is its own; every other value is the file's as it is now, so that what another copy
// changed meanwhile is kept. The window's place and the information boxes' sizes are the
// copy's own main window's, always its own. A value the file does not hold is the copy's.
preference_values merge_preferences(const preference_values& mine, const preference_values& seen,
                                    const preferences_read& on_disk);

// The 33 bytes of a whole file. A number is its value divided by 250 and the remainder,
// each cut to eight bits: only 0 to 63,999 read back as written (-8 reads back as 248).
// A pool flag is written as 1 when it is not 0.
std::string preferences_bytes(const preference_values& values);
