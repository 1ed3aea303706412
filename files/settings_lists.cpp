#include "data/settings_lists.h"

#include <algorithm>
#include <initializer_list>

#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "platform/wfilepath.h"

std::vector<std::string> decode_recent_games(std::string_view bytes) {
  std::vector<std::string> entries;
  std::size_t start = 0;
  for (std::size_t zero = bytes.find('\0'); zero != std::string_view::npos; zero = bytes.find('\0', start)) {
    const std::string_view entry = bytes.substr(start, zero - start);
    entries.emplace_back(entry);
    start = zero + 1;
  }
  return entries;
}

std::string recent_games_bytes(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    bytes += entry;
    bytes += '\0';
  }
  return bytes;
}

std::array<std::optional<std::string>, default_folder_count> decode_default_folders(std::string_view bytes) {
  std::array<std::optional<std::string>, default_folder_count> folders;
  std::size_t start = 0;
  for (std::optional<std::string>& folder : folders) {
    const std::size_t end = bytes.find(';', start);
    if (end == std::string_view::npos) break;
    if (stored_path_letters(bytes.substr(start, end - start)) <= longest_folder) folder.emplace(bytes.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

std::string default_folders_bytes(const std::array<std::string, default_folder_count>& folders) {
  std::string bytes;
  for (const std::string& folder : folders) {
    bytes += folder;
    bytes += ';';
  }
  return bytes;
}

namespace {

void put_preference_number(std::string& out, std::int32_t value) {
  put_byte(out, value / 250);
  put_byte(out, value % 250);
}

}  // namespace

preferences_read decode_preferences(std::string_view bytes) {
  preferences_read read;
  preference_values& v = read.values;
  byte_cursor in(bytes.substr(0, std::min(bytes.size(), preferences_size)));
  // Each group is read only when all of it is there; the first one missing ends the file.
  auto group = [&](std::size_t size) {
    if (in.remaining() < size) return false;
    ++read.held;
    return true;
  };

  if (!group(2)) return read;
  v.print_settings[0] = in.num2();
  for (int i = 1; i < 5; ++i) {
    if (!group(1)) return read;
    v.print_settings[i] = in.byte();
  }
  for (std::uint8_t& flag : v.pool_flags) {
    if (!group(1)) return read;
    flag = in.byte() != 0 ? 1 : 0;
  }
  for (std::uint8_t* value : {&v.sort_classes_alphabetically, &v.roll_dice_automatically, &v.right_button_mode}) {
    if (!group(1)) return read;
    *value = static_cast<std::uint8_t>(in.byte());
  }

  if (!group(3)) return read;
  const int red = in.byte(), green = in.byte(), blue = in.byte();
  v.form_back_color = WColor(red, green, blue);
  if (!group(1)) return read;
  v.show_new_game_help = static_cast<std::uint8_t>(in.byte());
  if (!group(8)) return read;
  for (std::int32_t& edge : v.window) edge = in.num2();
  for (std::uint8_t* value : {&v.default_comment_to_text, &v.autosave_minutes, &v.resizable_forms}) {
    if (!group(1)) return read;
    *value = static_cast<std::uint8_t>(in.byte());
  }
  if (!group(4)) return read;
  v.info_box_sizes[0] = in.num2();
  v.info_box_sizes[1] = in.num2();
  if (!group(1)) return read;
  v.auto_load_last_game = static_cast<std::uint8_t>(in.byte());
  return read;
}

preference_values merge_preferences(const preference_values& mine, const preference_values& seen,
                                    const preferences_read& on_disk) {
  preference_values out = mine;
  const preference_values& disk = on_disk.values;
  auto unchanged_here = [&](preference_group group, auto value) {
    if (on_disk.holds(group) && value(mine) == value(seen)) value(out) = value(disk);
  };
  using group = preference_group;
  for (int i = 0; i < 5; ++i)
    unchanged_here(static_cast<group>(static_cast<int>(group::resolution) + i),
                   [i](auto& v) -> auto& { return v.print_settings[i]; });
  // A pool flag is on or off, as it is stored: any non-zero value held is on.
  for (int i = 0; i < 4; ++i) {
    const preference_group flag = static_cast<group>(static_cast<int>(group::ask_place_from_pools) + i);
    if (on_disk.holds(flag) && (mine.pool_flags[i] != 0) == (seen.pool_flags[i] != 0))
      out.pool_flags[i] = disk.pool_flags[i];
  }
  unchanged_here(group::sort_classes, [](auto& v) -> auto& { return v.sort_classes_alphabetically; });
  unchanged_here(group::roll_dice, [](auto& v) -> auto& { return v.roll_dice_automatically; });
  unchanged_here(group::right_button_mode, [](auto& v) -> auto& { return v.right_button_mode; });
  unchanged_here(group::form_back_color, [](auto& v) -> auto& { return v.form_back_color; });
  unchanged_here(group::show_new_game_help, [](auto& v) -> auto& { return v.show_new_game_help; });
  unchanged_here(group::default_comment_to_text, [](auto& v) -> auto& { return v.default_comment_to_text; });
  unchanged_here(group::autosave_minutes, [](auto& v) -> auto& { return v.autosave_minutes; });
  unchanged_here(group::resizable_forms, [](auto& v) -> auto& { return v.resizable_forms; });
  unchanged_here(group::auto_load_last_game, [](auto& v) -> auto& { return v.auto_load_last_game; });
  return out;
}

std::string preferences_bytes(const preference_values& v) {
  std::string bytes;
  put_preference_number(bytes, v.print_settings[0]);
  for (int i = 1; i < 5; ++i) put_byte(bytes, v.print_settings[i]);
  for (std::uint8_t flag : v.pool_flags) put_byte(bytes, flag != 0 ? 1 : 0);
  put_byte(bytes, v.sort_classes_alphabetically);
  put_byte(bytes, v.roll_dice_automatically);
  put_byte(bytes, v.right_button_mode);
  put_byte(bytes, v.form_back_color.red);
  put_byte(bytes, v.form_back_color.green);
  put_byte(bytes, v.form_back_color.blue);
  put_byte(bytes, v.show_new_game_help);
  for (std::int32_t edge : v.window) put_preference_number(bytes, edge);
  put_byte(bytes, v.default_comment_to_text);
  put_byte(bytes, v.autosave_minutes);
  put_byte(bytes, v.resizable_forms);
  put_preference_number(bytes, v.info_box_sizes[0]);
  put_preference_number(bytes, v.info_box_sizes[1]);
  put_byte(bytes, v.auto_load_last_game);
  return bytes;
}
