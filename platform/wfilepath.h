#pragma once
// WFilePath: a file path in four parts (drive, folder, name, extension) over a
// POSIX path. An absolute path's drive is "/"; a relative path has none.
// Names stored in the game files were written on Windows, so a backslash reads
// as a separator and a leading drive letter ("C:") is dropped.
//
// A path keeps the file system's own bytes (UTF-8), so that it always names the
// file it was made from. The program holds and stores a path as a path text, a
// WString: the Windows-1252 bytes of the path when 1252 can spell it (as every
// file written so far holds it), else its UTF-8 bytes (a folder named in
// Cyrillic, Greek, Chinese...). A path text is shown through shown(), never as
// it stands: its UTF-8 bytes are not the program's text.

#include <string>
#include <string_view>

#include "platform/wstring.h"

// The path text of file-system bytes: 1252 when that spells the same file and reads
// back as such, else the UTF-8 bytes themselves.
WString path_text(std::string_view native);
// The file-system bytes a path text names. It takes every well-formed UTF-8
// sequence as UTF-8 and every other byte as 1252, so a folder in UTF-8 followed by
// a name in 1252 (a name read from a game file) still names the file.
std::string native_path(const WString& text);
// A path text read from a file: UTF-8 when it is valid UTF-8 with bytes above 127,
// else 1252 throughout.
std::string native_stored_path(const WString& stored);
// The letters of a stored path, which its limits count: a byte each in 1252, a
// letter of two to four bytes in UTF-8.
std::size_t stored_path_letters(std::string_view stored);

class WFilePath {
 public:
  WFilePath() = default;
  // Only a path text makes a path, and only when asked: a text shown to the user is no
  // path text (shown() is the way from one to the other), so none is taken for one unseen.
  explicit WFilePath(const WString& path);  // a path text
  explicit WFilePath(const char* path);
  // A path as the file system gives it (directory listings, the environment, argv).
  static WFilePath from_native(std::string_view utf8);
  // A path as a settings or game file stores it.
  static WFilePath from_stored(const WString& stored);

  WString text() const;  // drive + folder + name + extension, as a path text
  WString drive() const { return path_text(drive_); }          // "/" or ""
  WString folder() const { return path_text(folder_); }        // "home/u/games/", "" when none
  WString name() const { return path_text(name_); }            // "MYGAME"
  WString extension() const { return path_text(extension_); }  // ".OPS", "" when none
  WString file_name() const { return path_text(name_ + extension_); }
  WString directory() const { return path_text(drive_ + folder_); }
  // The path as the program's text, to be shown: a letter 1252 lacks shows as '?'.
  WString shown() const;
  WString shown_name() const { return WString::from_utf8(name_); }
  WString shown_file_name() const { return WString::from_utf8(name_ + extension_); }

  void set_folder(const WString& folder);  // drive and folder as one text; a trailing '/' is added
  void set_name(const WString& name) { name_ = native_path(name); }
  void set_extension(const WString& ext);  // ".OPS" or "OPS"; "" removes it
  void set_file_name(const WString& file_name);

  bool empty() const { return drive_.empty() && folder_.empty() && name_.empty() && extension_.empty(); }
  bool has_drive() const { return !drive_.empty(); }

  // This path taken as a folder, followed by `relative`. An absolute `relative`
  // stands on its own.
  WFilePath joined(const WString& relative) const;

  std::string native() const { return drive_ + folder_ + name_ + extension_; }  // UTF-8 for the OS calls

  friend bool operator==(const WFilePath&, const WFilePath&) = default;

 private:
  void parse(std::string text);

  std::string drive_;
  std::string folder_;
  std::string name_;
  std::string extension_;
};
