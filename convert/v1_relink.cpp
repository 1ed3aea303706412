/*
 * Finds and rewrites the companion link a version-1 file carries right after the first section_end
 * byte, which closes its head; current files, marked by file_mark in their first byte, are left
 * out.
 */
#include "convert/v1_relink.h"

#include "convert/v1_files.h"
#include "files/binary_encoding.h"

namespace {
constexpr std::size_t longest_link_name = 19;
}

bool names_old_v1_link(std::string_view bytes, const WString& old_name) {
  if (bytes.empty() || static_cast<unsigned char>(bytes[0]) == file_mark) return false;
  std::size_t at = v1_find(bytes, 0, section_end);
  if (at >= bytes.size()) return false;
  ++at;
  std::string name;
  for (; at < bytes.size() && bytes[at] != '.'; ++at) {
    // A name that meets another section_end, or reaches 19 characters before its '.', is not a
    // link, so the file does not match.
    if (static_cast<unsigned char>(bytes[at]) == section_end || name.size() >= longest_link_name) return false;
    name += bytes[at];
  }
  return at < bytes.size() && name == old_name.str();
}

std::optional<std::string> rewritten_v1_link(std::string_view bytes, const WString& new_name, v1_link_kind kind) {
  if (bytes.empty() || static_cast<unsigned char>(bytes[0]) == file_mark) return std::nullopt;
  const std::size_t head_end = v1_find(bytes, 0, section_end);
  if (head_end >= bytes.size()) return std::nullopt;
  const unsigned char link_end = kind == v1_link_kind::board ? ':' : section_end;
  // A board's link runs up to ':' and a game's up to the next section_end. Only the name and
  // extension between the head's end and that byte are replaced; everything after it is copied
  // unchanged.
  const std::size_t old_end = v1_find(bytes, head_end + 1, link_end);
  if (old_end >= bytes.size()) return std::nullopt;
  std::string out(bytes.substr(0, head_end + 1));
  out += new_name.str();
  if (kind == v1_link_kind::board) {
    out += ".SYM:";
  } else {
    out += ".MAP";
    out += static_cast<char>(section_end);
  }
  out += bytes.substr(old_end + 1);
  return out;
}

bool is_conv_original(const WString& name) {
  const std::string& text = name.str();
  // "(Conv)" is 6 characters, so the name needs at least two more before it.
  return text.size() >= 8 && text.compare(text.size() - 6, 6, "(Conv)") == 0;
}
