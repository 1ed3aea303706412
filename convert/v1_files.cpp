/*
 * Shared version-1 helpers: the lookup from colour number to palette index, the test for name
 * characters, the search for a mark byte and the text of a fixed field.
 */
#include "convert/v1_files.h"

#include <array>

std::uint8_t v1_color_index(int color_number) {
  static constexpr std::array<std::uint8_t, 15> table = {15, 14, 13, 19, 127, 17, 138, 18, 1, 16, 20, 21, 4, 69, 13};
  // Any number outside the table's 15 entries, including negative ones, gives 29.
  if (color_number < 0 || color_number >= static_cast<int>(table.size())) return 29;
  return table[static_cast<std::size_t>(color_number)];
}

bool v1_name_char(char c, bool board_title) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '@') return true;
  if (board_title && c == '{') return false;
  for (const char allowed : std::string_view("()+-=[]^_`{|}"))
    if (c == allowed) return true;
  return false;
}

std::size_t v1_find(std::string_view bytes, std::size_t from, unsigned char mark) {
  if (from >= bytes.size()) return bytes.size();
  const std::size_t at = bytes.find(static_cast<char>(mark), from);
  return at == std::string_view::npos ? bytes.size() : at;
}

WString v1_field_text(std::string_view field) {
  // With no zero byte the whole field is the text; for example, the field "AB\0C" gives "AB".
  const std::size_t zero = field.find('\0');
  const std::string_view text = field.substr(0, zero == std::string_view::npos ? field.size() : zero);
  return WString(text.data(), text.size());
}
