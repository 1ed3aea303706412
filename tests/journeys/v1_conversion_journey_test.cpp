// A version-1 game opened from File > Open beside the demo: converted under a new name,
// played into by its players, and found again in the next run as a current game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "history/history_services.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/v1_fixture.h"

namespace {

namespace fs = std::filesystem;

class V1ConversionJourney : public DemoJourney {
 protected:
  // The check mark of Preferences > "Combat: Roll Dice Automatically" as the menu shows it
  // when opened.
  static bool dice_roll_automatically(main_form& form) {
    FormDriver driver(form);
    driver.menu_item(1147).hover();
    const bool checked = driver.menu_item(1147).checked();
    driver.close_menus();
    return checked;
  }
};

}  // namespace

TEST_F(V1ConversionJourney, OpenAVersion1GameNameItAndFindItAgainAsACurrentGame) {
  v1_game_fixture old;
  old.name = "Caston, 1944";
  old.board = "DEMO.MAP";
  old.classes = {{0, "Rifles", {4, 3, 2, 0, 0, 0}, 0}, {1, "Tanks", {6, 5, 4, 0, 0, 0}, 1}};
  old.pieces = {{1, 0, {4, 3, 0, 0, 0, 0}, 0, 0, 13, 0}, {2, 1, {6, 5, 0, 0, 0, 0}, 0, 0, 14, 0}};
  old.players = {"Blue", "Red"};
  old.history = v1_hnum(13) + v1_hnum(0) + v1_hnum(14) + v1_hnum(1) + std::string(1, '\x07') + "Old orders" + '\x08';
  const fs::path old_file = saved_games / "OLDWAR.OPS";
  {
    std::ofstream out(old_file, std::ios::binary);
    out << old.bytes();
  }
  fs::last_write_time(old_file, fs::last_write_time(demo) - std::chrono::hours(1));  // the demo stays the newest
  const fs::path converted = saved_games / "Caston 1944.OPS";

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    // The player rolls his own dice; version 1 rolled them after every combat, and the
    // converted game does again.
    FormDriver(form).menu_item(1147).click();
    EXPECT_FALSE(dice_roll_automatically(form));
    seam.answer_file(path_of(old_file).text());
    seam.on_form("RenameVersion1FileForm", [](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Version 1 Game Conversion");
      EXPECT_EQ(f["name_to_edit"].text(), "Caston- 1944") << "the comma cannot stand in a file name";
      static_cast<WTextBox*>(f["name_to_edit"].control())->set_text("Caston 1944");
      f["ok_button"].click();
    });
    seam.answer(WMessageBox::IdNo, "Clear the VXO-1 Replay");
    seam.answer_file(path_of(converted).text());
    seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
    log_on_next(1);
    FormDriver(form).menu_item(1003).click();
    EXPECT_EQ(game_file_path.file_name(), "Caston 1944.OPS");
    EXPECT_EQ(piece_count, 2);
    EXPECT_TRUE(dice_roll_automatically(form));
    exit_program(form, false);
  });
  EXPECT_TRUE(fs::exists(saved_games / "OLDWAR(Conv).OPS"));
  ASSERT_TRUE(fs::exists(converted));

  // The next run loads the converted game, now the newest, as any other.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    EXPECT_EQ(game_file_path.file_name(), "Caston 1944.OPS");
    EXPECT_STREQ(piece_array[0].name, "1 st");
    EXPECT_STREQ(class_array[1].name, "Tanks");
    const history_check check = check_history(history_buffer);
    EXPECT_EQ(check.fault, history_fault::none);
    EXPECT_EQ(check.records, 1u) << "the comment";
    exit_program(form, false);
  });
}
