// The printouts and the preferences played as a user keeps them: the forms' colour and the
// pictures folder set from the Preferences menu, the class list saved from the Printouts
// menu, the screen printed and saved there; at the next start the colour and the folder
// are still in effect.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/current_files.h"
#include "data/preferences.h"
#include "extras/print_state.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

constexpr int screen_item = 1107, classes_item = 1111, color_item = 1151, folders_item = 1153;

class PrintoutsJourney : public DemoJourney {
 protected:
  void TearDown() override {
    reset_print_state();
    DemoJourney::TearDown();
  }
};

TEST_F(PrintoutsJourney, PreferencesSetFromTheMenuLastAndTheListsAndScreenComeOut) {
  const fs::path pictures = home / "My Pictures";
  fs::create_directories(pictures);
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);

    // A new colour for the forms, and the pictures folder typed in.
    seam.answer_color(WColor(250, 240, 200));
    seam.on_form("set_form_back_color_form", [](FormDriver& f) {
      f["cb_2"].click();
      f["ok"].click();
    });
    FormDriver(form).menu_item(color_item).click();
    seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
      EXPECT_EQ(f.form().back_color(), WColor(250, 240, 200));  // a form opened afterwards
      f["textb_1"].control()->set_text(path_of(pictures).text());
      f["textb_5"].control()->set_focus();  // leaving the box ends the folder with "/"
      // The first start's sounds folder beside the program's folder is not there: kept.
      seam.answer(MB::IdNo, "Path Does not exist");
      seam.answer(MB::IdOK, "Action Complete");
      f["ok"].click();
    });
    FormDriver(form).menu_item(folders_item).click();

    // The class list saved as text beside the game.
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(saved_games / "Class List.TXT").text());
    FormDriver(form).menu_item(classes_item).click();
    const std::string list = read_bytes(saved_games / "Class List.TXT");
    EXPECT_TRUE(list.starts_with("Game: DEMO\r\nCurrently Defined Piece Classes\r\n")) << list.substr(0, 80);

    // The screen printed on one page, then saved into the pictures folder.
    seam.on_form("print_screen_attributes", [](FormDriver& f) { f["ok"].click(); });
    seam.answer_print({1, 1, 1, false});
    FormDriver(form).menu_item(screen_item).click();
    ASSERT_EQ(seam.printed().size(), 1u);
    EXPECT_EQ(seam.print_dialogs().back().max_page, 1);
    seam.on_form("print_screen_attributes", [](FormDriver& f) { f["ok"].click(); });
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(pictures / "caston").text());
    seam.answer(MB::IdOK, "File Saved");
    FormDriver(form).menu_item(screen_item).click();
    EXPECT_EQ(seam.file_dialogs().back().start_folder, path_of(pictures).text() + "/");
    EXPECT_TRUE(read_bytes(pictures / "caston.BMP").starts_with("BM"));
    exit_program(form);
  });

  // The next start reads both back.
  form_back_color = WColor();
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    EXPECT_EQ(form_back_color, WColor(250, 240, 200));
    EXPECT_EQ(default_paths.pictures_folder.text(), path_of(pictures).text() + "/");
    exit_program(form);
  });
}

}  // namespace
