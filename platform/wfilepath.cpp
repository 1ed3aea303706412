#include "platform/wfilepath.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool all_ascii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at `at`, or 0.
std::size_t utf8_sequence_at(std::string_view bytes, std::size_t at) {
  const unsigned char c = static_cast<unsigned char>(bytes[at]);
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;       // no overlong forms
    if (c == 0xED) high = 0x9F;      // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;      // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  const unsigned char second = static_cast<unsigned char>(bytes[at + 1]);
  if (second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if ((static_cast<unsigned char>(bytes[at + k]) & 0xC0) != 0x80) return 0;
  return length;
}

// Valid UTF-8 with at least one byte above 127: a path text that cannot be 1252.
bool is_utf8_beyond_ascii(std::string_view bytes) {
  bool beyond = false;
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const std::size_t length = utf8_sequence_at(bytes, i);
    if (length == 0) return false;
    beyond = true;
    i += length;
  }
  return beyond;
}

// One spelling for every path: names stored in files end at their first zero
// byte, a backslash is a separator, a Windows drive letter ("C:\", "C:") means
// nothing here, and repeated separators are one. Every byte looked at is ASCII,
// which UTF-8 never uses inside a letter.
std::string normalized(std::string in) {
  if (auto zero = in.find('\0'); zero != std::string::npos) in.resize(zero);
  for (char& c : in)
    if (c == '\\') c = '/';
  if (in.size() >= 2 && is_ascii_letter(in[0]) && in[1] == ':' && (in.size() == 2 || in[2] == '/'))
    in.erase(0, 2);
  std::string out;
  out.reserve(in.size());
  for (char c : in)
    if (c != '/' || out.empty() || out.back() != '/') out += c;
  return out;
}

// The extension starts at the last dot, but leading dots (".profile", "..")
// belong to the name.
void split_file_name(const std::string& file_name, std::string& name, std::string& extension) {
  std::size_t first = file_name.find_first_not_of('.');
  std::size_t dot = file_name.rfind('.');
  if (first == std::string::npos || dot == std::string::npos || dot < first) {
    name = file_name;
    extension.clear();
  } else {
    name = file_name.substr(0, dot);
    extension = file_name.substr(dot);
  }
}

}  // namespace

WString path_text(std::string_view native) {
  if (all_ascii(native)) return WString(native);
  // 1252 only when it reads back as the same name: its bytes must not also be
  // UTF-8 (a name such as "Ã©" in 1252 is "é" to a reader of stored paths).
  WString spelled = WString::from_utf8(native);
  if (spelled.to_utf8() == native && !is_utf8_beyond_ascii(spelled.str())) return spelled;
  return WString(native);
}

std::string native_path(const WString& text) {
  const std::string& bytes = text.str();
  if (all_ascii(bytes)) return bytes;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = c < 0x80 ? 0 : utf8_sequence_at(bytes, i);
    if (length > 0) {
      out.append(bytes, i, length);
      i += length;
    } else {
      out += WString(std::string_view(bytes).substr(i, 1)).to_utf8();
      ++i;
    }
  }
  return out;
}

std::string native_stored_path(const WString& stored) {
  if (all_ascii(stored.str()) || is_utf8_beyond_ascii(stored.str())) return stored.str();
  return stored.to_utf8();
}

std::size_t stored_path_letters(std::string_view stored) {
  if (!is_utf8_beyond_ascii(stored)) return stored.size();
  std::size_t letters = 0;
  for (char c : stored) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return letters;
}

WFilePath::WFilePath(const WString& path) { parse(native_path(path)); }

WFilePath::WFilePath(const char* path) : WFilePath(WString(path)) {}

WFilePath WFilePath::from_native(std::string_view utf8) {
  WFilePath path;
  path.parse(std::string(utf8));
  return path;
}

WFilePath WFilePath::from_stored(const WString& stored) {
  // The zero that ends a stored name must end it before the bytes are judged.
  std::string bytes = stored.str();
  if (auto zero = bytes.find('\0'); zero != std::string::npos) bytes.resize(zero);
  return from_native(native_stored_path(WString(std::move(bytes))));
}

void WFilePath::parse(std::string raw) {
  std::string text = normalized(std::move(raw));
  drive_.clear();
  folder_.clear();
  std::size_t start = 0;
  if (!text.empty() && text[0] == '/') {
    drive_ = "/";
    start = 1;
  }
  std::size_t slash = text.rfind('/');
  if (slash != std::string::npos && slash >= start) {
    folder_ = text.substr(start, slash + 1 - start);
    start = slash + 1;
  }
  split_file_name(text.substr(start), name_, extension_);
}

WString WFilePath::text() const { return path_text(native()); }

WString WFilePath::shown() const { return WString::from_utf8(native()); }

void WFilePath::set_folder(const WString& folder) {
  std::string text = normalized(native_path(folder));
  if (!text.empty() && text.back() != '/') text += '/';
  if (!text.empty() && text[0] == '/') {
    drive_ = "/";
    folder_ = text.substr(1);
  } else {
    drive_.clear();
    folder_ = std::move(text);
  }
}

void WFilePath::set_extension(const WString& ext) {
  std::string native = native_path(ext);
  if (native.empty() || native[0] == '.')
    extension_ = std::move(native);
  else
    extension_ = "." + native;
}

void WFilePath::set_file_name(const WString& file_name) { split_file_name(native_path(file_name), name_, extension_); }

WFilePath WFilePath::joined(const WString& relative) const {
  WFilePath rest(relative);
  if (rest.has_drive()) return rest;
  std::string base = native();
  if (!base.empty() && base.back() != '/') base += '/';
  return from_native(base + rest.native());
}
