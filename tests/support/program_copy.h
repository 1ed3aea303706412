#pragma once
// A copy of the program, as far as its settings go: the preferences, the recent games and
// the default folders it holds in memory, and what it last read from or wrote to the
// settings files. Two of them take turns in one test, as two copies of the program run
// side by side on one settings folder: enter() makes a copy's values the program's, and
// leave() keeps the program's values as that copy's.

#include <array>
#include <cstring>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "data/preferences.h"
#include "files/settings_files.h"

class ProgramCopy {
 public:
  // A copy that has not started yet: the start values, nothing read. The program's own
  // values are left as they are.
  ProgramCopy() {
    const std::vector<std::string> running = held();
    std::array<WFilePath, 5> recent;
    for (std::size_t i = 0; i < recent.size(); ++i) recent[i] = recent_game_paths[i];
    const default_path_names_struct folders = default_paths;
    reset_preferences();
    preferences_ = held();
    restore(running);
    for (std::size_t i = 0; i < recent.size(); ++i) recent_game_paths[i] = recent[i];
    default_paths = folders;
  }

  // This copy's values become the program's.
  void enter() const {
    restore(preferences_);
    for (std::size_t i = 0; i < recent_.size(); ++i) recent_game_paths[i] = recent_[i];
    default_paths = folders_;
    settings_files_seen() = seen_;
  }
  // The program's values are kept as this copy's.
  void leave() {
    preferences_ = held();
    for (std::size_t i = 0; i < recent_.size(); ++i) recent_[i] = recent_game_paths[i];
    folders_ = default_paths;
    seen_ = settings_files_seen();
  }

 private:
  // Every preference's bytes, row by row of the preference table.
  static std::vector<std::string> held() {
    std::vector<std::string> values;
    for (const preference_row& row : preference_table())
      std::visit([&](auto* variable) {
        values.emplace_back(reinterpret_cast<const char*>(variable), sizeof(*variable) * row.elements);
      }, row.variable);
    return values;
  }
  static void restore(const std::vector<std::string>& values) {
    std::size_t i = 0;
    for (const preference_row& row : preference_table())
      std::visit([&](auto* variable) {
        static_assert(std::is_trivially_copyable_v<std::remove_pointer_t<decltype(variable)>>);
        std::memcpy(static_cast<void*>(variable), values[i++].data(), sizeof(*variable) * row.elements);
      }, row.variable);
  }

  std::vector<std::string> preferences_;
  std::array<WFilePath, 5> recent_;
  default_path_names_struct folders_;
  settings_seen seen_;
};
