#include "platform/files.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/read_only_folder.h"

namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the length of a test and puts the old value back.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvGuard() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }
  void set(const std::string& value) { setenv(name_, value.c_str(), 1); }
  void unset() { unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

// Every test works in a fresh folder of its own, and leaves the current folder
// as it found it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = fs::temp_directory_path() /
            ("vexillo-files-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(root_));
    saved_current_ = fs::current_path();
  }
  void TearDown() override {
    std::error_code ec;
    fs::current_path(saved_current_, ec);
    fs::remove_all(root_, ec);
  }

  // A path under the test folder; `relative` is UTF-8 as on disk.
  WFilePath at(const std::string& relative) const {
    return WFilePath::from_native((root_ / relative).string());
  }
  std::string root_text() const { return root_.string() + "/"; }
  void write(const std::string& relative, const std::string& content) const {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool on_disk(const std::string& relative) const { return fs::exists(root_ / relative); }

  fs::path root_;
  fs::path saved_current_;
};

std::vector<std::string> texts(const std::vector<WFilePath>& paths) {
  std::vector<std::string> out;
  for (const WFilePath& p : paths) out.push_back(p.text().str());
  return out;
}

TEST_F(FilesTest, ExistsMeansAReadableRegularFile) {
  write("game.ops", "abc");
  fs::create_directory(root_ / "folder");

  EXPECT_TRUE(wfile::exists(at("game.ops")));
  EXPECT_FALSE(wfile::exists(at("folder")));
  EXPECT_FALSE(wfile::exists(at("missing.ops")));
  EXPECT_FALSE(wfile::exists(WFilePath()));
  EXPECT_TRUE(wfile::folder_exists(at("folder")));
  EXPECT_FALSE(wfile::folder_exists(at("game.ops")));
  EXPECT_FALSE(wfile::folder_exists(at("missing")));

  EXPECT_EQ(wfile::file_size(at("game.ops")), 3);
  EXPECT_EQ(wfile::file_size(at("folder")), -1);
  EXPECT_EQ(wfile::file_size(at("missing.ops")), -1);

  // Root reads every file, so only an ordinary user can see an unreadable one.
  write("locked.ops", "abc");
  fs::permissions(root_ / "locked.ops", fs::perms::none);
  run_as_ordinary_user([this] {
    EXPECT_FALSE(wfile::exists(at("locked.ops")));
    EXPECT_EQ(wfile::file_size(at("locked.ops")), -1);
    EXPECT_TRUE(wfile::exists(at("game.ops")));
  });
}

TEST_F(FilesTest, LastWriteTimeIsSecondsSince1970) {
  write("game.ops", "abc");
  const std::int64_t when = 1000000000;  // 2001-09-09 01:46:40 UTC
  auto stamp = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(when)));
  fs::last_write_time(root_ / "game.ops", stamp);
  EXPECT_EQ(wfile::last_write_time(at("game.ops")), when);
  EXPECT_EQ(wfile::last_write_time(at("missing.ops")), std::nullopt);
}

TEST_F(FilesTest, CopyRenameReplaceAndRemove) {
  write("a.ops", "first");
  write("c.ops", "old");

  EXPECT_TRUE(wfile::copy(at("a.ops"), at("b.ops")));
  EXPECT_EQ(read("b.ops"), "first");
  EXPECT_TRUE(wfile::copy(at("a.ops"), at("c.ops")));  // replaces
  EXPECT_EQ(read("c.ops"), "first");
  EXPECT_FALSE(wfile::copy(at("missing.ops"), at("d.ops")));
  EXPECT_FALSE(on_disk("d.ops"));
  EXPECT_FALSE(wfile::copy(at("a.ops"), at("no folder/d.ops")));
  EXPECT_FALSE(wfile::copy(at("a.ops"), at("a.ops")));  // onto itself: fails, and loses nothing
  EXPECT_EQ(read("a.ops"), "first");

  write("c.ops", "other");
  EXPECT_FALSE(wfile::rename(at("a.ops"), at("c.ops")));  // the target exists
  EXPECT_EQ(read("a.ops"), "first");
  EXPECT_EQ(read("c.ops"), "other");
  EXPECT_TRUE(wfile::rename(at("a.ops"), at("e.ops")));
  EXPECT_FALSE(on_disk("a.ops"));
  EXPECT_EQ(read("e.ops"), "first");
  EXPECT_FALSE(wfile::rename(at("missing.ops"), at("f.ops")));

  // A safe save: the finished temporary file takes the target's place.
  write("S.TMP", "new game");
  EXPECT_TRUE(wfile::replace(at("S.TMP"), at("c.ops")));
  EXPECT_FALSE(on_disk("S.TMP"));
  EXPECT_EQ(read("c.ops"), "new game");
  EXPECT_FALSE(wfile::replace(at("S.TMP"), at("c.ops")));
  EXPECT_EQ(read("c.ops"), "new game");

  EXPECT_TRUE(wfile::remove(at("e.ops")));
  EXPECT_FALSE(on_disk("e.ops"));
  EXPECT_FALSE(wfile::remove(at("e.ops")));
  fs::create_directory(root_ / "empty folder");
  EXPECT_FALSE(wfile::remove(at("empty folder")));
  EXPECT_TRUE(on_disk("empty folder"));
}

TEST_F(FilesTest, AFailedSaveIsToldInTheSystemsWords) {
  EXPECT_EQ(wfile::failure_reason(ENOSPC), WString("No space left on device"));
  EXPECT_EQ(wfile::failure_reason(EROFS), WString("Read-only file system"));
  EXPECT_EQ(wfile::failure_reason(0), WString());

  // A staged copy keeps its reason too: a source that is not there, a target folder gone.
  write("SOURCE.BMP", "picture");
  wfile::staged_save save;
  EXPECT_FALSE(save.copy(at("MISSING.BMP"), at("COPY.BMP")));
  EXPECT_EQ(save.error(), ENOENT);
  EXPECT_FALSE(save.copy(at("SOURCE.BMP"), at("gone/COPY.BMP")));
  EXPECT_EQ(save.error(), ENOENT);
  EXPECT_TRUE(save.copy(at("SOURCE.BMP"), at("COPY.BMP")));
  EXPECT_EQ(save.error(), 0);
  EXPECT_TRUE(save.commit());
  EXPECT_EQ(read("COPY.BMP"), "picture");
}

TEST_F(FilesTest, SaveSafelyReplacesTheTargetOnlyWithAWholeFile) {
  const std::string old_bytes = "the old game", new_bytes(4000, 'n');
  struct Case {
    const char* name;
    const char* target;  // beside an old GAME.OPS
    const char* blocking_folder;  // a folder made first, or null
    rlim_t size_limit;  // 0: none
    bool saved;
    int error;  // why it failed, as the system says
    bool disk_full = false;
  };
  const Case cases[] = {
      {"over an old file", "GAME.OPS", nullptr, 0, true, 0},
      {"a new file", "NEW.OPS", nullptr, 0, true, 0},
      {"a folder named as a temporary file", "GAME.OPS", "GAME.OPS.Abc123-999999999.tmp", 0, true, 0},
      {"a folder in the target's place", "FOLDER.OPS", "FOLDER.OPS", 0, false, EISDIR},
      {"into a missing folder", "missing/GAME.OPS", nullptr, 0, false, ENOENT},
      {"past the file-size limit", "GAME.OPS", nullptr, 1000, false, EFBIG},
      {"onto a full disk", "GAME.OPS", nullptr, 0, false, ENOSPC, true},
  };
  auto entries = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    fs::create_directory(root_);
    write("GAME.OPS", old_bytes);
    if (c.blocking_folder) fs::create_directory(root_ / c.blocking_folder);
    std::vector<std::string> expected_entries = entries();
    bool saved;
    {
      std::optional<FileSizeLimit> limit;
      if (c.size_limit) limit.emplace(c.size_limit);
      if (c.disk_full) wfile::set_failing_writes(ENOSPC);
      int error = -1;
      saved = wfile::save_safely(at(c.target), new_bytes, nullptr, &error);
      wfile::set_failing_writes(0);
      EXPECT_EQ(error, c.error) << std::strerror(error);
    }
    EXPECT_EQ(saved, c.saved);
    const std::string target = c.target;
    if (saved) {
      EXPECT_EQ(read(target), new_bytes);
    }
    // The old file is whole unless it was the target of a good save, and nothing is left
    // behind: no temporary file, no half-written target.
    if (!saved || target != "GAME.OPS") {
      EXPECT_EQ(read("GAME.OPS"), old_bytes);
    }
    if (saved && target != "GAME.OPS") expected_entries.push_back(target);
    std::sort(expected_entries.begin(), expected_entries.end());
    EXPECT_EQ(entries(), expected_entries);
  }
}

// Sets the process's file-creation mask for the length of a scope.
class UmaskGuard {
 public:
  explicit UmaskGuard(mode_t mask) : saved_(::umask(mask)) {}
  ~UmaskGuard() { ::umask(saved_); }
  UmaskGuard(const UmaskGuard&) = delete;
  UmaskGuard& operator=(const UmaskGuard&) = delete;

 private:
  mode_t saved_;
};

mode_t mode_of(const fs::path& file) {
  struct stat entry {};
  return ::stat(file.c_str(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// Beyond the bytes, a save keeps what the user relies on: the file's permissions, a
// read-only file or folder, the symbolic links that lead to the file; and what a killed
// save left behind does no harm.
TEST_F(FilesTest, SaveSafelyKeepsPermissionsLinksAndReadOnlyFiles) {
  const UmaskGuard usual_mask(022);
  const std::string old_bytes = "the old game", new_bytes(4000, 'n');
  struct Link {
    const char* at;
    const char* to;
  };
  struct Case {
    const char* name;
    std::function<void()> arrange;  // beside GAME.OPS holding the old bytes, mode 0644
    const char* target;
    bool saved;
    const char* file;  // the regular file the save replaces (or keeps)
    mode_t mode;  // that file's mode afterwards
    std::vector<Link> links;  // symbolic links that must still be there, unchanged
    const char* read_only_folder = nullptr;
  };
  auto mode = [this](const char* file, mode_t m) { return [=, this] { fs::permissions(root_ / file, fs::perms(m)); }; };
  auto link = [this](const char* at, const char* to) {
    fs::create_directories((root_ / at).parent_path());
    fs::create_symlink(to, root_ / at);
  };
  const std::string absolute_real = (root_ / "real/GAME.OPS").string();
  const Case cases[] = {
      {"a private game stays private", mode("GAME.OPS", 0600), "GAME.OPS", true, "GAME.OPS", 0600, {}},
      {"an unusual mode is kept exactly", mode("GAME.OPS", 0751), "GAME.OPS", true, "GAME.OPS", 0751, {}},
      {"a new file has the usual mode", [] {}, "NEW.OPS", true, "NEW.OPS", 0644, {}},
      {"a read-only game is kept", mode("GAME.OPS", 0444), "GAME.OPS", false, "GAME.OPS", 0444, {}},
      {"a game only its owner may read is kept", mode("GAME.OPS", 0400), "GAME.OPS", false, "GAME.OPS", 0400, {}},
      {"a game in a read-only folder is kept",
       [this, old_bytes] { write("ro/GAME.OPS", old_bytes); },
       "ro/GAME.OPS", false, "ro/GAME.OPS", 0644, {}, "ro"},
      {"a new file in a read-only folder is not made",
       [this] { fs::create_directory(root_ / "ro"); },
       "ro/NEW.OPS", false, "GAME.OPS", 0644, {}, "ro"},
      {"an absolute link is saved through",
       [&, this] {
         write("real/GAME.OPS", old_bytes);
         link("LINK.OPS", absolute_real.c_str());
       },
       "LINK.OPS", true, "real/GAME.OPS", 0644, {{"LINK.OPS", absolute_real.c_str()}}},
      {"a chain of relative links is saved through, keeping the mode at its end",
       [&, this] {
         write("real/GAME.OPS", old_bytes);
         fs::permissions(root_ / "real/GAME.OPS", fs::perms(0600));
         link("LINK.OPS", "links/HOP.OPS");
         link("links/HOP.OPS", "../real/GAME.OPS");
       },
       "LINK.OPS", true, "real/GAME.OPS", 0600, {{"LINK.OPS", "links/HOP.OPS"}, {"links/HOP.OPS", "../real/GAME.OPS"}}},
      {"a dangling link makes the file it names",
       [&] {
         fs::create_directory(root_ / "real");
         link("LINK.OPS", "real/NEW.OPS");
       },
       "LINK.OPS", true, "real/NEW.OPS", 0644, {{"LINK.OPS", "real/NEW.OPS"}}},
      {"a link to a read-only game keeps both",
       [&, this] {
         fs::permissions(root_ / "GAME.OPS", fs::perms(0444));
         link("LINK.OPS", "GAME.OPS");
       },
       "LINK.OPS", false, "GAME.OPS", 0444, {{"LINK.OPS", "GAME.OPS"}}},
      {"a loop of links is refused",
       [&] {
         link("A.OPS", "B.OPS");
         link("B.OPS", "A.OPS");
       },
       "A.OPS", false, "GAME.OPS", 0644, {{"A.OPS", "B.OPS"}, {"B.OPS", "A.OPS"}}},
      {"a longer temporary file left by a killed save",
       [this] { write("GAME.OPS.k1lled-999999999.tmp", std::string(10000, 'x')); },
       "GAME.OPS", true, "GAME.OPS", 0644, {}},
      {"a read-only temporary file left behind",
       [this] {
         write("GAME.OPS.st4led-999999999.tmp", "stale");
         fs::permissions(root_ / "GAME.OPS.st4led-999999999.tmp", fs::perms(0444));
       },
       "GAME.OPS", true, "GAME.OPS", 0644, {}},
      {"a temporary file that is a link is not written through",
       [&, this] {
         write("VICTIM", "not to be touched");
         link("GAME.OPS.l1nked-999999999.tmp", "VICTIM");
       },
       "GAME.OPS", true, "GAME.OPS", 0644, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(root_);
    fs::create_directory(root_);
    write("GAME.OPS", old_bytes);
    fs::permissions(root_ / "GAME.OPS", fs::perms(0644));
    c.arrange();
    bool saved;
    {
      std::optional<ReadOnlyFolder> read_only;
      if (c.read_only_folder) read_only.emplace(root_ / c.read_only_folder);
      saved = wfile::save_safely(at(c.target), new_bytes);
    }
    EXPECT_EQ(saved, c.saved);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(root_ / c.file)));
    EXPECT_EQ(read(c.file), c.saved ? new_bytes : old_bytes);
    EXPECT_EQ(mode_of(root_ / c.file), c.mode) << std::oct << mode_of(root_ / c.file);
    for (const Link& l : c.links) {
      SCOPED_TRACE(l.at);
      EXPECT_TRUE(fs::is_symlink(root_ / l.at));
      EXPECT_EQ(fs::read_symlink(root_ / l.at), l.to);
    }
    if (on_disk("VICTIM")) {
      EXPECT_EQ(read("VICTIM"), "not to be touched");
    }
    if (!c.saved && std::string(c.target).ends_with("NEW.OPS")) {
      EXPECT_FALSE(on_disk(c.target));
    }
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      EXPECT_FALSE(entry.path().string().ends_with(".tmp")) << entry.path();
  }
}

// Only root may give a file to another user, so only root can set this case up.
TEST_F(FilesTest, SaveSafelyKeepsTheOwnerAndGroup) {
  write("GAME.OPS", "the old game");
  const uid_t other = 65534;  // nobody
  if (::chown((root_ / "GAME.OPS").c_str(), other, other) != 0) GTEST_SKIP() << "only root can give a file away";
  ASSERT_TRUE(wfile::save_safely(at("GAME.OPS"), "the new game"));
  struct stat entry {};
  ASSERT_EQ(::stat((root_ / "GAME.OPS").c_str(), &entry), 0);
  EXPECT_EQ(entry.st_uid, other);
  EXPECT_EQ(entry.st_gid, other);
  EXPECT_EQ(read("GAME.OPS"), "the new game");
}

// What the system itself refuses an ordinary user, met as one (root would pass every
// check), and what a save keeps of another user's game: as much of its group and mode as
// the system lets the saving user give, and it says what it could not keep.
TEST_F(FilesTest, SavesAsAnOrdinaryUserMeetTheSystemsOwnRefusals) {
  const UmaskGuard usual_mask(022);
  const bool root = ::geteuid() == 0;
  const uid_t other_user = 4242;   // a user who is neither root nor the saving user
  const gid_t shared = 4343, not_ours = 4444;  // a group the saving user is in, and one it is not in
  struct Case {
    const char* name;
    bool needs_root;  // only root can give a file to another user
    uid_t owner;      // of the old file (when needs_root); the saving user's otherwise
    gid_t group;
    mode_t file_mode, folder_mode;
    bool saved;
    mode_t mode;      // afterwards
    bool owner_lost, group_lost;
    mode_t rights_dropped;
  };
  const uid_t me = root ? ordinary_uid : ::getuid();
  const gid_t my_group = root ? ordinary_gid : ::getgid();
  const Case cases[] = {
      {"a game in a read-only folder is kept", false, me, my_group, 0644, 0555, false, 0644, false, false, 0},
      {"the saving user's own game keeps its mode", false, me, my_group, 0640, 0755, true, 0640, false, false, 0},
      {"another user's game the saving user may only read is kept", true, other_user, shared, 0644, 0777, false, 0644,
       false, false, 0},
      {"another user's group-writable game keeps its group and mode", true, other_user, shared, 0664, 0777, true, 0664,
       true, false, 0},
      {"a game writable by all in a group not the saving user's keeps what all may do", true, other_user, not_ours,
       0666, 0777, true, 0666, true, true, 0},
      {"the group's own rights beyond what all may do are not handed to another group", true, other_user, not_ours,
       0676, 0777, true, 0666, true, true, 0010},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && !root) continue;  // CI runs as root, where every case runs
    const fs::path folder = root_ / "games";
    fs::remove_all(folder);
    fs::create_directories(folder);
    write("games/GAME.OPS", "the old game");
    if (root) {
      ASSERT_EQ(::chown(folder.c_str(), ordinary_uid, ordinary_gid), 0);
      ASSERT_EQ(::chown((folder / "GAME.OPS").c_str(), c.owner, c.group), 0);
    }
    fs::permissions(folder / "GAME.OPS", fs::perms(c.file_mode));
    fs::permissions(folder, fs::perms(c.folder_mode));
    run_as_ordinary_user([&] {
      wfile::save_changes changes;
      int error = -1;
      EXPECT_EQ(wfile::save_safely(at("games/GAME.OPS"), "the new game", &changes, &error), c.saved);
      EXPECT_EQ(error, c.saved ? 0 : EACCES) << std::strerror(error);
      EXPECT_EQ(changes.owner_lost, c.owner_lost);
      EXPECT_EQ(changes.group_lost, c.group_lost);
      EXPECT_EQ(changes.rights_dropped, c.rights_dropped) << std::oct << changes.rights_dropped;
      if (c.owner_lost) {
        EXPECT_EQ(changes.old_owner, c.owner);
      }
    }, {}, {shared});
    fs::permissions(folder, fs::perms(0755));
    EXPECT_EQ(read("games/GAME.OPS"), c.saved ? "the new game" : "the old game");
    EXPECT_EQ(mode_of(folder / "GAME.OPS"), c.mode) << std::oct << mode_of(folder / "GAME.OPS");
    struct stat entry {};
    ASSERT_EQ(::stat((folder / "GAME.OPS").c_str(), &entry), 0);
    EXPECT_EQ(entry.st_uid, c.saved ? me : c.owner);
    EXPECT_EQ(entry.st_gid, c.saved && c.group_lost ? my_group : c.group);
    for (const auto& entry : fs::directory_iterator(folder)) EXPECT_EQ(entry.path().filename(), "GAME.OPS");
  }
}

// A save killed while it writes (here by the file-size limit's own signal, as a crash or
// a kill would) leaves the old file whole; the next save goes through and leaves no
// temporary file behind.
TEST_F(FilesTest, ASaveKilledWhileWritingDoesNoHarm) {
  write("GAME.OPS", "the old game");
  const std::string new_bytes(4000, 'n');
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit small{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &small);
    wfile::save_safely(at("GAME.OPS"), new_bytes);
    ::_exit(0);  // not killed: the test below fails
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the save was not killed";
  EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
  EXPECT_EQ(read("GAME.OPS"), "the old game");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(root_))
    if (entry.path().filename() != "GAME.OPS") left.push_back(entry.path());
  ASSERT_EQ(left.size(), 1u) << "the killed save left its temporary file";
  EXPECT_TRUE(left[0].filename().string().starts_with("GAME.OPS."));
  EXPECT_EQ(left[0].extension(), ".tmp");
  EXPECT_EQ(fs::file_size(left[0]), 1000u);

  ASSERT_TRUE(wfile::save_safely(at("GAME.OPS"), new_bytes));
  EXPECT_EQ(read("GAME.OPS"), new_bytes);
  EXPECT_FALSE(fs::exists(left[0]));
}

// ---- two saves of one file at once ----------------------------------------------------

// What save number `round` of saver `who` writes: a head naming both, a body of one
// letter and a tail naming both again, so that a file cut short or made of two saves
// reads as no save at all.
std::string save_of(char who, int round) {
  const std::string name = std::string(1, who) + std::to_string(round);
  const char letter = static_cast<char>('a' + (round + (who == 'A' ? 0 : 13)) % 26);
  return "head " + name + "\n" + std::string(std::size_t{1} << 18, letter) + "\ntail " + name + "\n";
}

// The saver and round of a whole save's bytes; nothing for anything else.
std::optional<std::pair<char, int>> whole_save(const std::string& bytes) {
  if (bytes.size() < 8 || bytes.compare(0, 5, "head ") != 0) return std::nullopt;
  const char who = bytes[5];
  int round = 0;
  std::size_t at = 6;
  for (; at < bytes.size() && at < 16 && std::isdigit(static_cast<unsigned char>(bytes[at])); ++at)
    round = round * 10 + (bytes[at] - '0');
  if ((who != 'A' && who != 'B') || bytes != save_of(who, round)) return std::nullopt;
  return std::pair{who, round};
}

// The rounds of the test below: VEXILLO_SAVE_ROUNDS, else a few for the suite.
int save_rounds() {
  const char* asked = std::getenv("VEXILLO_SAVE_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 0;
  return rounds > 0 ? rounds : 10;
}

// A saver in a child process of its own, reporting each save as one byte (1 saved, 0
// not) and its round on a pipe.
struct Saver {
  pid_t pid = -1;
  int reports = -1;  // read end
  int orders = -1;   // write end: one byte lets a stepped saver save once; none of a free one
};

Saver start_saver(char who, const WFilePath& target, bool stepped) {
  int report_pipe[2], order_pipe[2];
  if (::pipe(report_pipe) != 0 || ::pipe(order_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report_pipe[0]);
    ::close(order_pipe[1]);
    for (int round = 0;; ++round) {
      char order = 1;
      if (stepped && ::read(order_pipe[0], &order, 1) != 1) ::_exit(0);
      const char saved = wfile::save_safely(target, save_of(who, round)) ? 1 : 0;
      const char report[5] = {saved, static_cast<char>(round & 0xFF), static_cast<char>((round >> 8) & 0xFF),
                              static_cast<char>((round >> 16) & 0xFF), 0};
      if (::write(report_pipe[1], report, sizeof report) != sizeof report) ::_exit(0);
    }
  }
  ::close(report_pipe[1]);
  ::close(order_pipe[0]);
  return {pid, report_pipe[0], order_pipe[1]};
}

// The next report of a saver: saved and its round, or nothing when the saver ended.
std::optional<std::pair<bool, int>> next_report(const Saver& saver) {
  char report[5];
  std::size_t got = 0;
  while (got < sizeof report) {
    const ssize_t n = ::read(saver.reports, report + got, sizeof report - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  const int round = static_cast<unsigned char>(report[1]) | static_cast<unsigned char>(report[2]) << 8 |
                    static_cast<unsigned char>(report[3]) << 16;
  return std::pair{report[0] == 1, round};
}

bool stop(pid_t pid) {
  int status = 0;
  return ::kill(pid, SIGSTOP) == 0 && ::waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
}

// Two programs save one game at once, again and again: A a save at a time when told, B
// as fast as it can, stopped and let go at random points of its saves and at last killed
// in the middle of one. Every save either lands whole or says it failed; a save that
// says it landed did (checked while B stands still), no save removes or renames the
// other's unfinished file, the game is never a torn file, and what the killed save left
// is cleared by the next save.
TEST_F(FilesTest, TwoProgramsSavingOneGameAtOnceNeverTearIt) {
  const WFilePath target = at("GAME.OPS");
  write("GAME.OPS", save_of('A', 0));
  auto temporaries = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root_))
      if (entry.path().filename() != "GAME.OPS") names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  Saver a = start_saver('A', target, true);
  Saver b = start_saver('B', target, false);
  ASSERT_GT(a.pid, 0);
  ASSERT_GT(b.pid, 0);
  int b_saves = 0, b_failures = 0, stopped_in_a_save = 0;
  auto drain_b = [&] {
    // B's reports since the last look; B is stopped, so they end.
    for (;;) {
      pollfd ready{b.reports, POLLIN, 0};
      if (::poll(&ready, 1, 0) != 1) return;
      const std::optional<std::pair<bool, int>> report = next_report(b);
      if (!report) return;
      ++b_saves;
      if (!report->first) ++b_failures;
    }
  };
  const int rounds = save_rounds();
  for (int round = 1; round <= rounds && !HasFatalFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool b_stands_still = round % 2 == 0;
    if (b_stands_still) {
      ASSERT_TRUE(stop(b.pid));
      drain_b();
    }
    const std::vector<std::string> before = temporaries();
    if (b_stands_still && !before.empty()) ++stopped_in_a_save;
    const char order = 1;
    ASSERT_EQ(::write(a.orders, &order, 1), 1);
    const std::optional<std::pair<bool, int>> report = next_report(a);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->first) << "A's save failed";
    const std::optional<std::pair<char, int>> found = whole_save(read("GAME.OPS"));
    ASSERT_TRUE(found) << "the game is torn";
    if (b_stands_still) {
      // Nothing else saved meanwhile: the game is A's save, and B's unfinished file is there still.
      EXPECT_EQ(*found, std::pair('A', round - 1)) << "a save reported saved did not land";
      EXPECT_EQ(temporaries(), before) << "A's save touched B's unfinished file, or left its own";
      ASSERT_EQ(::kill(b.pid, SIGCONT), 0);
    }
  }
  // B is stopped until it stands in the middle of a save, and killed there.
  bool in_a_save = false;
  for (int tries = 0; tries < 20000 && !in_a_save; ++tries) {
    ASSERT_TRUE(stop(b.pid));
    in_a_save = !temporaries().empty();
    if (in_a_save) break;
    ::kill(b.pid, SIGCONT);
    // B is let run a while, a different while each time: stopped again at once, it
    // would hardly move on from where it stands, and might never stand in a save.
    std::this_thread::sleep_for(std::chrono::microseconds(50 + (tries * 7919) % 950));
  }
  ASSERT_TRUE(in_a_save) << "B was never caught in a save";
  ASSERT_EQ(::kill(b.pid, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(b.pid, &status, 0), b.pid);
  drain_b();
  EXPECT_TRUE(whole_save(read("GAME.OPS"))) << "the game is torn";

  // A's next save lands and clears what the killed save left.
  const char order = 1;
  ASSERT_EQ(::write(a.orders, &order, 1), 1);
  const std::optional<std::pair<bool, int>> last = next_report(a);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->first);
  EXPECT_EQ(whole_save(read("GAME.OPS")), std::pair('A', rounds));
  EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "the killed save's file is left";
  ::close(a.orders);
  ASSERT_EQ(::waitpid(a.pid, &status, 0), a.pid);
  ::close(a.reports);
  ::close(b.reports);
  ::close(b.orders);

  EXPECT_EQ(b_failures, 0) << "B's saves failed: " << b_failures << " of " << b_saves;
  EXPECT_GT(b_saves, 0);
  std::printf("%d rounds; B saved %d times, was stopped in a save in %d of the %d rounds it stood still\n", rounds,
              b_saves, stopped_in_a_save, rounds / 2);
}

// What a killed save left is cleared; what the save of a program still running has made
// (perhaps not locked yet) is left to it.
TEST_F(FilesTest, ATemporaryFileOfASaveStillRunningIsLeftAlone) {
  write("GAME.OPS", "the old game");
  const std::string running = "GAME.OPS.r4nnin-" + std::to_string(::getpid()) + ".tmp";
  const std::string killed = "GAME.OPS.k1lled-999999999.tmp";
  const std::string other_game = "OTHER.OPS.k1lled-999999999.tmp";
  for (const std::string& name : {running, killed, other_game}) write(name, "unfinished");
  ASSERT_TRUE(wfile::save_safely(at("GAME.OPS"), "the new game"));
  EXPECT_EQ(read("GAME.OPS"), "the new game");
  EXPECT_TRUE(on_disk(running));
  EXPECT_FALSE(on_disk(killed));
  EXPECT_TRUE(on_disk(other_game)) << "another file's temporary file is that file's saves' to clear";
}

TEST_F(FilesTest, MakeFolderCreatesMissingParents) {
  EXPECT_TRUE(wfile::make_folder(WFilePath::from_native(root_.string()).joined("a\\b\\c")));
  EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
  EXPECT_TRUE(wfile::make_folder(at("a/b/c/")));  // already there
  write("file", "x");
  EXPECT_FALSE(wfile::make_folder(at("file")));
  EXPECT_FALSE(wfile::make_folder(at("file/sub")));
}

TEST_F(FilesTest, FindMatchesFileNamesInAnyCaseSortedByName) {
  for (const char* name : {"a.ops", "B.OPS", "c.txt", "AB.MAP", "xy.map", "abc.map", "caf\xC3\xA9.ops",
                           "\xE4\xB8\xAD.ops", "\xD0\x9A\xD0\xB8\xD1\x80.map"})  // the last two have no 1252 spelling
    write(name, "x");
  fs::create_directory(root_ / "folder.ops");

  const std::string r = root_text();
  struct Case {
    const char* pattern;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      // A name 1252 cannot spell is listed too, as its own bytes; it sorts after the
      // names 1252 spells.
      {"*.OPS", {r + "B.OPS", r + "a.ops", r + "caf\xE9.ops", r + "\xE4\xB8\xAD.ops"}},
      {"\xD0\xBA\xD0\x98\xD0\xA0.MAP", {r + "\xD0\x9A\xD0\xB8\xD1\x80.map"}},  // Cyrillic in any case
      {"?.ops", {r + "B.OPS", r + "a.ops", r + "\xE4\xB8\xAD.ops"}},                        // '?' is one letter, not one byte
      {"??.MAP", {r + "AB.MAP", r + "xy.map"}},
      {"a*", {r + "AB.MAP", r + "a.ops", r + "abc.map"}},
      {"*B*.map", {r + "AB.MAP", r + "abc.map"}},
      {"C.TXT", {r + "c.txt"}},
      {"CAF\xC9.*", {r + "caf\xE9.ops"}},
      {"*.zip", {}},
      {"no folder/*.*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(texts(wfile::find(at(c.pattern))), c.found);
  }

  std::vector<std::string> every = {r + "AB.MAP", r + "B.OPS", r + "a.ops", r + "abc.map",
                                    r + "c.txt",  r + "caf\xE9.ops", r + "xy.map", r + "\xD0\x9A\xD0\xB8\xD1\x80.map",
                                    r + "\xE4\xB8\xAD.ops"};
  EXPECT_EQ(texts(wfile::find(at("*.*"))), every);
  EXPECT_EQ(texts(wfile::find(at("*"))), every);
  EXPECT_TRUE(wfile::exists(wfile::find(at("caf*"))[0]));
}

TEST_F(FilesTest, ResolveExistingIgnoresCase) {
  write("Saved Games/MyGame.ops", "x");
  write("Saved Games/Caf\xC3\xA9.ops", "x");
  write("Variants/flip.WAV", "x");
  write("Variants/FLIP.wav", "x");
  write("Variants/Flip.wav", "x");
  write("Mixed/CASE", "a file, not the folder");
  write("Mixed/case/x.txt", "x");
  write("\xD0\x9A\xD0\xB8\xD1\x80/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9.ops", "x");  // Кир/Παιχνίδι.ops

  const std::string r = root_text();
  struct Case {
    std::string asked;
    std::string found;
  };
  const Case cases[] = {
      {r + "Saved Games/MyGame.ops", r + "Saved Games/MyGame.ops"},
      {r + "SAVED GAMES/MYGAME.OPS", r + "Saved Games/MyGame.ops"},
      {r + "saved games\\mygame.OPS", r + "Saved Games/MyGame.ops"},
      {r + "SAVED GAMES/", r + "Saved Games/"},
      {r + "saved games/CAF\xC9.OPS", r + "Saved Games/Caf\xE9.ops"},
      {r + "Variants/flip.WAV", r + "Variants/flip.WAV"},  // an exact name wins
      {r + "Variants/flip.wav", r + "Variants/FLIP.wav"},  // else the lowest in byte order
      {r + "Mixed/Case/X.TXT", r + "Mixed/case/x.txt"},    // a folder part matches folders only
      {r + "SAVED GAMES/NONE.OPS", r + "SAVED GAMES/NONE.OPS"},
      {r + "NO FOLDER/MYGAME.OPS", r + "NO FOLDER/MYGAME.OPS"},
      // Folders and names 1252 cannot spell match in any case too (КИР, ΠΑΙΧΝΊΔΙ).
      {r + "\xD0\x9A\xD0\x98\xD0\xA0/\xCE\xA0\xCE\x91\xCE\x99\xCE\xA7\xCE\x9D\xCE\x8A\xCE\x94\xCE\x99.OPS",
       r + "\xD0\x9A\xD0\xB8\xD1\x80/\xCE\xA0\xCE\xB1\xCE\xB9\xCF\x87\xCE\xBD\xCE\xAF\xCE\xB4\xCE\xB9.ops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    EXPECT_EQ(wfile::resolve_existing(WFilePath(WString(c.asked))).text().str(), c.found);
  }
  EXPECT_TRUE(wfile::resolve_existing(WFilePath()).empty());
}

TEST_F(FilesTest, CurrentFolderResolvesBareNames) {
  write("Saved Games/MyGame.ops", "x");
  write("c.txt", "x");
  const std::string here = fs::canonical(root_).string() + "/";

  ASSERT_TRUE(wfile::set_current_folder(at("")));
  EXPECT_EQ(wfile::current_folder().text().str(), here);
  EXPECT_TRUE(wfile::current_folder().has_drive());
  EXPECT_TRUE(wfile::exists(WFilePath("c.txt")));
  EXPECT_EQ(texts(wfile::find(WFilePath("*.TXT"))), std::vector<std::string>{"c.txt"});
  EXPECT_EQ(wfile::resolve_existing(WFilePath("saved games\\mygame.ops")).text(), "Saved Games/MyGame.ops");

  EXPECT_FALSE(wfile::set_current_folder(at("missing")));
  EXPECT_FALSE(wfile::set_current_folder(WFilePath()));
  EXPECT_EQ(wfile::current_folder().text().str(), here);
}

// VEXILLO_HOME moves the settings files only: the program folder, with the demo game,
// the sounds and the help beside the executable, stays where the executable is.
TEST_F(FilesTest, VexilloHomeMovesTheSettingsFolderButNotTheProgramFolder) {
  EnvGuard home("VEXILLO_HOME");
  const std::string exe = fs::read_symlink("/proc/self/exe").filename().string();
  auto beside_executable = [&](const WFilePath& folder) {
    return folder.has_drive() && folder.text().ends_with("/") && wfile::exists(folder.joined(WString::from_utf8(exe)));
  };

  home.set(root_.string());
  EXPECT_EQ(wfile::settings_folder().text().str(), root_text());
  EXPECT_TRUE(beside_executable(wfile::program_folder()));

  for (bool set_empty : {true, false}) {
    SCOPED_TRACE(set_empty ? "empty" : "unset");
    set_empty ? home.set("") : home.unset();
    EXPECT_TRUE(beside_executable(wfile::program_folder()));
    EXPECT_EQ(wfile::settings_folder(), wfile::program_folder());
  }

  // A folder put in the executable's place (as the tests do) holds the settings too,
  // unless VEXILLO_HOME names another.
  wfile::set_program_folder(WFilePath::from_native(root_.string()));
  EXPECT_EQ(wfile::program_folder().text().str(), root_text());
  EXPECT_EQ(wfile::settings_folder().text().str(), root_text());
  wfile::set_program_folder(WFilePath());
  EXPECT_TRUE(beside_executable(wfile::program_folder()));
}

TEST_F(FilesTest, StartFolderMapsADriveRootToHome) {
  EnvGuard home("HOME");
  home.set(root_.string());
  const std::string r = root_text();
  struct Case {
    const char* stored;
    std::string folder;
  };
  const Case cases[] = {
      {"", r},       {"C:\\", r},   {"C:", r},  {"c:/", r}, {"D:\\GAMES", "/GAMES/"},
      {"/srv/games", "/srv/games/"}, {"games\\mine", "games/mine/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(wfile::start_folder(c.stored).text().str(), c.folder);
  }

  // Without HOME the account's entry still names a home folder.
  home.unset();
  WFilePath fallback = wfile::home_folder();
  EXPECT_TRUE(fallback.has_drive());
  EXPECT_TRUE(fallback.text().ends_with("/"));
}

}  // namespace
