#pragma once
// Files and folders on disk. Paths are WFilePaths, which keep the names on disk
// (UTF-8) as they are. No function here throws: a failure is its result.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/wfilepath.h"

namespace wfile {

// A regular file that can be opened for reading.
bool exists(const WFilePath& path);
// A regular file that this user may run as a program.
bool is_executable(const WFilePath& path);
bool folder_exists(const WFilePath& path);

// Copies a file, replacing an existing target.
bool copy(const WFilePath& from, const WFilePath& to);
// Renames a file or folder; fails when the target already exists.
bool rename(const WFilePath& from, const WFilePath& to);
// Renames over an existing target in one step: the last move of a safe save.
bool replace(const WFilePath& from, const WFilePath& to);
// What a save could not carry over from the file it replaced. The new file is made by the
// user who saves; an ordinary user may not give it to another user, nor to a group they
// are not in. It then belongs to that user (and their group), and the group's rights keep
// only what every user had anyway, so that no one gains a right through the new group.
struct save_changes {
  bool owner_lost = false;  // the file now belongs to the user who saved it
  bool group_lost = false;  // ... and to that user's group
  std::uint32_t old_owner = 0, old_group = 0;  // user and group ids of the file replaced
  std::uint32_t rights_dropped = 0;            // permission bits the new file does not have
  bool any() const { return owner_lost || group_lost || rights_dropped != 0; }
};

// A save in two steps, for files that must land together or not at all (a game and the
// files that go with it): write() or copy() puts the whole new file beside the target now,
// commit() puts it in the target's place. Dropped without a commit, it leaves nothing.
//
// The new file is a temporary file of its own beside the target (the target's name, a
// random part, the process's number and ".tmp"), created exclusively and locked while the
// save lives, flushed to
// the disk before it replaces the target; the folder is flushed after. Saves of one file
// from two windows or two programs at once never touch each other's temporary files: each
// lands whole, and the last one to land is the file. A temporary file left by a save that
// was killed (its process gone, the file no longer locked) is removed by the next save of
// the same file.
//
// What the user relies on stays: a target reached through symbolic links is the file at
// their end (the links stay), the new file has the old one's owner, group and mode as far
// as the system allows (changes() says what was not kept), and a read-only target (no
// write bit, or not writable by this user) is refused.
class staged_save {
 public:
  staged_save() = default;
  ~staged_save() { drop(); }
  staged_save(staged_save&& other) noexcept;
  staged_save& operator=(staged_save&& other) noexcept;
  staged_save(const staged_save&) = delete;
  staged_save& operator=(const staged_save&) = delete;

  // The bytes as the new file; false, with nothing left behind, when they could not be
  // written whole (or the target is refused). A staged save holds one file.
  bool write(const WFilePath& target, const std::string& bytes);
  // The bytes of a regular file as the new file, read as they are written.
  bool copy(const WFilePath& source, const WFilePath& target);
  // Puts the new file in the target's place; false (the temporary file then gone, the
  // target as it was) when it cannot.
  bool commit();
  // Removes the new file, leaving the target as it was.
  void drop();
  bool staged() const { return lock_fd_ >= 0; }
  const save_changes& changes() const { return changes_; }
  // Why the last write(), copy() or commit() failed: the system's error number (0 when
  // it did not fail), for failure_reason().
  int error() const { return error_; }

 private:
  template <class Fill>
  bool stage(const WFilePath& target, Fill fill);

  int lock_fd_ = -1;  // the temporary file, open and locked until commit or drop
  std::string temporary_, path_, folder_;
  save_changes changes_;
  int error_ = 0;
};

// Saves the bytes as the target in one go (a staged save committed at once). False when
// the save failed: the old file then stays as it was. `changes`, when given, says what of
// the old file's owner, group and mode was not kept; `error`, when given, why the save
// failed (the system's error number, 0 when it did not).
bool save_safely(const WFilePath& target, const std::string& bytes, save_changes* changes = nullptr,
                 int* error = nullptr);
// The system's words for an error number of a failed save ("No space left on device").
WString failure_reason(int error);
// Copies a regular file over the target as save_safely saves: the target is whole, the
// old file or the copy, whatever happens. False when the copy failed.
bool copy_safely(const WFilePath& from, const WFilePath& to);
// Root may create files in any folder, whatever its mode, so a test run as root cannot
// make a folder refuse a save by its mode alone. While a check is set, a save into a
// folder it names (UTF-8, as on the disk, "." for the current folder) fails before
// anything is written, as the system fails an ordinary user in a read-only folder. An
// empty check (the default) refuses nothing.
void set_save_refusal(std::function<bool(const std::string& folder)> refuses);
// A full disk cannot be made at will in a test. While an error number is set, the bytes of
// every save fail to be written with it (the temporary file made, then removed), as a
// write into a full disk fails; 0 (the default) lets them be written.
void set_failing_writes(int error);
// Holds a folder through one read of a file in it and the write of that file back: another
// copy of the program that takes the same folder meanwhile waits until this hold ends, so
// that neither writes its file over what the other wrote after it read. Only this program
// takes it; where the folder cannot be held (a file system without locks) the work goes on
// without. Held briefly, never across a question to the user.
class folder_hold {
 public:
  explicit folder_hold(const WFilePath& folder);
  ~folder_hold();
  folder_hold(const folder_hold&) = delete;
  folder_hold& operator=(const folder_hold&) = delete;

 private:
  int fd_ = -1;  // the folder, open and locked; -1 when not held
};
// Another copy's hold cannot be seen waiting from a test: while a notice is set, it is
// called each time a hold is about to wait for another one.
void set_hold_wait_notice(std::function<void()> notice);
// Deletes a file (never a folder); false when there was none to delete.
bool remove(const WFilePath& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool make_folder(const WFilePath& path);

// The regular files in the pattern's folder whose names match the pattern's
// file name ('*', '?' one letter, letters of any script in any case; "*.*" is every
// file), sorted by file name. A name that is not UTF-8 names no file the program could
// name again, and is left out.
std::vector<WFilePath> find(const WFilePath& pattern);

// Two path texts equal with letters in any case, the letters of every script.
bool same_text_any_case(const WString& a, const WString& b);

// Names stored in files were written where case does not matter. Gives the
// path itself when it exists, else the path found by matching each part in any
// case (the lowest name in byte order among several), else the path unchanged.
WFilePath resolve_existing(const WFilePath& path);

std::int64_t file_size(const WFilePath& path);  // -1 when it cannot be read
std::optional<std::int64_t> last_write_time(const WFilePath& path);  // seconds since 1970

// Which file a path names now, and as what version of it: a save that puts a new file in
// its place (as every save here does) gives another identity, and so does a write into
// the file itself (its size or its time to the nanosecond). Followed through symbolic
// links; nothing when there is no such file.
struct file_identity {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = 0, written_ns = 0;
  bool operator==(const file_identity&) const = default;
};
std::optional<file_identity> identity_of(const WFilePath& path);

// Folders, as folder paths (the text ends in '/').
WFilePath program_folder();   // the executable's folder: the demo, the sounds, the help
WFilePath settings_folder();  // the three settings files: VEXILLO_HOME when set, else the program folder
// Puts a folder in place of the executable's (tests and benchmarks run the program from a
// folder of their own); an empty path gives the executable's folder back.
void set_program_folder(const WFilePath& folder);
WFilePath home_folder();
WFilePath current_folder();
bool set_current_folder(const WFilePath& folder);

// A start folder (a path text) read from the settings: empty or a bare drive
// root ("C:\") means the user's home folder.
WFilePath start_folder(const WString& stored);

}  // namespace wfile
