#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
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
    return WFilePath(WString::from_utf8((root_ / relative).string()));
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
  if (geteuid() != 0) {
    write("locked.ops", "abc");
    fs::permissions(root_ / "locked.ops", fs::perms::none);
    EXPECT_FALSE(wfile::exists(at("locked.ops")));
    EXPECT_EQ(wfile::file_size(at("locked.ops")), -1);
  }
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

TEST_F(FilesTest, SaveSafelyReplacesTheTargetOnlyWithAWholeFile) {
  const std::string old_bytes = "the old game", new_bytes(4000, 'n');
  struct Case {
    const char* name;
    const char* target;  // beside an old GAME.OPS
    const char* blocking_folder;  // a folder made first, or null
    rlim_t size_limit;  // 0: none
    bool saved;
  };
  const Case cases[] = {
      {"over an old file", "GAME.OPS", nullptr, 0, true},
      {"a new file", "NEW.OPS", nullptr, 0, true},
      {"a folder in the temporary file's place", "GAME.OPS", "GAME.OPS.tmp", 0, false},
      {"a folder in the target's place", "FOLDER.OPS", "FOLDER.OPS", 0, false},
      {"into a missing folder", "missing/GAME.OPS", nullptr, 0, false},
      {"past the file-size limit", "GAME.OPS", nullptr, 1000, false},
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
      saved = wfile::save_safely(at(c.target), new_bytes);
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
       [this] { write("GAME.OPS.tmp", std::string(10000, 'x')); },
       "GAME.OPS", true, "GAME.OPS", 0644, {}},
      {"a read-only temporary file left behind",
       [this] {
         write("GAME.OPS.tmp", "stale");
         fs::permissions(root_ / "GAME.OPS.tmp", fs::perms(0444));
       },
       "GAME.OPS", true, "GAME.OPS", 0644, {}},
      {"a temporary file that is a link is not written through",
       [&, this] {
         write("VICTIM", "not to be touched");
         link("GAME.OPS.tmp", "VICTIM");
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
  ASSERT_TRUE(on_disk("GAME.OPS.tmp")) << "the killed save left its temporary file";
  EXPECT_EQ(read("GAME.OPS.tmp").size(), 1000u);

  ASSERT_TRUE(wfile::save_safely(at("GAME.OPS"), new_bytes));
  EXPECT_EQ(read("GAME.OPS"), new_bytes);
  EXPECT_FALSE(on_disk("GAME.OPS.tmp"));
}

TEST_F(FilesTest, MakeFolderCreatesMissingParents) {
  EXPECT_TRUE(wfile::make_folder(WFilePath(WString::from_utf8(root_.string())).joined("a\\b\\c")));
  EXPECT_TRUE(fs::is_directory(root_ / "a/b/c"));
  EXPECT_TRUE(wfile::make_folder(at("a/b/c/")));  // already there
  write("file", "x");
  EXPECT_FALSE(wfile::make_folder(at("file")));
  EXPECT_FALSE(wfile::make_folder(at("file/sub")));
}

TEST_F(FilesTest, FindMatchesFileNamesInAnyCaseSortedByName) {
  for (const char* name : {"a.ops", "B.OPS", "c.txt", "AB.MAP", "xy.map", "abc.map", "caf\xC3\xA9.ops",
                           "\xE4\xB8\xAD.ops"})  // the last has no Windows-1252 spelling
    write(name, "x");
  fs::create_directory(root_ / "folder.ops");

  const std::string r = root_text();
  struct Case {
    const char* pattern;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"*.OPS", {r + "B.OPS", r + "a.ops", r + "caf\xE9.ops"}},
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
                                    r + "c.txt",  r + "caf\xE9.ops", r + "xy.map"};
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
  EXPECT_TRUE(wfile::exists("c.txt"));
  EXPECT_EQ(texts(wfile::find("*.TXT")), std::vector<std::string>{"c.txt"});
  EXPECT_EQ(wfile::resolve_existing("saved games\\mygame.ops").text(), "Saved Games/MyGame.ops");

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
  wfile::set_program_folder(WFilePath(WString::from_utf8(root_.string())));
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
