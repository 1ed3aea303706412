#pragma once
// Whole files in and out. Readers take a file's bytes into memory and walk them with a
// bounded cursor; writers build the whole file in memory and save it in one go.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/wfilepath.h"

// The file's first `limit` bytes (all of a shorter file), or nothing when it cannot be
// opened and read.
std::optional<std::string> read_file_head(const WFilePath& path, std::size_t limit);

// Writes the bytes to a temporary file beside the target, which replaces the target only
// when every byte was written and flushed to the disk: a failed save never damages or
// shortens the file that was there. The saved file keeps the old one's permissions, a
// symbolic link is saved through to its target, and a read-only target is refused. False
// when the save failed. (wfile::save_safely; every file the program writes goes this way.)
// `changes`, when given, says what of the old file's owner, group and mode the save could
// not keep (another user's file saved by an ordinary user); `error`, when given, why the
// save failed (wfile::failure_reason gives its words).
bool save_file_safely(const WFilePath& target, const std::string& bytes, wfile::save_changes* changes = nullptr,
                      int* error = nullptr);

// Copies that land together with a save: a game saved under a new name takes its
// companion files along, and none of them may replace a file unless the game is written.
// Each copy is written whole beside its target at once; commit() puts them all in their
// targets' places, and a batch dropped without a commit leaves every target as it was.
class copy_batch {
 public:
  // False when the copy could not be written whole; failed_from() and failed_to() then
  // name it, and the copies staged before it stay staged.
  bool copy(const WFilePath& from, const WFilePath& to);
  // Puts the copies in place; false when one could not take its place (failed_to()).
  bool commit();
  // The copies staged so far, and the dropping of those staged after such a count.
  std::size_t size() const { return staged_.size(); }
  void drop_after(std::size_t kept);
  const WFilePath& failed_from() const { return failed_from_; }
  const WFilePath& failed_to() const { return failed_to_; }
  // Why that copy failed: the system's error number (wfile::failure_reason gives its words).
  int failed_error() const { return failed_error_; }
  // The copies committed that could not keep all of the replaced file's owner, group
  // and mode, with what they lost.
  const std::vector<std::pair<WFilePath, wfile::save_changes>>& changed() const { return changed_; }

 private:
  std::vector<wfile::staged_save> staged_;
  std::vector<WFilePath> targets_;
  WFilePath failed_from_, failed_to_;
  int failed_error_ = 0;
  std::vector<std::pair<WFilePath, wfile::save_changes>> changed_;
};
