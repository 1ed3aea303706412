// Saving a game under a name the user confirms, and the question before a changed game
// is replaced: what is written, what goes along, and a save that did not happen.
#include "files/saved_game_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

namespace fs = std::filesystem;

WFilePath path_of(const fs::path& p) { return WFilePath(WString::from_utf8(p.string())); }

std::string read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
