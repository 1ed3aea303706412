#pragma once
// The info-page set a game file names: the game reader takes only a name that stays
// beside the game.

#include <string_view>

// Whether a set name read from a game file may name a file beside the game: a bare file
// name (no folder, no drive), neither "." nor "..", without control characters.
inline bool bare_info_page_set_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}
