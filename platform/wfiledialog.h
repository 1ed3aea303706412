#pragma once
// The platform's standard file dialog, to open or to save a file.

#include <utility>
#include <vector>

#include "platform/wevents.h"
#include "platform/wstring.h"

class WWindow;

// A share-aware dialog raises ShareViolationEvent when the chosen file is in use by another
// program; path() names that file while the handlers run. A handler that reports the event
// handled refuses the file and the dialog stays open for another choice; when none does,
// the dialog takes the file.
class WFileDialog : public WObject {
 public:
  enum Mode { Open, Save };
  enum Options : unsigned {
    FileMustExist = 1u << 0,
    PathMustExist = 1u << 1,
    HideReadOnly = 1u << 2,
    OverwritePrompt = 1u << 3,
    ShareAware = 1u << 4,  // a chosen file in use raises ShareViolationEvent
  };

  explicit WFileDialog(Mode mode = Open) : mode_(mode) {}

  void set_title(const WString& title) { title_ = title; }
  // Filters in order: a description and its patterns ("VXO Saved Games (*.OPS)", "*.OPS").
  void add_filter(const WString& description, const WString& pattern) { filters_.emplace_back(description, pattern); }
  // Paths here are path texts (wfilepath.h): 1252 when it spells them, else UTF-8.
  // The folder the dialog starts in.
  void set_start_folder(const WString& folder) { start_folder_ = folder; }
  // The proposed file name or path.
  void set_file_name(const WString& name) { file_name_ = name; }
  void set_default_extension(const WString& ext) { default_extension_ = ext; }
  void set_ok_text(const WString& text) { ok_text_ = text; }
  void set_options(unsigned options) { options_ = options; }

  // Runs the dialog modally; true when the user chose a file, which path() then names.
  bool show(WWindow* owner);
  const WString& path() const { return path_; }

  // The platform reports, while the dialog runs, that the chosen file is in use by
  // another program: true when the dialog takes it all the same. A dialog that is not
  // share-aware refuses it with its own warning. Linux does not lock files, so only
  // the test seam reports this.
  bool accepts_file_in_use(const WString& path) const;

  Mode mode() const { return mode_; }
  const WString& title() const { return title_; }
  const std::vector<std::pair<WString, WString>>& filters() const { return filters_; }
  const WString& start_folder() const { return start_folder_; }
  const WString& file_name() const { return file_name_; }
  const WString& default_extension() const { return default_extension_; }
  const WString& ok_text() const { return ok_text_; }
  unsigned options() const { return options_; }

 private:
  Mode mode_;
  WString title_, start_folder_, file_name_, default_extension_, ok_text_, path_;
  std::vector<std::pair<WString, WString>> filters_;
  unsigned options_ = 0;
};
