#pragma once
// WFilePath: a file path in four parts (drive, folder, name, extension) over a
// POSIX path. An absolute path's drive is "/"; a relative path has none.
// Names stored in the game files were written on Windows, so a backslash reads
// as a separator and a leading drive letter ("C:") is dropped.

#include <string>

#include "platform/wstring.h"

class WFilePath {
 public:
  WFilePath() = default;
  WFilePath(const WString& path);
  WFilePath(const char* path);

  WString text() const;       // drive + folder + name + extension
  WString drive() const { return drive_; }          // "/" or ""
  WString folder() const { return folder_; }        // "home/u/games/", "" when none
  WString name() const { return name_; }            // "MYGAME"
  WString extension() const { return extension_; }  // ".OPS", "" when none
  WString file_name() const { return name_ + extension_; }
  WString directory() const { return drive_ + folder_; }

  void set_folder(const WString& folder);  // drive and folder as one text; a trailing '/' is added
  void set_name(const WString& name) { name_ = name; }
  void set_extension(const WString& ext);  // ".OPS" or "OPS"; "" removes it
  void set_file_name(const WString& file_name);

  bool empty() const { return drive_.empty() && folder_.empty() && name_.empty() && extension_.empty(); }
  bool has_drive() const { return !drive_.empty(); }

  // This path taken as a folder, followed by `relative`. An absolute `relative`
  // stands on its own.
  WFilePath joined(const WString& relative) const;

  std::string native() const { return text().to_utf8(); }  // UTF-8 for the OS calls

  friend bool operator==(const WFilePath&, const WFilePath&) = default;

 private:
  WString drive_;
  WString folder_;
  WString name_;
  WString extension_;
};
