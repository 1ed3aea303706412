#include "files/settings_files.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/preferences.h"
#include "data/settings_lists.h"
#include "files/open_game.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/disk_full.h"
#include "tests/support/folder_names.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/program_copy.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace fs = std::filesystem;

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// The program lives in "VXO" inside the test's own folder, so the folder the default
// folders fall back to (the program folder's parent) is the test's folder too.
// Each settings file with the call that writes it.
const struct {
  const char* file;
  std::function<void()> write;
} settings_writers[] = {
    {"LASTGAME.LST", [] { update_recent_games(); }},
    {"VXO_DFLT.LST", [] { write_preferences(); }},
    {"VXO_DIRS.LST", [] { write_default_folders(); }},
};

class SettingsFilesTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    program = home / "VXO";
    fs::create_directories(program);
    setenv("VEXILLO_HOME", program.c_str(), 1);
    wfile::set_program_folder(WFilePath::from_native(program.string()));
  }
  void TearDown() override {
    if (fs::exists(program)) fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
    UiTest::TearDown();
  }

  // Two copies of the program start on the settings folder: each reads the file with `read`.
  static void start_both(ProgramCopy& a, ProgramCopy& b, void (*read)()) {
    for (ProgramCopy* copy : {&a, &b}) {
      copy->enter();
      read();
      copy->leave();
    }
  }

  // The box of a settings file that could not be written, with the system's reason.
  static WString file_error(const fs::path& file, const char* reason) {
    return WString("Could not open the file: " + file.string() + "\n\r" + reason);
  }

  // The test folder as text, ending in '/'.
  std::string root() const { return home.string() + "/"; }
  static WFilePath path_of(const fs::path& p) { return WFilePath::from_native(p.string()); }
  static WFilePath folder_of(const fs::path& p) {
    WFilePath folder;
    folder.set_folder(path_text(p.string()));
    return folder;
  }

  static void write_file(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
  }
  static std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // An empty file of that name under the test folder, as a game to open.
  fs::path make_game(const std::string& relative) {
    const fs::path p = home / relative;
    write_file(p, "game");
    return p;
  }
  // A file under the test folder whose full path is exactly `length` characters.
  fs::path make_long_file(std::size_t length) {
    fs::path p = home;
    std::size_t left = length - p.string().size() - 1;
    while (left > 250) {
      p /= std::string(200, 'd');
      left -= 201;
    }
    p /= std::string(left, 'f');
    write_file(p, "game");
    EXPECT_EQ(p.string().size(), length);
    return p;
  }

  std::vector<std::string> recent_texts() const {
    std::vector<std::string> out;
    for (const WFilePath& slot : recent_game_paths) out.push_back(slot.text().to_utf8());
    return out;
  }
  std::vector<std::string> folder_texts() const {
    return {default_paths.pictures_folder.text().to_utf8(), default_paths.sounds_folder.text().to_utf8(),
            default_paths.saved_games_folder.text().to_utf8(),
            default_paths.player_pictures_folder.text().to_utf8(),
            default_paths.video_clips_folder.text().to_utf8()};
  }
  // The entries of the program folder, to see that no temporary file was left behind.
  std::vector<std::string> program_entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(program)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path program;

 private:
};

// ---------------------------------------------------------------- recent games

struct UpdateCase {
  const char* name;
  std::vector<std::string> before;  // the slots, relative to the test folder
  std::string opened;
  std::vector<std::string> after;
};

TEST_F(SettingsFilesTest, UpdateRecentGamesPutsTheGameFirstAndRewritesTheFile) {
  const std::vector<std::string> five = {"g/A.OPS", "g/B.OPS", "g/C.OPS", "g/D.OPS", "g/E.OPS"};
  const UpdateCase cases[] = {
      {"a sixth game drops the oldest", five, "g/F.OPS", {"g/F.OPS", "g/A.OPS", "g/B.OPS", "g/C.OPS", "g/D.OPS"}},
      {"the game in slot 2 moves to 0", five, "g/C.OPS", {"g/C.OPS", "g/A.OPS", "g/B.OPS", "g/D.OPS", "g/E.OPS"}},
      {"another case and '.' name the same file", five, "G/./c.ops",
       {"G/./c.ops", "g/A.OPS", "g/B.OPS", "g/D.OPS", "g/E.OPS"}},
      {"'..' is resolved", five, "g/sub/../B.OPS", {"g/sub/../B.OPS", "g/A.OPS", "g/C.OPS", "g/D.OPS", "g/E.OPS"}},
      {"the newest again changes nothing", five, "g/A.OPS", five},
      {"a similar name is another game", five, "g/A.OPSX",
       {"g/A.OPSX", "g/A.OPS", "g/B.OPS", "g/C.OPS", "g/D.OPS"}},
      {"an empty list", {}, "g/A.OPS", {"g/A.OPS"}},
      {"a short list grows", {"g/A.OPS", "g/B.OPS"}, "g/C.OPS", {"g/C.OPS", "g/A.OPS", "g/B.OPS"}},
      {"the last of a short list", {"g/A.OPS", "g/B.OPS", "g/C.OPS"}, "g/C.OPS",
       {"g/C.OPS", "g/A.OPS", "g/B.OPS"}},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The list as this copy read it, and as the file holds it.
    std::string file;
    for (WFilePath& slot : recent_game_paths) slot = WFilePath();
    for (std::size_t i = 0; i < c.before.size(); ++i) {
      recent_game_paths[i] = path_of(make_game(c.before[i]));
      file += root() + c.before[i] + '\0';
    }
    write_file(program / "LASTGAME.LST", file);
    game_file_path = WFilePath(WString(root() + c.opened));

    update_recent_games();

    std::vector<std::string> expected;
    std::string expected_file;
    for (const std::string& game : c.after) {
      expected.push_back(root() + game);
      expected_file += root() + game + '\0';
    }
    expected.resize(5);
    EXPECT_EQ(recent_texts(), expected);
    EXPECT_EQ(read_file(program / "LASTGAME.LST"), expected_file);
  }
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(program_entries(), std::vector<std::string>{"LASTGAME.LST"});
}

TEST_F(SettingsFilesTest, RecentGamesReadBackAsWritten) {
  for (const char* name : {"A.OPS", "B.OPS", "C.OPS", "D.OPS", "E.OPS", "F.OPS"}) {
    game_file_path = path_of(make_game(std::string("games/") + name));
    update_recent_games();
  }
  const std::vector<std::string> written = recent_texts();
  const std::string file = read_file(program / "LASTGAME.LST");
  EXPECT_EQ(written[0], root() + "games/F.OPS");
  EXPECT_EQ(written[4], root() + "games/B.OPS");

  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  read_recent_games();
  EXPECT_EQ(recent_texts(), written);

  // Opening the newest again leaves the file alone: the same bytes, not even replaced.
  const auto inode = [&] {
    struct stat st {};
    ::stat((program / "LASTGAME.LST").c_str(), &st);
    return st.st_ino;
  };
  const auto before = inode();
  game_file_path = recent_game_paths[0];
  update_recent_games();
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), file);
  EXPECT_EQ(inode(), before);

  // A list gone from disk is written again, though the game is already at its head.
  fs::remove(program / "LASTGAME.LST");
  update_recent_games();
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), file);
}

// Two copies of the program open games at the same moment. The other copy (a child
// process) starts its update while this one has read the list and is about to write it;
// this one writes only once the other has written its list or waits for this one. Neither
// game drops out: the other copy reads the list again after this one's write.
TEST_F(SettingsFilesTest, TwoCopiesOpeningGamesAtOnceBothKeepTheirGames) {
  const fs::path mine = make_game("g/MINE.OPS"), other = make_game("g/OTHER.OPS"), old = make_game("g/OLD.OPS");
  write_file(program / "LASTGAME.LST", old.string() + '\0');
  read_recent_games();
  int signals[2];
  ASSERT_EQ(::pipe(signals), 0);
  const auto tell = [&](char what) { ASSERT_EQ(::write(signals[1], &what, 1), 1); };
  wfile::set_hold_wait_notice([&] { tell('w'); });
  bool other_started = false;
  pid_t other_copy = -1;
  char heard = 0;
  wfile::set_save_refusal([&](const std::string&) {
    if (other_started) return false;
    other_started = true;
    other_copy = ::fork();
    if (other_copy == 0) {
      game_file_path = path_of(other);
      update_recent_games();
      tell('d');
      ::_exit(0);
    }
    EXPECT_EQ(::read(signals[0], &heard, 1), 1);
    return false;
  });
  game_file_path = path_of(mine);
  update_recent_games();
  wfile::set_save_refusal(nullptr);
  wfile::set_hold_wait_notice(nullptr);
  ASSERT_GT(other_copy, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(other_copy, &status, 0), other_copy);
  ::close(signals[0]);
  ::close(signals[1]);
  EXPECT_EQ(heard, 'w') << "the other copy waited for this one's write";
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), other.string() + '\0' + mine.string() + '\0' + old.string() + '\0');
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(SettingsFilesTest, ReadRecentGamesKeepsTheGamesThatStillExist) {
  const std::string a = make_game("g/A.OPS").string(), b = make_game("g/B.OPS").string(),
                    c = make_game("g/C.OPS").string(), d = make_game("g/D.OPS").string(),
                    e = make_game("g/E.OPS").string(), f = make_game("g/F.OPS").string();
  const std::string gone = root() + "g/GONE.OPS";
  const std::string long_path = make_long_file(499).string();
  const std::string longer = make_long_file(500).string();
  const std::string much_longer = make_long_file(600).string();
  const std::string longest = make_long_file(longest_recent_game).string();
  // Too long for the system to open, so for any file to be found there: kept as it stands.
  const std::string too_long = "/" + std::string(longest_recent_game, 'x');
  std::string windows = "C:" + root() + "G/a.ops";  // as written on a system that ignores case
  for (char& ch : windows)
    if (ch == '/') ch = '\\';
  const std::string z(1, '\0');

  struct ReadCase {
    const char* name;
    std::string file;
    std::vector<std::string> slots;
  };
  const ReadCase cases[] = {
      {"all five", a + z + b + z + c + z + d + z + e + z, {a, b, c, d, e}},
      {"a deleted game is skipped", a + z + gone + z + b + z, {a, b}},
      {"a deleted game takes no slot", a + z + gone + z + b + z + c + z + d + z + e + z, {a, b, c, d, e}},
      {"a last entry without its zero is dropped", a + z + b, {a}},
      {"more than five: the first five", a + z + b + z + c + z + d + z + e + z + f + z, {a, b, c, d, e}},
      {"empty entries are skipped", z + z + a + z, {a}},
      {"499 characters are kept", a + z + long_path + z + b + z, {a, long_path, b}},
      {"500 characters are kept", a + z + longer + z + b + z, {a, longer, b}},
      {"600 characters are kept", a + z + much_longer + z + b + z, {a, much_longer, b}},
      {"the longest path the system opens is kept", a + z + longest + z + b + z, {a, longest, b}},
      {"a path too long to open keeps its slot", a + z + too_long + z + b + z, {a, too_long, b}},
      {"a long entry without its zero", a + z + std::string(5000, 'x'), {a}},
      {"a name in another case and spelling", windows + z, {a}},
      {"an empty file", "", {}},
  };
  for (const ReadCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    for (WFilePath& slot : recent_game_paths) slot = WFilePath("/stale/X.OPS");
    write_file(program / "LASTGAME.LST", rc.file);
    read_recent_games();
    std::vector<std::string> expected = rc.slots;
    expected.resize(5);
    EXPECT_EQ(recent_texts(), expected);
  }
  EXPECT_TRUE(seam.boxes().empty());
}

// Games deep in folders, up to the longest path the system opens, are written to the list
// and read back from it; the next write keeps them.
TEST_F(SettingsFilesTest, DeepRecentGamesAreReadAsTheyWereWritten) {
  fs::path deep = home;
  for (int i = 0; i < 12; ++i) deep /= std::string(44, static_cast<char>('a' + i));
  const std::vector<std::string> games = {make_game((deep / "DEEP.OPS").lexically_relative(home).string()).string(),
                                          make_long_file(longest_recent_game).string(),
                                          make_game("g/A.OPS").string()};
  ASSERT_GT(games[0].size(), 560u);
  for (const std::string& game : games) {
    game_file_path = WFilePath::from_native(game);
    update_recent_games();
  }
  const std::vector<std::string> newest_first = {games[2], games[1], games[0], "", ""};
  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  read_recent_games();
  EXPECT_EQ(recent_texts(), newest_first);
  game_file_path = path_of(make_game("g/B.OPS"));
  update_recent_games();
  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  read_recent_games();
  EXPECT_EQ(recent_texts(), (std::vector<std::string>{root() + "g/B.OPS", games[2], games[1], games[0], ""}));
  EXPECT_TRUE(seam.boxes().empty());
}

// A path longer than the list may hold is refused with a box, whether it is opened from
// the list or saved to it; the list and the open game stay as they were.
TEST_F(SettingsFilesTest, ARecentGameTooLongForTheListIsRefusedWithABox) {
  const std::string a = make_game("g/A.OPS").string();
  const std::string too_long = "/" + std::string(longest_recent_game - 8, 'x') + "/LONG.OPS";
  const std::string z(1, '\0');
  const WString box_text = WString::format("The path of the game file  LONG.OPS  is %zu characters long, longer than "
                                           "the %zu the system allows.\n\r", too_long.size(), longest_recent_game);
  struct RefusedCase {
    const char* name;
    std::function<void()> act;
    const char* outcome;
  };
  const RefusedCase cases[] = {
      {"saved to the list",
       [&] {
         game_file_path = WFilePath::from_native(too_long);
         update_recent_games();
       },
       "It is not added to the list of recent games."},
      {"opened from the list",
       [&] {
         game_file_path = WFilePath::from_native(a);
         game_to_open = 1;
         EXPECT_FALSE(open_game());
         game_to_open = open_game_asked;
         EXPECT_EQ(game_file_path.text().str(), a);
       },
       "It cannot be opened."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes_before = seam.boxes().size();
    write_file(program / "LASTGAME.LST", a + z + too_long + z);
    read_recent_games();
    ASSERT_EQ(recent_texts()[1], too_long);
    seam.answer(WMessageBox::IdOK, "Path Too Long");
    c.act();
    ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
    EXPECT_EQ(seam.boxes().back().caption, "Path Too Long");
    EXPECT_EQ(seam.boxes().back().text, box_text + c.outcome);
    EXPECT_EQ(read_file(program / "LASTGAME.LST"), a + z + too_long + z);
  }
}

TEST_F(SettingsFilesTest, WithoutARecentGamesFileTheSlotsStay) {
  recent_game_paths[0] = WFilePath("/somewhere/KEPT.OPS");
  read_recent_games();
  EXPECT_EQ(recent_game_paths[0].text(), "/somewhere/KEPT.OPS");
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(SettingsFilesTest, RecentGamesFileThatCannotBeReadIsReported) {
  fs::create_directory(program / "LASTGAME.LST");
  recent_game_paths[0] = WFilePath("/somewhere/KEPT.OPS");
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  read_recent_games();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, WString("Could not open the file: " + (program / "LASTGAME.LST").string()));
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
  EXPECT_EQ(recent_game_paths[0].text(), "/somewhere/KEPT.OPS");
}

TEST_F(SettingsFilesTest, RecentGamesFileIsFoundInAnyCase) {
  const std::string a = make_game("g/A.OPS").string();
  write_file(program / "lastgame.lst", a + '\0');
  read_recent_games();
  EXPECT_EQ(recent_game_paths[0].text(), WString(a));
}

// A write that fails leaves the old file as it was and tells the user.
TEST_F(SettingsFilesTest, FailedRecentGamesWriteKeepsTheOldFile) {
  const std::string old_file = root() + "g/OLD.OPS" + '\0';
  write_file(program / "LASTGAME.LST", old_file);
  game_file_path = WFilePath(WString(root() + "g/NEW.OPS"));
  {
    FileSizeLimit limit(4);
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    update_recent_games();
  }
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "LASTGAME.LST", "File too large"));
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), old_file);
  EXPECT_EQ(program_entries(), std::vector<std::string>{"LASTGAME.LST"});
}

TEST_F(SettingsFilesTest, RecentGamesWriteOverAFolderIsReported) {
  fs::create_directory(program / "LASTGAME.LST");
  game_file_path = WFilePath(WString(root() + "g/NEW.OPS"));
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  update_recent_games();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "LASTGAME.LST", "Is a directory"));
  EXPECT_TRUE(fs::is_directory(program / "LASTGAME.LST"));
  EXPECT_EQ(program_entries(), std::vector<std::string>{"LASTGAME.LST"});
}

TEST_F(SettingsFilesTest, RecentGamesWriteInAReadOnlyProgramFolderIsReported) {
  run_as_ordinary_user_and_here([this] {
    const std::string old_file = root() + "g/OLD.OPS" + '\0';
    write_file(program / "LASTGAME.LST", old_file);
    game_file_path = WFilePath(WString(root() + "g/NEW.OPS"));
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    {
      ReadOnlyFolder read_only(program);
      update_recent_games();
    }
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text, file_error(program / "LASTGAME.LST", "Permission denied"));
    EXPECT_EQ(read_file(program / "LASTGAME.LST"), old_file);
    EXPECT_EQ(program_entries(), std::vector<std::string>{"LASTGAME.LST"});
  }, {home});
}

// A read-only file in a writable folder is kept as well: the save does not rename over it.
TEST_F(SettingsFilesTest, RecentGamesWriteOverAReadOnlyFileIsReported) {
  const std::string old_file = root() + "g/OLD.OPS" + '\0';
  write_file(program / "LASTGAME.LST", old_file);
  fs::permissions(program / "LASTGAME.LST", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  game_file_path = WFilePath(WString(root() + "g/NEW.OPS"));
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  update_recent_games();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "LASTGAME.LST", "Permission denied"));
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), old_file);
  EXPECT_EQ(program_entries(), std::vector<std::string>{"LASTGAME.LST"});
}

// ---------------------------------------------------------------- default folders

// The program's own first defaults are folders that exist, so that the default-folders
// form never questions a folder the user did not name.
TEST_F(SettingsFilesTest, WithoutAFoldersFileTheFirstDefaultsAreTheSubFoldersThatExist) {
  const struct {
    const char* name;
    std::vector<std::string> existing;  // sub-folders made beside the program folder
    std::vector<std::string> folders;   // expected, relative to the test folder; "-" empty
  } cases[] = {
      {"both exist", {"Pictures", "Sounds"}, {"Pictures", "Sounds", "-", "-", "-"}},
      {"only the sounds", {"Sounds"}, {"-", "Sounds", "-", "-", "-"}},
      {"neither", {}, {"-", "-", "-", "-", "-"}},
      {"another spelling", {"pictures"}, {"pictures", "-", "-", "-", "-"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(home))
      if (entry.path() != program) fs::remove_all(entry.path());
    for (const std::string& folder : c.existing) fs::create_directory(home / folder);
    fs::current_path(home);
    read_default_folders();
    EXPECT_EQ(default_paths.program_folder.text().to_utf8(), program.string() + "/");
    std::vector<std::string> expected;
    for (const std::string& folder : c.folders) expected.push_back(folder == "-" ? "" : root() + folder + "/");
    EXPECT_EQ(folder_texts(), expected);
    EXPECT_EQ(fs::current_path(), home) << "looked for, not entered";
  }
}

TEST_F(SettingsFilesTest, FoldersFileEntriesAreTestedAndFallBack) {
  struct FolderCase {
    const char* name;
    std::string file;                   // '$' stands for the test folder, '%' for it in Windows spelling
    std::vector<std::string> existing;  // folders made in the test folder
    std::vector<std::string> folders;   // expected, relative to the test folder; "-" empty
    const char* current;                // the current folder afterwards; nullptr unchanged
  };
  const std::vector<std::string> subs = {"Pictures", "Sounds", "Game Sets", "Player Pics", "Video Clips"};
  const FolderCase cases[] = {
      {"two entries, the sub-folders exist", "$PICS/;;", {"PICS", "Sounds", "Game Sets", "Player Pics", "Video Clips"},
       {"PICS", "Sounds", "Game Sets", "Player Pics", "Video Clips"}, "Video Clips"},
      {"two entries, no sub-folders", "$PICS/;;", {"PICS"}, {"PICS", "-", "-", "-", "-"}, "PICS"},
      {"a missing folder falls back to the sub-folder", "$GONE/;$GONE/;", {"Pictures"},
       {"Pictures", "-", "-", "-", "-"}, "Pictures"},
      {"nothing exists", "$GONE/;;;;;", {}, {"-", "-", "-", "-", "-"}, nullptr},
      {"five entries", "$a/;$b/;$c/;$d/;$e/;", {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}, "e"},
      {"a sixth entry is ignored", "$a/;$b/;$c/;$d/;$e/;$f/;", {"a", "b", "c", "d", "e", "f"},
       {"a", "b", "c", "d", "e"}, "e"},
      {"text after the last ';' is dropped", "$a/;$b/", {"a", "b", "Sounds"}, {"a", "Sounds", "-", "-", "-"},
       "Sounds"},
      {"a folder without its last separator", "$PICS;", {"PICS"}, {"PICS", "-", "-", "-", "-"}, "PICS"},
      {"Windows spelling in another case", "%pics\\;", {"PICS"}, {"PICS", "-", "-", "-", "-"}, "PICS"},
      {"an empty file", "", {"Pictures", "Sounds"}, {"Pictures", "Sounds", "-", "-", "-"}, "Sounds"},
  };
  std::string windows = "C:" + root();
  for (char& ch : windows)
    if (ch == '/') ch = '\\';

  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(home))
      if (entry.path() != program) fs::remove_all(entry.path());
    for (const std::string& folder : c.existing) fs::create_directory(home / folder);
    std::string file;
    for (char ch : c.file) file += ch == '$' ? root() : ch == '%' ? windows : std::string(1, ch);
    write_file(program / "VXO_DIRS.LST", file);
    fs::current_path(program);

    read_default_folders();

    std::vector<std::string> expected;
    for (const std::string& folder : c.folders) expected.push_back(folder == "-" ? "" : root() + folder + "/");
    EXPECT_EQ(folder_texts(), expected);
    EXPECT_EQ(fs::current_path(), c.current ? home / c.current : program);
  }
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(SettingsFilesTest, AFolderLongerThanAPathFallsBackToItsFirstDefault) {
  fs::create_directory(home / "Pictures");
  for (std::size_t length : {260u, 261u}) {
    SCOPED_TRACE(length);
    // An existing folder whose entry, separator included, has `length` characters.
    const fs::path folder = home / std::string(length - root().size() - 1, 'p');
    fs::create_directory(folder);
    write_file(program / "VXO_DIRS.LST", folder.string() + "/;");
    read_default_folders();
    EXPECT_EQ(default_paths.pictures_folder.text().to_utf8(),
              length == 260 ? folder.string() + "/" : root() + "Pictures/");
  }
}

TEST_F(SettingsFilesTest, ProgramInTheRootFolderHasBareSubFolders) {
  wfile::set_program_folder(WFilePath("/"));
  fs::create_directory(home / "Pictures");
  fs::current_path(home);
  read_default_folders();
  EXPECT_EQ(default_paths.program_folder.text(), "/");
  EXPECT_EQ(folder_texts(), (std::vector<std::string>{"Pictures/", "", "", "", ""}));
}

TEST_F(SettingsFilesTest, DefaultFoldersAreWrittenConfirmedAndReadBack) {
  for (const char* name : {"P1", "Game Sets", "clips"}) fs::create_directory(home / name);
  default_paths.pictures_folder = folder_of(home / "P1");
  default_paths.sounds_folder = WFilePath();
  default_paths.saved_games_folder = folder_of(home / "Game Sets");
  default_paths.player_pictures_folder = WFilePath();
  default_paths.video_clips_folder = folder_of(home / "clips");
  const std::vector<std::string> written = folder_texts();

  seam.answer(WMessageBox::IdOK, WString("Action Complete"));
  write_default_folders();

  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            WString("The new default values were saved successfully to the file:  \n\r" +
                    (program / "VXO_DIRS.LST").string()));
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
  EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), root() + "P1/;;" + root() + "Game Sets/;;" + root() + "clips/;");
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DIRS.LST"});

  default_paths = {};
  read_default_folders();
  EXPECT_EQ(folder_texts(), written);
}

// Folders named in any script: the recent games and the default folders are stored as
// 1252 where it spells them (the bytes the files always held), else as UTF-8, and read
// back they name the same folders and games.
TEST_F(SettingsFilesTest, FoldersAndGamesNamedInAnyScriptAreStoredAndReadBack) {
  for (const named_place& place : named_places_and_deep()) {
    SCOPED_TRACE(place.label);
    const fs::path game = make_game(place.folder + "/" + place.file + ".OPS");
    // Each case starts from no list: a write puts the game at the head of what the file
    // holds, and the file alone is read back.
    fs::remove(program / "LASTGAME.LST");
    for (WFilePath& slot : recent_game_paths) slot = WFilePath();
    game_file_path = path_of(game);
    update_recent_games();
    EXPECT_EQ(read_file(program / "LASTGAME.LST"), place.stored(root(), ".OPS") + '\0');
    for (WFilePath& slot : recent_game_paths) slot = WFilePath();
    read_recent_games();
    EXPECT_EQ(recent_game_paths[0].native(), game.string());
    EXPECT_TRUE(recent_game_paths[1].empty());

    default_paths = {};
    default_paths.saved_games_folder = folder_of(home / place.folder);
    seam.answer(WMessageBox::IdOK, WString("Action Complete"));
    write_default_folders();
    EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), ";;" + place.stored_folder(root()) + ";;;");
    default_paths = {};
    read_default_folders();
    EXPECT_EQ(default_paths.saved_games_folder.native(), (home / place.folder).string() + "/");
  }
  // The confirmations show the program's text of the path; no '?' folder was made.
  EXPECT_FALSE(fs::exists(home / "?"));
  for (const auto& entry : fs::directory_iterator(home))
    EXPECT_EQ(entry.path().filename().string().find('?'), std::string::npos) << entry.path();
}

// The same file read from a list written elsewhere: a stored path that is valid UTF-8
// beyond ASCII is UTF-8, any other is 1252.
TEST_F(SettingsFilesTest, AStoredPathIsReadAsUtf8OnlyWhenItIsUtf8) {
  const fs::path latin = make_game("caf\xC3\xA9/A.OPS");
  const fs::path cyrillic = make_game("\xD0\x9A\xD0\xB8\xD1\x80/A.OPS");
  write_file(program / "LASTGAME.LST", root() + "caf\xE9/A.OPS" + '\0' + root() + "\xD0\x9A\xD0\xB8\xD1\x80/A.OPS" + '\0');
  read_recent_games();
  EXPECT_EQ(recent_game_paths[0].native(), latin.string());
  EXPECT_EQ(recent_game_paths[1].native(), cyrillic.string());
}

TEST_F(SettingsFilesTest, FoldersFileThatCannotBeReadIsReported) {
  fs::create_directory(program / "VXO_DIRS.LST");
  fs::create_directory(home / "Sounds");
  fs::current_path(home);
  seam.answer(WMessageBox::IdOK, WString("Could not open 'VXO_DIRS.LST' (list of default directories) in:"));
  read_default_folders();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text.to_utf8(), program.string() + "/");
  EXPECT_EQ(folder_texts(), (std::vector<std::string>{"", root() + "Sounds/", "", "", ""})) << "no pictures folder";
  EXPECT_EQ(fs::current_path(), home);
}

TEST_F(SettingsFilesTest, FailedFoldersWriteKeepsTheOldFileAndConfirmsNothing) {
  write_file(program / "VXO_DIRS.LST", "OLD;;;;;");
  default_paths.pictures_folder = folder_of(home / "NEW");
  {
    FileSizeLimit limit(4);
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    write_default_folders();
  }
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "VXO_DIRS.LST", "File too large"));
  EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), "OLD;;;;;");
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DIRS.LST"});
}

TEST_F(SettingsFilesTest, FoldersWriteOverAFolderIsReported) {
  fs::create_directory(program / "VXO_DIRS.LST");
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  write_default_folders();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_TRUE(fs::is_directory(program / "VXO_DIRS.LST"));
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DIRS.LST"});
}

TEST_F(SettingsFilesTest, FoldersWriteInAReadOnlyProgramFolderIsReported) {
  run_as_ordinary_user_and_here([this] {
    write_file(program / "VXO_DIRS.LST", "OLD;;;;;");
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    {
      ReadOnlyFolder read_only(program);
      write_default_folders();
    }
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].caption, WString("File Error"));
    EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), "OLD;;;;;");
    EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DIRS.LST"});
  }, {home});
}

// ---------------------------------------------------------------- preferences

// Values no default shares, so that a preference left alone shows.
void set_distinct_preferences() {
  const std::int32_t print[5] = {1, 2, 3, 4, 5};
  std::copy(std::begin(print), std::end(print), std::begin(print_settings));
  ask_place_from_pools = 0;
  ask_remove_to_pool = 0;
  auto_place_from_pool = 1;
  auto_remove_to_pool = 1;
  sort_classes_alphabetically = 0;
  roll_dice_automatically = 1;
  right_button_mode = 3;
  form_back_color = WColor(1, 2, 3);
  show_new_game_help = 0;
  window_left = 7;
  window_top = 8;
  window_width = 900;
  window_height = 600;
  default_comment_to_text = 0;
  autosave_minutes = 0;
  resizable_forms = 1;
  info_box_sizes[0] = -1;
  info_box_sizes[1] = -1;
  auto_load_last_game = 1;
}

// A full preferences file and what each field of it gives.
const std::string full_preferences = bytes({
    2, 100,         // resolution 600
    12, 14, 9, 3,   // aspect X, aspect Y, the two further print values
    0, 0, 7, 1,     // pool flags: any non-zero byte is on
    0, 6, 4,        // sort, dice, right button
    10, 20, 30,     // form colour
    0,              // new-game help
    0, 100, 0, 50,  // left 100, top 50
    3, 0, 2, 0,     // width 750, height 500
    1, 15, 1,       // comment to text, auto-save, resizable forms
    0, 200, 1, 44,  // information boxes 200 high, 294 wide
    0,              // auto-load
});

struct Field {
  const char* name;
  std::size_t last_byte;  // the field is read when the file holds this byte
  std::function<std::vector<int>()> value;
  std::vector<int> from_file;
  std::vector<int> missing;  // what a file ending before it gives
};

std::vector<Field> preference_fields() {
  auto one = [](auto& variable) { return [&variable] { return std::vector<int>{int(variable)}; }; };
  return {
      {"resolution", 2, one(print_settings[0]), {600}, {300}},
      {"aspect X", 3, one(print_settings[1]), {12}, {10}},
      {"aspect Y", 4, one(print_settings[2]), {14}, {10}},
      {"print value 3", 5, one(print_settings[3]), {9}, {7}},
      {"print value 4", 6, one(print_settings[4]), {3}, {2}},
      {"ask place", 7, one(ask_place_from_pools), {0}, {1}},
      {"ask remove", 8, one(ask_remove_to_pool), {0}, {1}},
      {"auto place", 9, one(auto_place_from_pool), {1}, {0}},
      {"auto remove", 10, one(auto_remove_to_pool), {1}, {0}},
      {"sort", 11, one(sort_classes_alphabetically), {0}, {1}},
      {"dice", 12, one(roll_dice_automatically), {6}, {3}},
      {"right button", 13, one(right_button_mode), {4}, {0}},
      {"colour", 16,
       [] { return std::vector<int>{form_back_color.red, form_back_color.green, form_back_color.blue,
                                    form_back_color.valid}; },
       {10, 20, 30, 1}, {76, 181, 232, 1}},
      {"new-game help", 17, one(show_new_game_help), {0}, {1}},
      {"window", 25, [] { return std::vector<int>{window_left, window_top, window_width, window_height}; },
       {100, 50, 750, 500}, {202, 164, 620, 440}},
      {"comment to text", 26, one(default_comment_to_text), {1}, {0}},
      {"auto-save", 27, one(autosave_minutes), {15}, {0}},
      {"resizable forms", 28, one(resizable_forms), {1}, {0}},
      {"information boxes", 32, [] { return std::vector<int>{info_box_sizes[0], info_box_sizes[1]}; }, {200, 294},
       {-1, -1}},
      {"auto-load", 33, one(auto_load_last_game), {0}, {1}},
  };
}

TEST_F(SettingsFilesTest, PreferencesFileOfAnyLengthSetsWhatItHolds) {
  const std::string longer = full_preferences + bytes({9, 9, 9, 9, 9, 9, 9});
  for (std::size_t length = 0; length <= longer.size(); ++length) {
    SCOPED_TRACE("file of " + std::to_string(length) + " bytes");
    set_distinct_preferences();
    const std::string file = longer.substr(0, length);
    write_file(program / "VXO_DFLT.LST", file);

    read_preferences();

    for (const Field& field : preference_fields()) {
      SCOPED_TRACE(field.name);
      EXPECT_EQ(field.value(), length >= field.last_byte ? field.from_file : field.missing);
    }
    EXPECT_EQ(read_file(program / "VXO_DFLT.LST"), file);  // a file that was there is not rewritten
  }
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(SettingsFilesTest, WindowFromThePreferencesFileIsFittedToTheScreen) {
  std::string file = full_preferences.substr(0, 25);
  file[17] = 8;  // left 2000
  file[18] = 0;
  file[21] = 2;  // width 620
  file[22] = 120;
  file[23] = 3;  // height 760
  file[24] = 10;
  set_distinct_preferences();
  write_file(program / "VXO_DFLT.LST", file);
  read_preferences();
  EXPECT_EQ((std::vector<int>{window_left, window_top, window_width, window_height}),
            (std::vector<int>{404, 0, 620, 738}));
}

TEST_F(SettingsFilesTest, MissingPreferencesFileGivesTheDefaultsAndIsWrittenAtOnce) {
  set_distinct_preferences();
  default_comment_to_text = 1;
  autosave_minutes = 5;
  info_box_sizes[0] = 120;
  info_box_sizes[1] = 300;
  form_back_color = WColor();

  read_preferences();

  EXPECT_EQ(auto_load_last_game, 1);
  EXPECT_EQ(show_new_game_help, 1);
  EXPECT_EQ(resizable_forms, 0);
  EXPECT_EQ(roll_dice_automatically, 3);  // the value 2 bit set, the others kept
  EXPECT_EQ(form_back_color, WColor(76, 181, 232));
  EXPECT_EQ((std::vector<int>{window_left, window_top, window_width, window_height}),
            (std::vector<int>{202, 164, 620, 440}));
  EXPECT_EQ(default_comment_to_text, 1);
  EXPECT_EQ(autosave_minutes, 5);
  EXPECT_EQ(read_file(program / "VXO_DFLT.LST"),
            bytes({1, 50, 10, 10, 7, 2, 1, 1, 0, 0, 1, 3, 0, 76, 181, 232, 1, 0, 202, 0, 164, 2, 120, 1, 190, 1, 5,
                   0, 0, 120, 1, 50, 1}));
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DFLT.LST"});
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(SettingsFilesTest, DefaultWindowIsCentredOnTheScreen) {
  const struct {
    WSize screen;
    std::vector<int> window;
  } cases[] = {
      {{1024, 768}, {202, 164, 620, 440}},
      {{1025, 769}, {202, 164, 620, 440}},  // the halves are truncated
      {{1920, 1080}, {650, 320, 620, 440}},
      {{600, 400}, {0, 0, 600, 370}},       // then fitted to a small screen
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
    fs::remove(program / "VXO_DFLT.LST");
    seam.set_screen_size(c.screen);
    read_preferences();
    EXPECT_EQ((std::vector<int>{window_left, window_top, window_width, window_height}), c.window);
  }
}

TEST_F(SettingsFilesTest, PreferencesAreWrittenAndReadBackByteExact) {
  set_distinct_preferences();
  ask_place_from_pools = 5;  // any non-zero flag is written as 1
  window_left = -8;          // a negative number does not survive: 0, 248
  window_top = 63999;
  info_box_sizes[0] = 200;
  info_box_sizes[1] = 294;
  write_preferences();
  const std::string written = read_file(program / "VXO_DFLT.LST");
  EXPECT_EQ(written, bytes({0, 1, 2, 3, 4, 5, 1, 0, 1, 1, 0, 1, 3, 1, 2, 3, 0, 0, 248, 255, 249, 3, 150, 2, 100, 0,
                            0, 1, 0, 200, 1, 44, 1}));

  set_distinct_preferences();
  seam.set_screen_size({70000, 70000});  // room for the rectangle as stored
  read_preferences();
  EXPECT_EQ(window_left, 248);
  EXPECT_EQ(window_top, 63999);
  EXPECT_EQ(ask_place_from_pools, 1);
  write_preferences();
  EXPECT_EQ(read_file(program / "VXO_DFLT.LST"), written);
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DFLT.LST"});
}

TEST_F(SettingsFilesTest, PreferencesFileIsFoundInAnyCase) {
  write_file(program / "vxo_dflt.lst", full_preferences);
  set_distinct_preferences();
  read_preferences();
  EXPECT_EQ(print_settings[0], 600);
  EXPECT_EQ(form_back_color, WColor(10, 20, 30));
  write_preferences();
  EXPECT_EQ(program_entries(), std::vector<std::string>{"vxo_dflt.lst"});
}

// An unreadable file gives the defaults without a word; the new file written at once
// cannot take its place, and that is told.
TEST_F(SettingsFilesTest, UnreadablePreferencesGiveTheDefaultsAndTheFailedWriteIsReported) {
  fs::create_directory(program / "VXO_DFLT.LST");
  set_distinct_preferences();
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  read_preferences();
  EXPECT_EQ(form_back_color, WColor(76, 181, 232));
  EXPECT_EQ(auto_load_last_game, 1);
  EXPECT_TRUE(fs::is_directory(program / "VXO_DFLT.LST"));
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DFLT.LST"});
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "VXO_DFLT.LST", "Is a directory"));
}

// A write that fails keeps the old file and tells the user, as the other settings files do:
// the preferences are written at exit, and a silent failure would lose them unseen.
TEST_F(SettingsFilesTest, FailedPreferencesWriteKeepsTheOldFileAndIsReported) {
  write_file(program / "VXO_DFLT.LST", full_preferences);
  set_distinct_preferences();
  seam.answer(WMessageBox::IdOK, WString("File Error"));
  {
    FileSizeLimit limit(4);
    write_preferences();
  }
  EXPECT_EQ(read_file(program / "VXO_DFLT.LST"), full_preferences);
  EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DFLT.LST"});
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, WString("File Error"));
  EXPECT_EQ(seam.boxes()[0].text, file_error(program / "VXO_DFLT.LST", "File too large"));
}

TEST_F(SettingsFilesTest, PreferencesWriteInAReadOnlyProgramFolderIsReported) {
  run_as_ordinary_user_and_here([this] {
    write_file(program / "VXO_DFLT.LST", full_preferences);
    set_distinct_preferences();
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    {
      ReadOnlyFolder read_only(program);
      write_preferences();
    }
    EXPECT_EQ(read_file(program / "VXO_DFLT.LST"), full_preferences);
    EXPECT_EQ(program_entries(), std::vector<std::string>{"VXO_DFLT.LST"});
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text, file_error(program / "VXO_DFLT.LST", "Permission denied"));
  }, {home});
}

// ---------------------------------------------------------------- copies sharing a folder

// Two copies of the program on one settings folder each write what they changed onto what
// the file holds by then: a preference one changed is not undone by the other's next
// write, whichever quits first; the window's place is the last to quit's own.
TEST_F(SettingsFilesTest, TwoCopiesKeepEachOthersPreferenceChanges) {
  std::string shared = full_preferences;
  shared[6] = 1;   // ask place from pools on
  shared[10] = 1;  // sort classes on
  for (const bool a_quits_first : {true, false}) {
    SCOPED_TRACE(a_quits_first ? "A quits first" : "B quits first");
    write_file(program / "VXO_DFLT.LST", shared);
    ProgramCopy a, b;
    start_both(a, b, read_preferences);

    a.enter();
    sort_classes_alphabetically = 0;  // Sort Classes Alphabetically, off
    write_preferences();
    a.leave();
    b.enter();
    ask_place_from_pools = 0;  // Ask: Place From Pools, off
    write_preferences();
    b.leave();
    a.enter();
    autosave_minutes = 5;  // written at exit; B sets its own too, and the last to quit wins
    a.leave();
    b.enter();
    autosave_minutes = 9;
    b.leave();

    auto quit = [](ProgramCopy& copy, std::int32_t left) {
      copy.enter();
      window_left = left;
      write_preferences();
      copy.leave();
    };
    if (a_quits_first) {
      quit(a, 111);
      quit(b, 222);
    } else {
      quit(b, 222);
      quit(a, 111);
    }

    const preferences_read file = decode_preferences(read_file(program / "VXO_DFLT.LST"));
    ASSERT_EQ(file.held, preference_group_count);
    EXPECT_EQ(file.values.sort_classes_alphabetically, 0) << "A's change is kept";
    EXPECT_EQ(file.values.pool_flags[0], 0) << "B's change is kept";
    EXPECT_EQ(file.values.window[0], a_quits_first ? 222 : 111) << "the window of the last to quit";
    EXPECT_EQ(file.values.autosave_minutes, a_quits_first ? 9 : 5);
    // What neither changed is as it was.
    const preferences_read before = decode_preferences(shared);
    EXPECT_EQ(file.values.form_back_color, before.values.form_back_color);
    EXPECT_EQ(file.values.print_settings[0], before.values.print_settings[0]);
    EXPECT_EQ(file.values.pool_flags[2], before.values.pool_flags[2]);
    EXPECT_EQ(file.values.auto_load_last_game, before.values.auto_load_last_game);
  }
  EXPECT_TRUE(seam.boxes().empty());
}

// A copy's write takes in what another copy changed meanwhile, as its folders form does:
// the copy then holds the preferences it wrote, its own window's place excepted.
TEST_F(SettingsFilesTest, AfterItsWriteACopyHoldsThePreferencesAnotherCopyChanged) {
  write_file(program / "VXO_DFLT.LST", full_preferences);
  ProgramCopy a, b;
  start_both(a, b, read_preferences);
  a.enter();
  const std::uint8_t sort_before = sort_classes_alphabetically;
  sort_classes_alphabetically = sort_before != 0 ? 0 : 1;
  form_back_color = WColor(1, 2, 3);
  window_left = 111;
  write_preferences();
  a.leave();

  b.enter();
  autosave_minutes = 7;
  window_left = 222;
  write_preferences();
  EXPECT_EQ(sort_classes_alphabetically, sort_before != 0 ? 0 : 1) << "A's change, now B's too";
  EXPECT_EQ(form_back_color, WColor(1, 2, 3));
  EXPECT_EQ(autosave_minutes, 7) << "B's own change";
  EXPECT_EQ(window_left, 222) << "B's own window";
  b.leave();

  // A puts its sort order back; B, which changed nothing since, writes A's again.
  a.enter();
  sort_classes_alphabetically = sort_before;
  write_preferences();
  a.leave();
  b.enter();
  write_preferences();
  EXPECT_EQ(sort_classes_alphabetically, sort_before);
  b.leave();
  EXPECT_EQ(decode_preferences(read_file(program / "VXO_DFLT.LST")).values.sort_classes_alphabetically, sort_before);
  EXPECT_TRUE(seam.boxes().empty());
}

// A preferences file that another hand cut short: what it no longer holds is written from
// this copy's values, and what it holds and this copy did not change is kept.
TEST_F(SettingsFilesTest, APreferencesFileCutShortMeanwhileGetsThisCopysValues) {
  write_file(program / "VXO_DFLT.LST", full_preferences);
  set_distinct_preferences();
  read_preferences();
  const std::string cut = full_preferences.substr(0, 13);
  std::string changed = cut;
  changed[0] = 1;  // resolution 250 +
  changed[1] = 0;  // 0 = 250, set by another copy
  write_file(program / "VXO_DFLT.LST", changed);
  resizable_forms = 0;  // changed here
  write_preferences();
  const preferences_read file = decode_preferences(read_file(program / "VXO_DFLT.LST"));
  ASSERT_EQ(file.held, preference_group_count);
  EXPECT_EQ(file.values.print_settings[0], 250);
  EXPECT_EQ(file.values.form_back_color, WColor(10, 20, 30));
  EXPECT_EQ(file.values.resizable_forms, 0);
  EXPECT_EQ(file.values.auto_load_last_game, 0);
}

// B opens G1, then A (which read the list before) opens G5: the list holds both, newest first.
TEST_F(SettingsFilesTest, TwoCopiesEachPutTheirGameAtTheHeadOfTheSharedList) {
  const std::string demo = make_game("g/DEMO.OPS").string(), g1 = make_game("g/G1.OPS").string(),
                    g5 = make_game("g/G5.OPS").string();
  const std::string z(1, '\0');
  write_file(program / "LASTGAME.LST", demo + z);
  ProgramCopy a, b;
  for (ProgramCopy* copy : {&a, &b}) {
    copy->enter();
    read_recent_games();
    copy->leave();
  }

  b.enter();
  game_file_path = path_of(g1);
  update_recent_games();
  b.leave();
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), g1 + z + demo + z);

  a.enter();
  game_file_path = path_of(g5);
  update_recent_games();  // from the toolbar
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), g5 + z + g1 + z + demo + z);
  EXPECT_EQ(recent_texts(), (std::vector<std::string>{g5, g1, demo, "", ""}));
  a.leave();

  // B saves G1 again: it goes back to the head, and G5 stays.
  b.enter();
  game_file_path = path_of(g1);
  update_recent_games();
  b.leave();
  EXPECT_EQ(read_file(program / "LASTGAME.LST"), g1 + z + g5 + z + demo + z);
  EXPECT_TRUE(seam.boxes().empty());
}

// Each copy's folders form writes the folders it changed; a folder it left as it was keeps
// what another copy saved, and a folder shown as its fall-back is written as shown when no
// other copy changed it.
TEST_F(SettingsFilesTest, TwoCopiesKeepEachOthersDefaultFolders) {
  for (const char* name : {"P1", "P2", "S1", "S2", "Game Sets"}) fs::create_directory(home / name);
  write_file(program / "VXO_DIRS.LST", root() + "P1/;" + root() + "S1/;" + root() + "gone/;;;");
  ProgramCopy a, b;
  start_both(a, b, read_default_folders);
  auto save_form = [this](ProgramCopy& copy, const std::function<void()>& change) {
    copy.enter();
    change();
    seam.answer(WMessageBox::IdOK, WString("Action Complete"));
    write_default_folders();
    copy.leave();
  };

  save_form(a, [&] { default_paths.pictures_folder = folder_of(home / "P2"); });
  save_form(b, [&] { default_paths.sounds_folder = folder_of(home / "S2"); });
  const std::string both = root() + "P2/;" + root() + "S2/;" + root() + "Game Sets/;;;";
  EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), both);
  b.enter();
  EXPECT_EQ(default_paths.pictures_folder.text().to_utf8(), root() + "P2/") << "B now holds what it wrote";
  b.leave();

  // A saves its form again without a change: B's sounds folder stays.
  save_form(a, [] {});
  EXPECT_EQ(read_file(program / "VXO_DIRS.LST"), both);
  a.enter();
  EXPECT_EQ(folder_texts(), (std::vector<std::string>{root() + "P2/", root() + "S2/", root() + "Game Sets/", "", ""}));
  a.leave();
}

// A full disk: each settings file's box names the file and says why, and the old file stays.
TEST_F(SettingsFilesTest, ASettingsFileOnAFullDiskIsReportedWithTheReason) {
  game_file_path = path_of(make_game("g/A.OPS"));
  for (const auto& c : settings_writers) {
    SCOPED_TRACE(c.file);
    write_file(program / c.file, "old");
    seam.answer(WMessageBox::IdOK, WString("File Error"));
    const std::size_t boxes = seam.boxes().size();
    {
      DiskFull full;
      c.write();
    }
    ASSERT_EQ(seam.boxes().size(), boxes + 1);
    EXPECT_EQ(seam.boxes().back().caption, WString("File Error"));
    EXPECT_EQ(seam.boxes().back().text, file_error(program / c.file, "No space left on device"));
    EXPECT_EQ(read_file(program / c.file), "old");
  }
}

// ---------------------------------------------------------------- the settings folder

// VEXILLO_HOME may name a folder that is not there yet: each of the three files is written
// into it, the folder (and its parents) made first, with no message but the folders' own
// confirmation; and they read back from there.
TEST_F(SettingsFilesTest, ASettingsFolderThatIsNotThereIsMadeByEachWriter) {
  const std::string game = make_game("g/A.OPS").string();
  int n = 0;
  for (const auto& c : settings_writers) {
    SCOPED_TRACE(c.file);
    const fs::path settings = home / ("new-" + std::to_string(n++)) / "vexillo";
    setenv("VEXILLO_HOME", settings.c_str(), 1);
    game_file_path = WFilePath(WString(game));
    const bool confirms = std::string(c.file) == "VXO_DIRS.LST";
    if (confirms) seam.answer(WMessageBox::IdOK, WString("Action Complete"));
    const std::size_t boxes = seam.boxes().size();
    c.write();
    ASSERT_EQ(seam.boxes().size(), boxes + (confirms ? 1 : 0));
    if (confirms) {
      EXPECT_EQ(seam.boxes().back().caption, WString("Action Complete"));
    }
    EXPECT_TRUE(fs::is_regular_file(settings / c.file));
  }

  // What was written is what is read.
  setenv("VEXILLO_HOME", (home / "new-0" / "vexillo").c_str(), 1);
  for (WFilePath& slot : recent_game_paths) slot = WFilePath();
  read_recent_games();
  EXPECT_EQ(recent_game_paths[0].text(), WString(game));
}

}  // namespace
