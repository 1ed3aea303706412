#include "platform/files.h"

#include <QString>

#include <fcntl.h>
#include <sys/file.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace wfile {

namespace {

WFilePath as_folder(const WString& text) {
  WFilePath folder;
  folder.set_folder(text);
  return folder;
}

// A folder the system names (the environment, the executable's place), in its own bytes.
WFilePath native_folder(std::string native) {
  if (!native.empty() && native.back() != '/') native += '/';
  return WFilePath::from_native(native);
}

// A name read from the disk as the code points it is matched by, case folded. A
// name that is not UTF-8 could not be named again, so it is left out.
bool folded_name(const std::string& utf8, std::u32string& folded) {
  const QString name = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  if (name.toUtf8().toStdString() != utf8) return false;
  folded.clear();
  for (char32_t u : name.toCaseFolded().toUcs4()) folded += u;
  return true;
}

std::u32string folded_text(const std::string& utf8) {
  std::u32string folded;
  folded_name(utf8, folded);
  return folded;
}

// '*' matches any run of characters, '?' exactly one; letters in any case.
bool glob_matches(const std::u32string& pattern, const std::u32string& name) {
  std::size_t p = 0, i = 0;
  std::size_t star = std::u32string::npos, resume = 0;
  while (i < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      star = p++;
      resume = i;
    } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[i])) {
      ++p;
      ++i;
    } else if (star != std::u32string::npos) {
      p = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

bool is_folder(const std::string& native) {
  std::error_code ec;
  return fs::is_directory(native, ec);
}

// Writes every byte, going on after a write the system cut short.
bool write_all(int fd, std::string_view bytes) {
  const char* at = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t done = ::write(fd, at, left);
    if (done < 0 && errno == EINTR) continue;
    if (done == 0) errno = EIO;  // nothing written and no error told: the device gave up
    if (done <= 0) return false;
    at += done;
    left -= static_cast<std::size_t>(done);
  }
  return true;
}

// The file a save replaces: the end of a chain of symbolic links (a link stays a link,
// and the file it names takes the new bytes), or the path itself when it is no link.
// Nothing for a chain that loops or cannot be read.
std::optional<std::string> link_target(std::string path) {
  constexpr int most_links = 40;  // as the system allows in one path
  for (int hop = 0; hop < most_links; ++hop) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
    std::error_code ec;
    fs::path next = fs::read_symlink(path, ec);
    if (ec) return std::nullopt;
    if (next.is_relative()) next = fs::path(path).parent_path() / next;
    path = next.string();
  }
  return std::nullopt;
}

std::string folder_of(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// A file that may not be changed in place is not replaced either, though its folder
// would let a rename do it. A file with no write bit at all is read-only even for root,
// who may write anything else. Why it may not be written (a read-only file system, a
// permission), or 0 when it may.
int read_only_reason(const std::string& path, const struct stat& file) {
  if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno != 0 ? errno : EACCES;
  return 0;
}

// The new file takes the old one's owner, group and mode, so a private game stays
// private and a shared one shared. A user who may not give it the old owner still saves
// it as their own; one who may not give it the old group gives it their own group, with
// only the rights every user had on the old file, never the old group's own.
bool keep_owner_and_mode(int fd, const struct stat& old, save_changes& changes) {
  mode_t mode = old.st_mode & 07777;
  changes.old_owner = old.st_uid;
  changes.old_group = old.st_gid;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    changes.owner_lost = old.st_uid != ::geteuid();
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
      struct stat made {};
      changes.group_lost = ::fstat(fd, &made) != 0 || made.st_gid != old.st_gid;
      if (changes.group_lost) {
        const mode_t everyone = (mode & S_IRWXO) << 3;
        mode = (mode & ~static_cast<mode_t>(S_IRWXG)) | (mode & everyone & S_IRWXG);
      }
    }
  }
  if (::fchmod(fd, mode) != 0) return false;
  struct stat made {};
  if (::fstat(fd, &made) != 0) return false;
  // The system may clear bits of its own accord (a set-group-id bit of a group not ours).
  changes.rights_dropped = (old.st_mode & 07777) & ~(made.st_mode & 07777);
  return true;
}

// A save's temporary file is the target's name, a dot, six random letters or digits, a
// dash, the saving process's number and ".tmp": its own, whatever other saves of the same
// file run at the same time.
constexpr std::size_t temporary_random_part = 6;
constexpr const char* temporary_ending = ".tmp";

// The number of the process that saves through a temporary file of the target's, or
// nothing when the name is not one.
std::optional<pid_t> temporary_of(const std::string& name, const std::string& target_name) {
  const std::size_t ending = std::char_traits<char>::length(temporary_ending);
  const std::size_t random_at = target_name.size() + 1, pid_at = random_at + temporary_random_part + 1;
  if (name.size() <= pid_at + ending || !name.ends_with(temporary_ending)) return std::nullopt;
  if (name.compare(0, target_name.size(), target_name) != 0 || name[target_name.size()] != '.') return std::nullopt;
  const std::string_view random = std::string_view(name).substr(random_at, temporary_random_part);
  if (!std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) ||
      name[pid_at - 1] != '-')
    return std::nullopt;
  const std::string_view digits = std::string_view(name).substr(pid_at, name.size() - ending - pid_at);
  std::int64_t pid = 0;
  for (char c : digits) {
    if (!std::isdigit(static_cast<unsigned char>(c)) || pid > INT32_MAX / 10) return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return static_cast<pid_t>(pid);
}

// A process of that number runs (perhaps another user's, which may not be signalled).
bool process_runs(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Creates a temporary file of its own beside `path` and locks it; its descriptor, or -1.
// A save locks its temporary file from creation to its rename, so that another save can
// tell a live file from one a killed save left.
int create_locked_temporary(const std::string& path, mode_t mode, std::string& temporary) {
  static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^ (std::uint64_t(::getpid()) << 32)};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = path + ".";
    for (std::size_t i = 0; i < temporary_random_part; ++i) temporary += letters[pick(random)];
    temporary += "-" + std::to_string(::getpid()) + temporary_ending;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    int locked;
    do locked = ::flock(fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    // Between the creation and the lock another save may have taken the new file for a
    // killed save's and removed it: then it is no longer ours, and another name is tried.
    struct stat opened {}, named {};
    if (locked == 0 && ::fstat(fd, &opened) == 0 && ::lstat(temporary.c_str(), &named) == 0 && same_file(opened, named))
      return fd;
    const int lock_error = errno;
    ::close(fd);
    if (locked != 0) {
      ::unlink(temporary.c_str());
      errno = lock_error;
      return -1;
    }
  }
  errno = EEXIST;
  return -1;
}

// Removes the temporary files of saves of `path` that were killed: those whose process
// is gone and that no save holds locked, and links named as one. What cannot be opened or
// locked, or is no regular file, is left alone. The process is asked first, as a save
// locks its new file only just after making it; the lock guards a save whose process
// cannot be seen from here (another machine sharing the folder).
void remove_abandoned_temporaries(const std::string& path) {
  const fs::path target(path);
  const std::string target_name = target.filename().string();
  std::error_code ec;
  fs::directory_iterator it(folder_of(path), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> saver = temporary_of(name, target_name);
    if (!saver) continue;
    const std::string leftover = it->path().string();
    // A link never is a save's own file, and removing it touches nothing it names.
    struct stat entry {};
    if (::lstat(leftover.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) {
      ::unlink(leftover.c_str());
      continue;
    }
    if (process_runs(*saver)) continue;
    int fd = ::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fd = ::open(leftover.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(leftover.c_str(), &named) == 0 && same_file(opened, named))
      ::unlink(leftover.c_str());
    ::close(fd);
  }
}

std::function<bool(const std::string&)>& save_refusal() {
  static std::function<bool(const std::string&)> refuses;
  return refuses;
}

int& failing_writes() {
  static int error = 0;
  return error;
}

bool is_present(const std::string& native) {
  std::error_code ec;
  return fs::exists(native, ec);
}

// The entry of `folder` (file-system bytes) whose name equals `wanted` in any case;
// the lowest in byte order when several do.
std::optional<std::string> match_in_folder(const std::string& folder, const std::string& wanted, bool want_folder) {
  std::optional<std::string> best;
  const std::u32string wanted_folded = folded_text(wanted);
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
  std::u32string folded;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!folded_name(name, folded) || folded != wanted_folded || (best && *best <= name)) continue;
    std::error_code type_ec;
    if (want_folder && !it->is_directory(type_ec)) continue;
    best = name;
  }
  return best;
}

}  // namespace

bool exists(const WFilePath& path) {
  if (path.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(path.native(), ec)) return false;
  std::ifstream in(path.native(), std::ios::binary);
  return in.is_open();
}

bool is_executable(const WFilePath& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path.native(), ec) && ::access(path.native().c_str(), X_OK) == 0;
}

bool folder_exists(const WFilePath& path) { return !path.empty() && is_folder(path.native()); }

bool copy(const WFilePath& from, const WFilePath& to) {
  if (from.empty() || to.empty()) return false;
  std::error_code ec;
  bool copied = fs::copy_file(from.native(), to.native(), fs::copy_options::overwrite_existing, ec);
  return copied && !ec;
}

bool rename(const WFilePath& from, const WFilePath& to) {
  if (from.empty() || to.empty()) return false;
  std::error_code ec;
  // Any entry at the target blocks the rename, even a dangling link; so does
  // not being able to tell.
  fs::file_status target = fs::symlink_status(to.native(), ec);
  if (target.type() != fs::file_type::not_found) return false;
  fs::rename(from.native(), to.native(), ec);
  return !ec;
}

bool replace(const WFilePath& from, const WFilePath& to) {
  if (from.empty() || to.empty()) return false;
  std::error_code ec;
  fs::rename(from.native(), to.native(), ec);
  return !ec;
}

void set_save_refusal(std::function<bool(const std::string& folder)> refuses) {
  save_refusal() = std::move(refuses);
}

void set_failing_writes(int error) { failing_writes() = error; }

namespace {
std::function<void()>& hold_wait_notice() {
  static std::function<void()> notice;
  return notice;
}
}  // namespace

void set_hold_wait_notice(std::function<void()> notice) { hold_wait_notice() = std::move(notice); }

folder_hold::folder_hold(const WFilePath& folder) {
  if (folder.empty()) return;
  fd_ = ::open(folder.native().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  if (locked != 0 && errno == EWOULDBLOCK) {
    if (hold_wait_notice()) hold_wait_notice()();
    do locked = ::flock(fd_, LOCK_EX);
    while (locked != 0 && errno == EINTR);
  }
  if (locked != 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

folder_hold::~folder_hold() {
  if (fd_ < 0) return;
  // Let go before closing: a process started meanwhile shares the open folder, and the
  // lock would otherwise last until it ended too.
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
}

WString failure_reason(int error) {
  if (error == 0) return WString();
  return WString::from_utf8(std::strerror(error));
}

staged_save::staged_save(staged_save&& other) noexcept { *this = std::move(other); }

staged_save& staged_save::operator=(staged_save&& other) noexcept {
  if (this != &other) {
    drop();
    lock_fd_ = std::exchange(other.lock_fd_, -1);
    temporary_ = std::move(other.temporary_);
    path_ = std::move(other.path_);
    folder_ = std::move(other.folder_);
    changes_ = other.changes_;
    error_ = other.error_;
  }
  return *this;
}

template <class Fill>
bool staged_save::stage(const WFilePath& target, Fill fill) {
  drop();
  changes_ = {};
  // Each failure keeps the system's reason, so that the user is told why, not only that.
  auto fail = [this](int error) {
    error_ = error;
    return false;
  };
  error_ = 0;
  if (target.empty()) return fail(ENOENT);
  const std::optional<std::string> end_of_links = link_target(target.native());
  if (!end_of_links) return fail(ELOOP);
  const std::string path = *end_of_links;

  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) return fail(EISDIR);
  if (replacing && !S_ISREG(old.st_mode)) return fail(EACCES);
  if (const int read_only = replacing ? read_only_reason(path, old) : 0) return fail(read_only);
  const std::string folder = folder_of(path);
  // Refused as the system refuses an ordinary user in a read-only folder.
  if (save_refusal() && save_refusal()(folder)) return fail(EACCES);

  remove_abandoned_temporaries(path);
  // Private until it carries the old file's owner and mode, which may be narrower than
  // a new file's.
  std::string temporary;
  int fd = create_locked_temporary(path, replacing ? 0600 : 0666, temporary);
  if (fd < 0) return fail(errno);
  bool written = !replacing || keep_owner_and_mode(fd, old, changes_);
  // On the disk before the rename, so that a crash leaves either the old file or the
  // whole new one under the target's name, never an empty or short one.
  if (written && failing_writes() != 0) {
    errno = failing_writes();
    written = false;
  }
  written = written && fill(fd) && ::fsync(fd) == 0;
  // The descriptor stays open, and so the lock held, until the rename or the drop; the
  // bytes are on the disk already, so its close has nothing left to report.
  if (!written) {
    error_ = errno != 0 ? errno : EIO;
    ::unlink(temporary.c_str());
    ::close(fd);
    return false;
  }
  lock_fd_ = fd;
  temporary_ = std::move(temporary);
  path_ = path;
  folder_ = folder;
  return true;
}

bool staged_save::write(const WFilePath& target, const std::string& bytes) {
  return stage(target, [&](int fd) { return write_all(fd, bytes); });
}

bool staged_save::copy(const WFilePath& source, const WFilePath& target) {
  error_ = 0;
  if (source.empty()) {
    error_ = ENOENT;
    return false;
  }
  const int in = ::open(source.native().c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    error_ = errno;
    return false;
  }
  struct stat entry {};
  const bool regular = ::fstat(in, &entry) == 0 && S_ISREG(entry.st_mode);
  if (!regular) error_ = EINVAL;
  const bool copied = regular && stage(target, [in](int fd) {
    std::string chunk(std::size_t{1} << 20, '\0');
    for (;;) {
      const ssize_t got = ::read(in, chunk.data(), chunk.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return false;
      if (got == 0) return true;
      if (!write_all(fd, std::string_view(chunk.data(), static_cast<std::size_t>(got)))) return false;
    }
  });
  ::close(in);
  return copied;
}

bool staged_save::commit() {
  if (lock_fd_ < 0) return false;
  // The lock is held through the rename: until then the file is a live save's.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    drop();
    error_ = error;
    return false;
  }
  ::close(std::exchange(lock_fd_, -1));
  temporary_.clear();
  // The rename itself lasts once the folder is on the disk; the save has succeeded
  // either way, so a folder that cannot be flushed changes nothing.
  int folder_fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
  return true;
}

void staged_save::drop() {
  if (lock_fd_ < 0) return;
  ::unlink(temporary_.c_str());
  ::close(std::exchange(lock_fd_, -1));
  temporary_.clear();
}

bool save_safely(const WFilePath& target, const std::string& bytes, save_changes* changes, int* error) {
  staged_save save;
  const bool saved = save.write(target, bytes) && save.commit();
  if (changes) *changes = saved ? save.changes() : save_changes{};
  if (error) *error = saved ? 0 : save.error();
  return saved;
}

bool copy_safely(const WFilePath& from, const WFilePath& to) {
  staged_save save;
  return save.copy(from, to) && save.commit();
}

bool remove(const WFilePath& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::file_status status = fs::symlink_status(path.native(), ec);
  if (!fs::exists(status) || fs::is_directory(status)) return false;
  bool removed = fs::remove(path.native(), ec);
  return removed && !ec;
}

bool make_folder(const WFilePath& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path.native(), ec);
  return is_folder(path.native());
}

std::vector<WFilePath> find(const WFilePath& pattern) {
  std::vector<WFilePath> found;
  const std::string wanted = native_path(pattern.file_name());
  if (wanted.empty()) return found;
  const bool every = wanted == "*" || wanted == "*.*";
  const std::u32string wanted_folded = folded_text(wanted);
  const std::string folder = native_path(pattern.directory());
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
  std::u32string folded;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (!folded_name(name, folded)) continue;
    if (!every && !glob_matches(wanted_folded, folded)) continue;
    found.push_back(WFilePath::from_native(folder + name));
  }
  std::sort(found.begin(), found.end(),
            [](const WFilePath& a, const WFilePath& b) { return a.file_name() < b.file_name(); });
  return found;
}

bool same_text_any_case(const WString& a, const WString& b) {
  return folded_text(native_path(a)) == folded_text(native_path(b));
}

WFilePath resolve_existing(const WFilePath& path) {
  if (path.empty() || is_present(path.native())) return path;

  const WFilePath parts = path;
  std::vector<std::string> folders;
  const std::string folder = native_path(parts.folder());
  for (std::size_t start = 0, slash; (slash = folder.find('/', start)) != std::string::npos; start = slash + 1)
    folders.push_back(folder.substr(start, slash - start));

  std::string resolved = native_path(parts.drive());
  for (const std::string& part : folders) {
    if (is_folder(resolved + part)) {
      resolved += part + "/";
      continue;
    }
    std::optional<std::string> match = match_in_folder(resolved, part, true);
    if (!match) return path;
    resolved += *match + "/";
  }
  const std::string file_name = native_path(parts.file_name());
  if (!file_name.empty()) {
    if (is_present(resolved + file_name)) {
      resolved += file_name;
    } else {
      std::optional<std::string> match = match_in_folder(resolved, file_name, false);
      if (!match) return path;
      resolved += *match;
    }
  }
  return WFilePath::from_native(resolved);
}

std::int64_t file_size(const WFilePath& path) {
  if (!exists(path)) return -1;
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path.native(), ec);
  return ec ? -1 : static_cast<std::int64_t>(size);
}

std::optional<std::int64_t> last_write_time(const WFilePath& path) {
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  fs::file_time_type written = fs::last_write_time(path.native(), ec);
  if (ec) return std::nullopt;
  auto since_epoch = std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(written));
  return since_epoch.time_since_epoch().count();
}

std::optional<file_identity> identity_of(const WFilePath& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.native().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return file_identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                       static_cast<std::int64_t>(st.st_size),
                       static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

namespace {
WFilePath program_folder_in_place;  // set by tests and benchmarks
}  // namespace

void set_program_folder(const WFilePath& folder) {
  program_folder_in_place = folder.empty() ? WFilePath() : native_folder(folder.native());
}

WFilePath settings_folder() {
  const char* home = std::getenv("VEXILLO_HOME");
  if (home && *home) return native_folder(home);
  return program_folder();
}

WFilePath program_folder() {
  if (!program_folder_in_place.empty()) return program_folder_in_place;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return current_folder();
  return native_folder(exe.parent_path().string());
}

WFilePath home_folder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return native_folder(home);
  if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir)
    return native_folder(entry->pw_dir);
  return as_folder("/");
}

WFilePath current_folder() {
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  if (ec) return WFilePath();
  return native_folder(here.string());
}

bool set_current_folder(const WFilePath& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  fs::current_path(folder.native(), ec);
  return !ec;
}

WFilePath start_folder(const WString& stored) {
  const std::string& text = stored.str();
  bool letter = text.size() >= 2 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z')) &&
                text[1] == ':';
  bool bare_root = letter && (text.size() == 2 || (text.size() == 3 && (text[2] == '\\' || text[2] == '/')));
  if (text.empty() || bare_root) return home_folder();
  return as_folder(stored);
}

}  // namespace wfile
