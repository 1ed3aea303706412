/*
 * Converts the bytes of the three settings files to values and back. Recent games are split at
 * zero bytes and default folders at ';'. Preferences go through one table of fields that gives
 * each value's group, its stored size, its place in a preference_values and its program variable.
 * decode_preferences reads that table group by group, merge_preferences lays this copy's changes
 * onto what the file held, and preferences_bytes writes every field back in table order. A
 * compile-time check ties the table to the file's layout, so a new or resized field must keep the
 * groups in file order and the total at preferences_size.
 */
#include "data/settings_lists.h"

#include <algorithm>
#include <type_traits>

#include "data/preferences.h"
#include "files/binary_encoding.h"
#include "files/byte_cursor.h"
#include "platform/wfilepath.h"

// Splits at each zero byte, and bytes after the last zero form no entry. So "a\0b" gives just "a",
// an empty input gives no entries, and two zeros in a row give an empty entry.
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

// Every entry, the last too, ends in a zero byte, which decode_recent_games needs in order to keep
// it; an entry holding a zero byte would split in two on reading.
std::string recent_games_bytes(const std::vector<std::string>& entries) {
  std::string bytes;
  for (const std::string& entry : entries) {
    bytes += entry;
    bytes += '\0';
  }
  return bytes;
}

// Each slot takes the text up to the next ';'. A slot whose path has more than longest_folder
// letters stays empty but still uses up its ';', so later folders keep their positions. Slots past
// the last ';' stay empty, and any text after it is ignored.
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

// The form decode_default_folders reads: each folder, empty ones too, followed by ';'.
std::string default_folders_bytes(const std::array<std::string, default_folder_count>& folders) {
  std::string bytes;
  for (const std::string& folder : folders) {
    bytes += folder;
    bytes += ';';
  }
  return bytes;
}

namespace {

// Two bytes, the quotient and the remainder by 250: 612 gives 2 and 112, so the second byte never
// goes above 249.
void put_preference_number(std::string& out, std::int32_t value) {
  put_byte(out, value / 250);
  put_byte(out, value % 250);
}

// Bytes a value takes in the file; byte and flag fall through to 1.
constexpr std::size_t stored_size(preference_storage storage) {
  switch (storage) {
    case preference_storage::number: return 2;
    case preference_storage::colour: return 3;
    case preference_storage::byte: case preference_storage::flag: break;
  }
  return 1;
}

// Where a preference_values holds a value: a member, or one element of a member array.
template <auto member, int element = -1>
preference_ref in_values(preference_values& v) {
  // Without an element this points at the member itself, otherwise at one element, so one array
  // can spread over several fields.
  if constexpr (element < 0)
    return &(v.*member);
  else
    return &(v.*member)[element];
}

using V = preference_values;
using group = preference_group;
using S = preference_storage;
// Short names so each table row fits: a merged field takes another copy's value when this copy did
// not change it, and an own field never does.
constexpr bool merged = true, own = false;
constexpr when_not_held file_default = when_not_held::file_default, kept = when_not_held::kept;

// group, how it is stored, where a preference_values holds it, the program's variable,
// merged or always this copy's own, what a file without its group gives
constexpr preference_field fields[] = {
    {group::resolution, S::number, in_values<&V::print_settings, 0>, &print_settings[0], merged, file_default},
    {group::width_aspect, S::byte, in_values<&V::print_settings, 1>, &print_settings[1], merged, file_default},
    {group::height_aspect, S::byte, in_values<&V::print_settings, 2>, &print_settings[2], merged, file_default},
    {group::first_print_value, S::byte, in_values<&V::print_settings, 3>, &print_settings[3], merged, file_default},
    {group::second_print_value, S::byte, in_values<&V::print_settings, 4>, &print_settings[4], merged, file_default},
    {group::ask_place_from_pools, S::flag, in_values<&V::pool_flags, 0>, &ask_place_from_pools, merged, file_default},
    {group::ask_remove_to_pool, S::flag, in_values<&V::pool_flags, 1>, &ask_remove_to_pool, merged, file_default},
    {group::auto_place_from_pool, S::flag, in_values<&V::pool_flags, 2>, &auto_place_from_pool, merged, file_default},
    {group::auto_remove_to_pool, S::flag, in_values<&V::pool_flags, 3>, &auto_remove_to_pool, merged, file_default},
    {group::sort_classes, S::byte, in_values<&V::sort_classes_alphabetically>, &sort_classes_alphabetically, merged,
     file_default},
    {group::roll_dice, S::byte, in_values<&V::roll_dice_automatically>, &roll_dice_automatically, merged, file_default},
    {group::right_button_mode, S::byte, in_values<&V::right_button_mode>, &right_button_mode, merged, file_default},
    {group::form_back_color, S::colour, in_values<&V::form_back_color>, &form_back_color, merged, file_default},
    {group::show_new_game_help, S::byte, in_values<&V::show_new_game_help>, &show_new_game_help, merged, file_default},
    {group::window, S::number, in_values<&V::window, 0>, &window_left, own, file_default},
    {group::window, S::number, in_values<&V::window, 1>, &window_top, own, file_default},
    {group::window, S::number, in_values<&V::window, 2>, &window_width, own, file_default},
    {group::window, S::number, in_values<&V::window, 3>, &window_height, own, file_default},
    {group::default_comment_to_text, S::byte, in_values<&V::default_comment_to_text>, &default_comment_to_text, merged,
     kept},
    {group::autosave_minutes, S::byte, in_values<&V::autosave_minutes>, &autosave_minutes, merged, kept},
    {group::resizable_forms, S::byte, in_values<&V::resizable_forms>, &resizable_forms, merged, file_default},
    {group::info_box_sizes, S::number, in_values<&V::info_box_sizes, 0>, &info_box_sizes[0], own, kept},
    {group::info_box_sizes, S::number, in_values<&V::info_box_sizes, 1>, &info_box_sizes[1], own, kept},
    {group::auto_load_last_game, S::byte, in_values<&V::auto_load_last_game>, &auto_load_last_game, merged, kept},
};

// The table is the file: its groups in the file's order, each one run of fields, and
// their bytes the whole file.
constexpr bool fields_are_the_file() {
  // The sizes in table order, 2 + 4 + 4 + 1 + 1 + 1 + 3 + 1 + 8 + 1 + 1 + 1 + 4 + 1, give the 33
  // bytes.
  std::size_t size = 0;
  int group_at = 0;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const int g = static_cast<int>(fields[i].group);
    // A field's group may only repeat the one before or follow it, so each group is one run and
    // none is skipped.
    if (i > 0 && g != group_at && g != group_at + 1) return false;
    if (i == 0 && g != 0) return false;
    group_at = g;
    size += stored_size(fields[i].storage);
  }
  // Ending on the last group means every group has at least one field.
  return group_at + 1 == preference_group_count && size == preferences_size;
}
static_assert(fields_are_the_file());

void read_value(byte_cursor& in, preference_storage storage, preference_ref to) {
  std::visit(
      [&](auto* value) {
        using T = std::remove_pointer_t<decltype(value)>;
        // A colour is three bytes whatever its storage says. Other types follow their storage: a
        // two-byte number, a flag read as 0 or 1, or else one byte.
        if constexpr (std::is_same_v<T, WColor>) {
          const int red = in.byte(), green = in.byte(), blue = in.byte();
          *value = WColor(red, green, blue);
        } else if (storage == S::number) {
          *value = static_cast<T>(in.num2());
        } else if (storage == S::flag) {
          *value = static_cast<T>(in.byte() != 0 ? 1 : 0);
        } else {
          *value = static_cast<T>(in.byte());
        }
      },
      to);
}

// Mirrors read_value case by case, so each field writes exactly its stored_size bytes.
void write_value(std::string& out, preference_storage storage, preference_ref from) {
  std::visit(
      [&](const auto* value) {
        using T = std::remove_cv_t<std::remove_pointer_t<decltype(value)>>;
        if constexpr (std::is_same_v<T, WColor>) {
          put_byte(out, value->red);
          put_byte(out, value->green);
          put_byte(out, value->blue);
        } else if (storage == S::number) {
          put_preference_number(out, *value);
        } else if (storage == S::flag) {
          put_byte(out, *value != 0 ? 1 : 0);
        } else {
          put_byte(out, *value);
        }
      },
      from);
}

}  // namespace

// The table in file order; preference_group_fields walks it one group at a time.
std::span<const preference_field> preference_fields() { return fields; }

std::span<const preference_field> preference_group_fields(std::span<const preference_field> from) {
  // Starting at 1 keeps the first field in the run. An empty span gives an empty run, because the
  // loop checks the size before looking at from[0] and min keeps first() in range.
  std::size_t end = 1;
  while (end < from.size() && from[end].group == from[0].group) ++end;
  return from.first(std::min(end, from.size()));
}

// Refs to different types never compare equal, and flags compare only as set or unset, so 2 and 1
// are the same flag.
bool same_preference_value(preference_storage storage, preference_ref a, preference_ref b) {
  return std::visit(
      [&](const auto* x, const auto* y) {
        if constexpr (!std::is_same_v<decltype(x), decltype(y)>)
          return false;
        else if constexpr (std::is_same_v<decltype(x), const WColor*>)
          return *x == *y;
        else
          return storage == S::flag ? (*x != 0) == (*y != 0) : *x == *y;
      },
      a, b);
}

// Mismatched types copy nothing, and a flag is stored as 0 or 1.
void copy_preference_value(preference_storage storage, preference_ref to, preference_ref from) {
  std::visit(
      [&](auto* x, const auto* y) {
        using T = std::remove_pointer_t<decltype(x)>;
        if constexpr (!std::is_same_v<T, std::remove_cv_t<std::remove_pointer_t<decltype(y)>>>)
          return;
        else if constexpr (std::is_same_v<T, WColor>)
          *x = *y;
        else
          *x = storage == S::flag ? static_cast<T>(*y != 0 ? 1 : 0) : *y;
      },
      to, from);
}

preferences_read decode_preferences(std::string_view bytes) {
  preferences_read read;
  // Bytes past preferences_size are ignored.
  byte_cursor in(bytes.substr(0, std::min(bytes.size(), preferences_size)));
  // Each group is read only when all of it is there; the first one missing ends the file.
  for (std::span<const preference_field> rest = preference_fields(); !rest.empty();) {
    const std::span<const preference_field> one = preference_group_fields(rest);
    std::size_t size = 0;
    for (const preference_field& f : one) size += stored_size(f.storage);
    // Example: a 30-byte file holds every group through resizable_forms in 28 bytes. The info-box
    // group needs 4 and only 2 remain, so reading stops after held was raised for those 18 groups,
    // and the last 2 bytes are dropped.
    if (in.remaining() < size) break;
    for (const preference_field& f : one) read_value(in, f.storage, f.in(read.values));
    ++read.held;
    rest = rest.subspan(one.size());
  }
  return read;
}

preference_values merge_preferences(const preference_values& mine, const preference_values& seen,
                                    const preferences_read& on_disk) {
  // Copies, because f.in needs values it can point into without const; out starts as this copy's
  // values.
  preference_values out = mine, here = mine, before = seen, disk = on_disk.values;
  // A merged field takes the file's value only where the file held its group and this copy's value
  // still equals seen, the value it last read or wrote. Own fields, like the window, always keep
  // this copy's value.
  for (const preference_field& f : preference_fields())
    if (f.merged && on_disk.holds(f.group) && same_preference_value(f.storage, f.in(here), f.in(before)))
      copy_preference_value(f.storage, f.in(out), f.in(disk));
  return out;
}

std::string preferences_bytes(const preference_values& v) {
  // A copy, since f.in needs values without const; the result holds every field in table order,
  // preferences_size bytes in all.
  preference_values values = v;
  std::string bytes;
  for (const preference_field& f : preference_fields()) write_value(bytes, f.storage, f.in(values));
  return bytes;
}
