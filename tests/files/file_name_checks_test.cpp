/*
 * Checks file-name validation against expectations written out by hand: a byte-by-byte check of
 * which characters are refused, a scan of the name that stops early, and a test for whether a path
 * is a readable regular file. The tests that show message boxes run through the headless seam of
 * UiTest. They queue each answer, with its expected caption, before the call that shows the box,
 * and then read back the recorded boxes. File tests get a fresh folder from SetUp, and TearDown
 * removes it.
 */
#include "files/file_name_checks.h"

#include "platform/wmessagebox.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/test_folder.h"
#include "tests/support/ui_test.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The permitted characters by code, written out independently of the code under test.
std::set<int> permitted_codes() {
  // Six single codes plus three ranges: 48..57 gives 10 codes, 64..91 gives 28 and 93..125 gives
  // 33, so the set holds 77 codes, as the count test asserts.
  std::set<int> codes = {32, 40, 41, 43, 45, 61};
  for (int c = 48; c <= 57; ++c) codes.insert(c);
  for (int c = 64; c <= 91; ++c) codes.insert(c);
  for (int c = 93; c <= 125; ++c) codes.insert(c);
  return codes;
}

class FileNameFiles : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = fresh_test_folder("vexillo_"); }
  // Gives the owner back every right on the file that one test strips of all permissions, then
  // removes the folder. Errors land in ignored, so tests that never made that file still tear down
  // without throwing.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(folder_ / "LOCKED.OPS", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string path(const std::string& name) const { return (folder_ / name).string(); }
  std::filesystem::path folder_;
};

}  // namespace

TEST(FileNameChecks, ProhibitedCharactersOverAllByteValues) {
  const std::set<int> permitted = permitted_codes();
  EXPECT_EQ(permitted.size(), 6u + 10 + 28 + 33);
  for (int code = 0; code < 256; ++code) {
    // No permitted code lies above 125, so every value from 126 to 255 must come back prohibited,
    // including those that become negative once cast to char.
    EXPECT_EQ(is_prohibited_file_name_char(static_cast<char>(code)), permitted.count(code) == 0) << code;
  }
}

TEST(FileNameChecks, CleanNamesPass) {
  struct Case {
    WString text;
    int max;
  };
  // The scan looks only at positions below max. With "GAME.OPS" and max 4 it examines indices
  // 0..3, so the stop at index 4 is never seen. A max of 0 or below examines nothing.
  const Case cases[] = {
      {"Battle of Hills-2", 25},
      {"(A+B)=C@[x]^_`{|}", 25},
      {"", 25},
      {".starts with a stop", 0},                 // nothing examined
      {".starts with a stop", -3},
      {"GAME.OPS", 4},                            // the stop lies beyond max
      {"ABC", 100},                               // the text ends before max
      {WString(std::string("AB\0.", 4)), 4},      // a zero ends the scan
  };
  for (const Case& c : cases) EXPECT_EQ(check_file_name_chars(c.text, c.max), 0) << c.text.str() << " / " << c.max;
}

TEST_F(FileNameFiles, FileExistsForARealFileOnly) {
  {
    std::ofstream(path("GAME.OPS"), std::ios::binary) << "x";
    // A file with zero bytes must still count as existing.
    std::ofstream(path("EMPTY.MAP"), std::ios::binary);
  }
  std::filesystem::create_directory(folder_ / "Saved Games");
  EXPECT_TRUE(file_exists(WFilePath(path("GAME.OPS").c_str())));
  EXPECT_TRUE(file_exists(WFilePath(path("EMPTY.MAP").c_str())));
  // A folder is not a file, even though the path exists.
  EXPECT_FALSE(file_exists(WFilePath(path("Saved Games").c_str())));
  EXPECT_FALSE(file_exists(WFilePath(path("MISSING.OPS").c_str())));
  EXPECT_FALSE(file_exists(WFilePath()));
}

// Root reads every file: the check runs as an ordinary user, who may not read it.
TEST_F(FileNameFiles, FileExistsIsFalseForAnUnreadableFile) {
  std::ofstream(path("LOCKED.OPS"), std::ios::binary) << "x";
  std::filesystem::permissions(folder_ / "LOCKED.OPS", std::filesystem::perms::none);
  std::ofstream(path("OPEN.OPS"), std::ios::binary) << "x";
  // Mode 0644 lets others read OPEN.OPS, so the ordinary user's only refusal is the file with no
  // permissions.
  std::filesystem::permissions(folder_ / "OPEN.OPS", std::filesystem::perms(0644));
  run_as_ordinary_user([this] {
    EXPECT_FALSE(file_exists(WFilePath(path("LOCKED.OPS").c_str())));
    EXPECT_TRUE(file_exists(WFilePath(path("OPEN.OPS").c_str())));
  });
}

TEST_F(FileNameFiles, FileNameNotTakenWhenNoFileAsksNothing) {
  // No file: 0 without a box (a box here would fail the test, having no answer).
  EXPECT_EQ(file_name_taken(WFilePath(path("NEW.OPS").c_str())), 0);
}

// The boxes the checks show, through the headless seam.
using FileNameBoxes = UiTest;

TEST_F(FileNameBoxes, ProhibitedCharacterShowsTheErrorBoxOnce) {
  const struct {
    const char* text;
    int max;
  } refused[] = {{"MY.GAME", 25}, {"tilde~name", 25}, {"a/b", 3}, {"semi;", 5}};
  // Each refused name shows exactly one box. "a/b" with max 3 reaches the slash at index 1, and
  // "semi;" with max 5 reaches the semicolon at index 4, so four calls leave four boxes.
  for (const auto& c : refused) {
    seam.answer(WMessageBox::IdOK, WString("File Name Error"));
    EXPECT_EQ(check_file_name_chars(c.text, c.max), 1) << c.text;
  }
  ASSERT_EQ(seam.boxes().size(), 4u);
  EXPECT_EQ(seam.boxes()[0].text, "The file name you entered contains prohibited characters.\n\rPlease enter a new name.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  EXPECT_EQ(seam.boxes()[0].owner, "");
}

TEST_F(FileNameBoxes, ExistingFileAsksWhetherToEnterAnotherName) {
  std::filesystem::path file = home / "TAKEN.MAP";
  std::ofstream(file) << "x";
  // Yes means the user wants to enter another name, and the call gives 1. No keeps the taken name
  // and gives 0.
  seam.answer(WMessageBox::IdYes, WString("File Name Warning"));
  EXPECT_EQ(file_name_taken(WFilePath(file.c_str())), 1);
  seam.answer(WMessageBox::IdNo, WString("File Name Warning"));
  EXPECT_EQ(file_name_taken(WFilePath(file.c_str())), 0);
  // Only the two taken-name calls show a box; the free name adds none, so two boxes are recorded.
  EXPECT_EQ(file_name_taken(WFilePath((home / "FREE.MAP").c_str())), 0);  // no box for a free name
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[0].text, "The file name you entered already exists!\n\rDo you want to re-enter a new name?");
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::YesNo);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);
  EXPECT_EQ(seam.boxes()[0].owner, "");
}
