#include "platform/wfilepath.h"

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// One spelling for every path: names stored in files end at their first zero
// byte, a backslash is a separator, a Windows drive letter ("C:\", "C:") means
// nothing here, and repeated separators are one.
std::string normalized(const WString& text) {
  std::string in = text.str();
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
void split_file_name(const std::string& file_name, WString& name, WString& extension) {
  std::size_t first = file_name.find_first_not_of('.');
  std::size_t dot = file_name.rfind('.');
  if (first == std::string::npos || dot == std::string::npos || dot < first) {
    name = WString(file_name);
    extension = WString();
  } else {
    name = WString(file_name.substr(0, dot));
    extension = WString(file_name.substr(dot));
  }
}

}  // namespace

WFilePath::WFilePath(const WString& path) {
  std::string text = normalized(path);
  std::size_t start = 0;
  if (!text.empty() && text[0] == '/') {
    drive_ = "/";
    start = 1;
  }
  std::size_t slash = text.rfind('/');
  if (slash != std::string::npos && slash >= start) {
    folder_ = WString(text.substr(start, slash + 1 - start));
    start = slash + 1;
  }
  split_file_name(text.substr(start), name_, extension_);
}

WFilePath::WFilePath(const char* path) : WFilePath(WString(path)) {}

WString WFilePath::text() const { return drive_ + folder_ + name_ + extension_; }

void WFilePath::set_folder(const WString& folder) {
  std::string text = normalized(folder);
  if (!text.empty() && text.back() != '/') text += '/';
  if (!text.empty() && text[0] == '/') {
    drive_ = "/";
    folder_ = WString(text.substr(1));
  } else {
    drive_ = WString();
    folder_ = WString(text);
  }
}

void WFilePath::set_extension(const WString& ext) {
  if (ext.empty() || ext[0] == '.')
    extension_ = ext;
  else
    extension_ = "." + ext;
}

void WFilePath::set_file_name(const WString& file_name) {
  split_file_name(file_name.str(), name_, extension_);
}

WFilePath WFilePath::joined(const WString& relative) const {
  WFilePath rest(relative);
  if (rest.has_drive()) return rest;
  WString base = text();
  if (!base.empty() && !base.ends_with("/")) base += '/';
  return WFilePath(base + rest.text());
}
