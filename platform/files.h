#pragma once
// Files and folders on disk. Paths are WFilePaths of Windows-1252 text; the
// names on disk are UTF-8. No function here throws: a failure is its result.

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
// Saves the bytes as the target without ever leaving it damaged: they go to a temporary
// file beside it (the target's name and ".tmp"), which is flushed to the disk and only
// then renamed over the target; the folder is flushed after the rename. On any failure
// the old file stays as it was and the temporary file is gone. What the user relies on
// stays too: a target reached through symbolic links is the file at their end (the links
// stay), the new file has the old one's owner, group and mode, and a read-only target (no
// write bit, or not writable by this user) is refused. A temporary file left by a save
// that was killed is removed, never written through. False when the save failed.
bool save_safely(const WFilePath& target, const std::string& bytes);
// Root may create files in any folder, whatever its mode, so a test run as root cannot
// make a folder refuse a save by its mode alone. While a check is set, a save into a
// folder it names (UTF-8, as on the disk, "." for the current folder) fails before
// anything is written, as the system fails an ordinary user in a read-only folder. An
// empty check (the default) refuses nothing.
void set_save_refusal(std::function<bool(const std::string& folder)> refuses);
// Deletes a file (never a folder); false when there was none to delete.
bool remove(const WFilePath& path);
// Creates the folder and its missing parents; true when it exists afterwards.
bool make_folder(const WFilePath& path);

// The regular files in the pattern's folder whose names match the pattern's
// file name ('*', '?', any case; "*.*" is every file), sorted by file name.
std::vector<WFilePath> find(const WFilePath& pattern);

// Names stored in files were written where case does not matter. Gives the
// path itself when it exists, else the path found by matching each part in any
// case (the lowest name in byte order among several), else the path unchanged.
WFilePath resolve_existing(const WFilePath& path);

std::int64_t file_size(const WFilePath& path);  // -1 when it cannot be read
std::optional<std::int64_t> last_write_time(const WFilePath& path);  // seconds since 1970

// Folders, as folder paths (the text ends in '/').
WFilePath program_folder();   // the executable's folder: the demo, the sounds, the help
WFilePath settings_folder();  // the three settings files: VEXILLO_HOME when set, else the program folder
// Puts a folder in place of the executable's (tests and benchmarks run the program from a
// folder of their own); an empty path gives the executable's folder back.
void set_program_folder(const WFilePath& folder);
WFilePath home_folder();
WFilePath current_folder();
bool set_current_folder(const WFilePath& folder);

// A start folder read from the settings: empty or a bare drive root ("C:\")
// means the user's home folder.
WFilePath start_folder(const WString& stored);

}  // namespace wfile
