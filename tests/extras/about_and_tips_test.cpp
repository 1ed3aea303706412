// Help > About, and the tips that File > New Game shows until they are turned off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/main_form.h"
#include "data/preferences.h"
#include "data/settings_lists.h"
#include "extras/extras_services.h"
#include "platform/wrichtext.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/source_tree.h"

namespace {

namespace fs = std::filesystem;

class AboutAndTipsTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // Extras state is reset here, before the base fixture tears the window down, so no setting or
    // tips window carries over into the next test.
    reset_extras_state();
    MainWindowTest::TearDown();
  }

  // File > New Game on the test board beside the program.
  void new_game(main_form& form, const char* name) {
    // The handler is registered before the menu click because the name dialog opens during that
    // click; it types the game's name and confirms it.
    seam.on_form("edit_text_form", [name](FormDriver& f) {
      f["textbox"].type(name);
      f["ok_button"].click();
    });
    // The file dialog's answer is queued the same way and picks the TESTMAP.MAP that write_board
    // puts under the boards folder.
    seam.answer_file(path_of(home / "boards" / "TESTMAP.MAP").text());
    FormDriver(form).menu_item(1001).click();
  }
  // Writes a game set whose program folder is the test home and whose board folder is its boards
  // subfolder, so new_game has a board to choose.
  void write_board() {
    game_set_options set;
    set.program_folder = home;
    set.board_folder = home / "boards";
    ::write_game_set(set);
  }
  // new_game_help_window stays null until the tips form has been shown once, so callers check for
  // null first.
  new_game_help_form* tips() const { return static_cast<new_game_help_form*>(new_game_help_window); }
};

TEST_F(AboutAndTipsTest, AboutNamesTheProgramAndItsVersion) {
  main_form& form = open();
  bool shown = false;
  // The handler runs while the About box is open during the click below, and `shown` proves that
  // it ran.
  seam.on_form("AboutBox", [&](FormDriver& f) {
    shown = true;
    EXPECT_EQ(f.caption(), "About the VXO2 Game Utility");
    EXPECT_EQ(f["label_ProductName"].text(), "Vexillo 2");
    EXPECT_EQ(f["label_Version"].text(), WString("Version number ") + program_version);
    f["cb_OK"].click();
    EXPECT_FALSE(f.form().is_open());
  });
  FormDriver(form).menu_item(1162).click();
  EXPECT_TRUE(shown);
}

TEST_F(AboutAndTipsTest, TheTipsShowAfterNewGameUntilTickedAndClosed) {
  write_board();
  fs::copy_file(source_tree() / "resources" / "first time help.rtf", home / "first time help.rtf");
  main_form& form = open();
  // A fresh home starts with the tips turned on (1).
  ASSERT_EQ(show_new_game_help, 1);
  new_game(form, "Kursk");
  ASSERT_NE(tips(), nullptr);
  FormDriver f(*tips());
  EXPECT_TRUE(tips()->is_open());
  EXPECT_EQ(f.caption(), "Tips For Making a New Game");
  EXPECT_NE(tips()->rtb_1->text().str().find("Tips For Making a New Game"), std::string::npos);
  EXPECT_NE(tips()->rtb_1->text().str().find("New > Class makes a kind of piece"), std::string::npos);
  // The document's font table must not leak into the text shown in the box.
  EXPECT_EQ(tips()->rtb_1->text().str().find("Arial"), std::string::npos) << "the font table is not shown";
  EXPECT_FALSE(f["checkbox_1"].checked());

  // Ticked and cleared again keeps them; ticked and closed turns them off for good.
  f["checkbox_1"].toggle();
  // Each toggle writes show_new_game_help at once: ticked gives 0, cleared gives 1.
  EXPECT_EQ(show_new_game_help, 0);
  f["checkbox_1"].toggle();
  EXPECT_EQ(show_new_game_help, 1);
  f["checkbox_1"].toggle();
  f.close_box();
  EXPECT_FALSE(tips()->is_open());
  // The preferences file keeps the setting in byte 17, which is index 16 counted from zero; 0
  // means the tips are off.
  const std::string preferences = read_bytes(home / "VXO_DFLT.LST");
  ASSERT_GE(preferences.size(), 17u);
  EXPECT_EQ(preferences[16], 0) << "byte 17";

  new_game(form, "Orel");
  // The window may never have been made again, or it may exist but stay closed; either passes.
  EXPECT_TRUE(tips() == nullptr || !tips()->is_open()) << "no tips after they were turned off";
}

TEST_F(AboutAndTipsTest, WithoutTheDocumentTheTipsAreAnEmptyBoxAndTheNextNewGameShowsThemAgain) {
  write_board();
  main_form& form = open();
  new_game(form, "Kursk");
  ASSERT_NE(tips(), nullptr);
  EXPECT_TRUE(tips()->is_open());
  // No first time help.rtf was copied into home in this test, so the rich text box is empty.
  EXPECT_EQ(tips()->rtb_1->text(), "");
  FormDriver(*tips()).close_box();
  EXPECT_FALSE(tips()->is_open());
  new_game(form, "Orel");
  ASSERT_NE(tips(), nullptr);
  // Closing without ticking leaves show_new_game_help at 1, so the tips open again.
  EXPECT_TRUE(tips()->is_open()) << "the next new game shows them again";
}

}  // namespace
