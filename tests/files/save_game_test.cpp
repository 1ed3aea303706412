// Saving a game under a name the user confirms, and the question before a changed game
// is replaced: what is written, what goes along, and a save that did not happen.
#include "files/saved_game_commands.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "files/file_bytes.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

namespace fs = std::filesystem;

class SaveGameTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_test_game();
    fs::create_directories(home / "old");
    game_file_path = path_of(home / "old" / "WAR.OPS");
    can_save = 1;
    game_changed = 1;
  }
};

}  // namespace

TEST_F(SaveGameTest, SaveAsElsewhereWritesTheGameAndCarriesItsInfoPages) {
  std::ofstream(home / "old" / "WAR.IPX") << "set";
  std::ofstream(home / "old" / "WAR.T0") << "text page";
  std::ofstream(home / "old" / "WAR.B1") << "picture page";
  fs::create_directories(home / "new");
  seam.answer_file(path_of(home / "new" / "PEACE.OPS").text());
  EXPECT_TRUE(save_game_as());
  EXPECT_TRUE(fs::exists(home / "new" / "PEACE.OPS"));
  EXPECT_EQ(read_bytes(home / "new" / "PEACE.IPX"), "set");
  EXPECT_EQ(read_bytes(home / "new" / "PEACE.T0"), "text page");
  EXPECT_EQ(read_bytes(home / "new" / "PEACE.B1"), "picture page");
  EXPECT_TRUE(seam.boxes().empty()) << "a game without card sets asks nothing about them";
  EXPECT_EQ(game_changed, 0);
}

TEST_F(SaveGameTest, TheQuestionsAnswers) {
  struct Case {
    int answer;
    int result;
  };
  for (const Case& c : {Case{WMessageBox::IdCancel, 0}, Case{WMessageBox::IdNo, 2}}) {
    seam.answer(c.answer, "Current Game Not Saved!");
    query_save_game();
    EXPECT_EQ(dialog_result, c.result);
  }
  EXPECT_EQ(game_changed, 1) << "nothing was saved";
}

TEST_F(SaveGameTest, YesWithTheNamePickerCancelledCountsAsCancelled) {
  seam.answer(WMessageBox::IdYes, "Current Game Not Saved!");
  seam.cancel_file();
  query_save_game();
  EXPECT_EQ(dialog_result, 0) << "the caller must not release an unsaved game";
  EXPECT_EQ(game_changed, 1);
}

TEST_F(SaveGameTest, AFailedSaveSaysSoKeepsTheOldFileAndCountsAsCancelled) {
  std::ofstream(home / "old" / "WAR.OPS") << "the good old file";
  seam.answer(WMessageBox::IdYes, "Current Game Not Saved!");
  seam.answer_file(game_file_path.text());
  seam.answer(WMessageBox::IdOK, "Game File Error");
  {
    FileSizeLimit full_disk(64);
    query_save_game();
  }
  EXPECT_EQ(dialog_result, 0);
  EXPECT_EQ(read_bytes(home / "old" / "WAR.OPS"), "the good old file");
  EXPECT_EQ(game_changed, 1);
}

TEST_F(SaveGameTest, ACardSetIsOfferedInTheSameFolderAndCarriedToANewOne) {
  std::filesystem::current_path(home / "old");  // a card set's files are looked for by their bare names
  std::ofstream(home / "old" / "DECKS-C1.SET") << "cards";
  card_set_path = WFilePath("DECKS");

  // The same folder under another name: asked, as copying is not needed there.
  seam.answer_file(path_of(home / "old" / "PEACE.OPS").text());
  seam.answer(WMessageBox::IdNo, "Copy Card Symbol Files?");
  EXPECT_TRUE(save_game_as());

  // Another folder: told, then asked about the board (No is the default).
  std::filesystem::create_directories(home / "new");
  seam.answer_file(path_of(home / "new" / "PEACE.OPS").text());
  seam.answer(WMessageBox::IdOK, "Copying Card Symbol Files");
  seam.answer(WMessageBox::IdNo, "Copy Map and Symbol Files?");
  EXPECT_TRUE(save_game_as());
  ASSERT_EQ(seam.boxes().size(), 3u);
  EXPECT_TRUE(seam.boxes()[2].second_default) << "No is the default: the copies waste space";
  EXPECT_TRUE(std::filesystem::exists(home / "new" / "PEACE.OPS"));
}

// Saving over the game a user already has keeps what the user relies on: a private game
// stays private, a read-only game or folder is refused with the game file box, a game
// reached through a symbolic link is saved to the link's target, and what a killed save
// left behind does no harm.
TEST_F(SaveGameTest, SavingOverAGameKeepsWhatTheUserReliesOn) {
  const fs::path old_folder = home / "old";
  const fs::path real = home / "games" / "REAL.OPS";
  struct Case {
    const char* name;
    std::function<void()> arrange;  // WAR.OPS in "old" holds the old bytes, mode 0644
    fs::path file;  // the regular file the save replaces (or keeps)
    bool saved;
    mode_t mode;  // the file's mode afterwards
    bool read_only_folder = false;
  };
  auto mode = [&](mode_t m) { return [&, m] { fs::permissions(old_folder / "WAR.OPS", fs::perms(m)); }; };
  const Case cases[] = {
      {"a private game stays private", mode(0600), old_folder / "WAR.OPS", true, 0600},
      {"a shared game stays shared", mode(0664), old_folder / "WAR.OPS", true, 0664},
      {"a read-only game is refused", mode(0444), old_folder / "WAR.OPS", false, 0444},
      {"a game in a read-only folder is refused", [] {}, old_folder / "WAR.OPS", false, 0644, true},
      {"a game reached through a link is saved to its target",
       [&] {
         fs::create_directories(real.parent_path());
         fs::rename(old_folder / "WAR.OPS", real);
         fs::permissions(real, fs::perms(0600));
         fs::create_symlink("../games/REAL.OPS", old_folder / "WAR.OPS");
       },
       real, true, 0600},
      {"a temporary file left by a killed save is no harm",
       [&] { std::ofstream(old_folder / "WAR.OPS.k1lled-999999999.tmp") << std::string(100000, 'x'); },
       old_folder / "WAR.OPS", true, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes_before = seam.boxes().size();
    fs::remove_all(home / "games");
    fs::remove(old_folder / "WAR.OPS");
    std::ofstream(old_folder / "WAR.OPS") << "the good old file";
    fs::permissions(old_folder / "WAR.OPS", fs::perms(0644));
    c.arrange();
    forget_game_file_version();  // the old file is no version this game was read from
    game_file_path = path_of(old_folder / "WAR.OPS");
    game_changed = 1;
    seam.answer_file(game_file_path.text());
    if (!c.saved) seam.answer(WMessageBox::IdOK, "Game File Error");
    bool saved;
    {
      std::optional<ReadOnlyFolder> read_only;
      if (c.read_only_folder) read_only.emplace(old_folder);
      saved = save_game_as();
    }
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(game_changed, c.saved ? 0 : 1);
    if (c.saved) {
      EXPECT_EQ(seam.boxes().size(), boxes_before);
      EXPECT_EQ(read_bytes(c.file), game_file_bytes(current_game()));
    } else {
      ASSERT_EQ(seam.boxes().size(), boxes_before + 1);
      EXPECT_EQ(seam.boxes().back().caption, WString("Game File Error"));
      EXPECT_EQ(seam.boxes().back().text, WString("Error Code: Could not open selected file!\n\r" +
                                                  (old_folder / "WAR.OPS").string() + "\n\rPermission denied"));
      EXPECT_EQ(read_bytes(c.file), "the good old file");
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.file)));
    EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::mask, fs::perms(c.mode));
    if (c.file == real) {
      EXPECT_TRUE(fs::is_symlink(old_folder / "WAR.OPS"));
      EXPECT_EQ(fs::read_symlink(old_folder / "WAR.OPS"), "../games/REAL.OPS");
    }
    for (const fs::path& folder : {old_folder, c.file.parent_path()})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

// A Save As that cannot be written whole (here a file-size limit, as on a full disk) changes
// no file: every companion file already under the new name or in the new folder keeps its
// bytes, whether the game itself or one of its companions did not fit, and the game keeps
// its old name and links.
TEST_F(SaveGameTest, ASaveAsThatDoesNotFitLeavesEveryFileAndTheGameAsTheyWere) {
  const fs::path old_folder = home / "old", new_folder = home / "new";
  std::filesystem::current_path(old_folder);  // a card set's files are looked for by their bare names
  fs::create_directories(new_folder);
  const std::string small(100, 's'), large(5000, 'l');
  // The game's companions: info pages and a board with its set, whose strips are large.
  for (const char* name : {"WAR.IPX", "WAR.T0", "WAR.B1", "TESTMAP.MAP", "TESTSYM.SET"})
    std::ofstream(old_folder / name) << small;
  for (const char* kind : {"-T", "-U", "-M"})
    for (int digit = 1; digit <= 3; ++digit)
      std::ofstream(old_folder / ("TESTSYM" + std::string(kind) + std::to_string(digit) + ".BMP")) << large;
  std::ofstream(old_folder / "DECKS-C1.SET") << "cards";
  // What is there already under the new names: none of it may change.
  std::vector<fs::path> existing;
  for (const auto& entry : fs::directory_iterator(old_folder)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("WAR.")) name.replace(0, 3, "PEACE");
    existing.push_back(new_folder / name);
    std::ofstream(new_folder / name) << "there before: " << name;
  }
  const WFilePath board = path_of(old_folder / "TESTMAP.MAP"), set = path_of(old_folder / "TESTSYM.SET");
  struct Case {
    const char* name;
    bool with_board;    // a card set, and Yes to copying the board and its set
    rlim_t size_limit;  // the companions fit, the game does not; or a strip does not
  };
  const Case cases[] = {
      {"the game does not fit", false, 1000},
      {"a strip of the board's set does not fit", true, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_file_path = path_of(old_folder / "WAR.OPS");
    map_file_path = board;
    symbol_set_path = set;
    card_set_path = c.with_board ? WFilePath("DECKS") : WFilePath();
    game_changed = 1;
    ASSERT_GT(game_file_bytes(current_game()).size(), c.size_limit);
    seam.answer_file(path_of(new_folder / "PEACE.OPS").text());
    if (c.with_board) {
      seam.answer(WMessageBox::IdOK, "Copying Card Symbol Files");
      seam.answer(WMessageBox::IdYes, "Copy Map and Symbol Files?");
    }
    seam.answer(WMessageBox::IdOK, "Game File Error");
    bool saved;
    {
      FileSizeLimit full_disk(c.size_limit);
      saved = save_game_as();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(game_file_path, path_of(old_folder / "WAR.OPS")) << "the game took the name it was not saved under";
    EXPECT_EQ(map_file_path, board);
    EXPECT_EQ(symbol_set_path, set);
    EXPECT_EQ(game_changed, 1);
    for (const fs::path& file : existing) EXPECT_EQ(read_bytes(file), "there before: " + file.filename().string()) << file;
    for (const auto& entry : fs::directory_iterator(new_folder))
      EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
    // The box says why: the system's reason, under the file or the copy that failed.
    ASSERT_FALSE(seam.boxes().empty());
    EXPECT_NE(seam.boxes().back().text.str().find("\n\rFile too large"), std::string::npos)
        << seam.boxes().back().text.str();
    seam.check_all_used();
  }
}

// The companions that fit go along, and only then do the game's links name them.
TEST_F(SaveGameTest, ASaveAsIntoAnotherFolderCarriesTheBoardAndSwitchesItsLinks) {
  const fs::path old_folder = home / "old", new_folder = home / "new";
  std::filesystem::current_path(old_folder);
  fs::create_directories(new_folder);
  for (const char* name : {"WAR.IPX", "TESTMAP.MAP", "TESTSYM.SET"}) std::ofstream(old_folder / name) << name;
  for (const char* kind : {"-T", "-U", "-M", "-Z"})
    for (int digit = 1; digit <= 3; ++digit) {
      const std::string strip = "TESTSYM" + std::string(kind) + std::to_string(digit) + ".BMP";
      std::ofstream(old_folder / strip) << strip;
    }
  std::ofstream(old_folder / "DECKS-C1.SET") << "cards";
  std::ofstream(new_folder / "TESTSYM-T1.BMP") << "an older strip";
  map_file_path = path_of(old_folder / "TESTMAP.MAP");
  symbol_set_path = path_of(old_folder / "TESTSYM.SET");
  card_set_path = WFilePath("DECKS");
  seam.answer_file(path_of(new_folder / "PEACE.OPS").text());
  seam.answer(WMessageBox::IdOK, "Copying Card Symbol Files");
  seam.answer(WMessageBox::IdYes, "Copy Map and Symbol Files?");
  ASSERT_TRUE(save_game_as());
  EXPECT_EQ(map_file_path, path_of(new_folder / "TESTMAP.MAP"));
  EXPECT_EQ(symbol_set_path, path_of(new_folder / "TESTSYM.SET"));
  for (const auto& entry : fs::directory_iterator(old_folder)) {
    std::string name = entry.path().filename().string();
    if (name == "WAR.OPS" || name == "DECKS-C1.SET") continue;
    const std::string copied = name.starts_with("WAR.") ? "PEACE" + name.substr(3) : name;
    EXPECT_EQ(read_bytes(new_folder / copied), read_bytes(entry.path())) << copied;
  }
  EXPECT_EQ(read_bytes(new_folder / "PEACE.OPS"), game_file_bytes(current_game()));
  seam.check_all_used();
}

// Saved as an ordinary user, who meets the system's own refusals (root would pass them):
// a game in a read-only folder is refused with the game file box and stays; another
// user's game that all may write is saved, and a box says what of it could not be kept.
TEST_F(SaveGameTest, SavingAsAnOrdinaryUserSaysWhatWasRefusedOrNotKept) {
  const fs::path folder = home / "old";
  std::ofstream(folder / "WAR.OPS") << "the good old file";
  fs::permissions(folder / "WAR.OPS", fs::perms(0644));
  fs::permissions(folder, fs::perms(0555));
  run_as_ordinary_user([&] {
    seam.answer(WMessageBox::IdOK, "Game File Error");
    EXPECT_EQ(write_game_file(), 0);
    EXPECT_EQ(read_bytes(folder / "WAR.OPS"), "the good old file");
    EXPECT_EQ(game_changed, 1);
    seam.check_all_used();
  }, {home});
  fs::permissions(folder, fs::perms(0755));
  if (::geteuid() != 0) return;  // only root can give a game to another user; CI runs as root

  const uid_t other_user = 4242;
  const gid_t other_group = 4444;
  ASSERT_EQ(::chown((folder / "WAR.OPS").c_str(), other_user, other_group), 0);
  fs::permissions(folder / "WAR.OPS", fs::perms(0666));
  run_as_ordinary_user([&] {
    seam.answer(WMessageBox::IdOK, "File Owner Changed");
    EXPECT_EQ(write_game_file(), 1);
    EXPECT_EQ(read_bytes(folder / "WAR.OPS"), game_file_bytes(current_game()));
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].text, "The file was saved, but not all of its permissions could be kept:\n\r   " +
                                        game_file_path.text() +
                                        "\n\rIt belonged to 4242 and now belongs to you.\n\rIts group 4444 could not "
                                        "be kept, as you are not in it.\n\r");
    seam.check_all_used();
  });
  EXPECT_EQ(fs::status(folder / "WAR.OPS").permissions() & fs::perms::mask, fs::perms(0666));
}

// Two copies of the program with one game open: the second to save is asked before it
// replaces what the first saved, however the file changed; a file put back with the same
// bytes is no change.
TEST_F(SaveGameTest, ASaveOverAGameFileChangedElsewhereSinceAsksFirstAndNoWritesNothing) {
  const fs::path file = home / "old" / "WAR.OPS";
  // Another game's bytes: this one's with a byte of the middle changed.
  const auto other = [&] {
    std::string bytes = read_bytes(file);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 1);
    return bytes;
  };
  struct Case {
    const char* how;
    std::function<void()> change;  // what the other copy did to the file
    bool asks;
  };
  const Case cases[] = {
      {"saved by another copy, as this program saves: a new file in its place",
       [&] { ASSERT_TRUE(save_file_safely(game_file_path, other())); }, true},
      {"written into in place, same size",
       [&] {
         const std::string bytes = other();
         std::fstream(file, std::ios::in | std::ios::out | std::ios::binary)
             .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(2));
       },
       true},
      {"put back in place with the same bytes (a copy, a synchronised folder)",
       [&] { ASSERT_TRUE(save_file_safely(game_file_path, read_bytes(file))); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    game_changed = 1;
    ASSERT_EQ(write_game_file(), 1);
    const std::string ours = read_bytes(file);
    c.change();
    const std::string theirs = read_bytes(file);
    game_changed = 1;
    const std::size_t boxes = seam.boxes().size();
    if (!c.asks) {
      EXPECT_EQ(write_game_file(), 1);
      EXPECT_EQ(seam.boxes().size(), boxes);
      continue;
    }

    seam.answer(WMessageBox::IdNo, "Game File Changed Since Opened");
    EXPECT_EQ(write_game_file(), 0);
    ASSERT_EQ(seam.boxes().size(), boxes + 1) << "one question, and no error box after it";
    EXPECT_NE(seam.boxes().back().text.str().find(game_file_path.text().str()), std::string::npos) << "it names the file";
    EXPECT_EQ(read_bytes(file), theirs) << "No leaves their version";
    EXPECT_EQ(game_changed, 1) << "this game is still unsaved";

    seam.answer(WMessageBox::IdYes, "Game File Changed Since Opened");
    EXPECT_EQ(write_game_file(), 1);
    EXPECT_EQ(read_bytes(file), ours) << "Yes puts this game in its place";
    EXPECT_EQ(game_changed, 0);

    const std::size_t after_yes = seam.boxes().size();
    game_changed = 1;
    EXPECT_EQ(write_game_file(), 1);
    EXPECT_EQ(seam.boxes().size(), after_yes) << "a save over this program's own last save asks nothing";
  }
}

TEST_F(SaveGameTest, AGameOpenedFromAFileIsAskedAboutOnlyWhenTheFileChangedAfterTheOpening) {
  const fs::path file = home / "old" / "WAR.OPS";
  ASSERT_EQ(write_game_file(), 1);
  forget_game_file_version();  // as a program started afresh
  // Read from the file, by the read ahead and by the reader itself.
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "read ahead" : "read in its turn");
    std::optional<game_read_ahead> reading;
    if (ahead) reading.emplace(game_file_path, decode_game_file_ahead);
    ASSERT_EQ(read_game_file(reading ? &*reading : nullptr), 1);
    can_save = 1;
    game_changed = 1;
    const std::size_t boxes = seam.boxes().size();
    EXPECT_EQ(write_game_file(), 1);
    EXPECT_EQ(seam.boxes().size(), boxes) << "the file is as it was read";

    ASSERT_TRUE(read_game_file() == 1);
    ASSERT_TRUE(save_file_safely(game_file_path, read_bytes(file) + " "));  // another copy saves
    seam.answer(WMessageBox::IdNo, "Game File Changed Since Opened");
    game_changed = 1;
    EXPECT_EQ(write_game_file(), 0);
    EXPECT_EQ(seam.boxes().size(), boxes + 1);
    seam.answer(WMessageBox::IdYes, "Game File Changed Since Opened");
    ASSERT_EQ(write_game_file(), 1);
  }
}

TEST_F(SaveGameTest, AGameFileGoneSinceOrACopyElsewhereIsWrittenWithoutAQuestion) {
  const fs::path file = home / "old" / "WAR.OPS";
  ASSERT_EQ(write_game_file(), 1);
  fs::remove(file);
  game_changed = 1;
  EXPECT_EQ(write_game_file(), 1) << "nothing there to lose";
  EXPECT_TRUE(fs::exists(file));

  // The auto-save's copy goes beside the game whatever became of the game's file, and
  // leaves what is known of the game's file alone.
  ASSERT_TRUE(save_file_safely(game_file_path, read_bytes(file) + " "));  // another copy saves
  const WFilePath game = game_file_path;
  game_file_path.set_name(game.name() + "-AUTOSAVE");
  EXPECT_EQ(write_game_file(game_write::copy), 1);
  game_file_path = game;
  EXPECT_TRUE(seam.boxes().empty());
  seam.answer(WMessageBox::IdNo, "Game File Changed Since Opened");
  game_changed = 1;
  EXPECT_EQ(write_game_file(), 0) << "the game's own file is still asked about";
}
