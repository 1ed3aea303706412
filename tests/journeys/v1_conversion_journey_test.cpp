// A version-1 game opened from File > Open beside the demo: converted under a new name,
// played into by its players, and found again in the next run as a current game.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "files/picture_loader.h"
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

// Every way an opening of a version-1 game stops gives the game open before back with its
// own board and pictures, read again from the very files they were first read from and
// with no box about them. The game here was opened from the demo's folder, so its board's
// overlays (named without a folder) came from there; the log-on then made the game's own
// folder the working one, and that folder, like the version-1 game's, holds same-named
// copies of the overlays that are not the files the game read.
TEST_F(V1ConversionJourney, AStoppedOpeningGivesTheOpenGameBackWithThePicturesItHad) {
  const fs::path mine = home / "mine", old_folder = home / "old";
  fs::create_directories(mine);
  fs::create_directories(old_folder);
  const std::vector<std::string> overlays{"DEMOTITL-L1.BMP", "DEMOTITL-L2.BMP", "DEMOTITL-L3.BMP"};
  // A copy made an hour before the original was written: not the file the game read.
  const auto copy_older = [&](const std::string& file, const fs::path& folder) {
    fs::copy_file(saved_games / file, folder / file);
    fs::last_write_time(folder / file, fs::last_write_time(saved_games / file) - std::chrono::hours(1));
  };
  for (const std::string& file : overlays) {
    copy_older(file, mine);
    copy_older(file, old_folder);
  }
  copy_older("DEMO.MAP", old_folder);
  copy_older("DEMO.SML", old_folder);
  v1_game_fixture old;
  old.board = "DEMO.MAP";
  old.classes = {{0, "Rifles", {4, 3, 2, 0, 0, 0}, 0}};
  old.pieces = {{1, 0, {4, 3, 0, 0, 0, 0}, 0, 0, 13, 0}};
  write_creating_folders(old_folder / "OLDWAR.OPS", old.bytes());
  old.class_value_names_ended = false;
  write_creating_folders(old_folder / "DAMAGED.OPS", old.bytes());
  write_creating_folders(old_folder / "TAKEN.OPS", "a file the user keeps");
  for (const char* file : {"OLDWAR.OPS", "DAMAGED.OPS", "TAKEN.OPS"})
    fs::last_write_time(old_folder / file, fs::last_write_time(demo) - std::chrono::hours(1));  // the demo loads first

  const auto name_it = [this](const char* name) {
    seam.on_form("RenameVersion1FileForm", [name](FormDriver& f) {
      static_cast<WTextBox*>(f["name_to_edit"].control())->set_text(name);
      f["ok_button"].click();
    });
  };
  const auto close_the_name_form = [this] {
    seam.on_form("RenameVersion1FileForm", [](FormDriver& f) { f.close_box(); });
  };
  struct Case {
    const char* name;
    const char* file;
    std::function<void()> user;  // how the user meets the opening
  };
  const Case cases[] = {
      {"the name form closed by its close box", "OLDWAR.OPS", close_the_name_form},
      {"a name taken, another wanted, then the form closed", "OLDWAR.OPS",
       [&] {
         name_it("TAKEN");
         seam.answer(WMessageBox::IdYes, "File Name Warning");
         close_the_name_form();
       }},
      {"a name refused for its comma, then the form closed", "OLDWAR.OPS",
       [&] {
         name_it("Old, War");
         seam.answer(WMessageBox::IdOK, "File Name Error");
         close_the_name_form();
       }},
      {"the converted game's save cancelled", "OLDWAR.OPS",
       [&] {
         name_it("NEWWAR");
         seam.answer(WMessageBox::IdNo, "Clear the VXO-1 Replay");
         seam.cancel_file();
       }},
      {"a file that does not read", "DAMAGED.OPS",
       [&] {
         name_it("NEWWAR");
         seam.answer(WMessageBox::IdOK, "Game File Error");
       }},
  };

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    seam.answer_file(path_of(mine / "MINE.OPS").text());
    FormDriver(form).menu_item(save_as_item).click();
    // Opened from the demo's folder, the working folder since the demo's log-on.
    log_on_next(0);
    seam.answer_file(path_of(mine / "MINE.OPS").text());
    FormDriver(form).menu_item(1003).click();
    ASSERT_EQ(game_file_path, path_of(mine / "MINE.OPS"));
    ASSERT_TRUE(fs::equivalent(fs::current_path(), mine)) << "the log-on made the game's folder the working one";
    const WFilePath board = map_file_path;
    ASSERT_EQ(board, path_of(saved_games / "DEMO.MAP"));
    // The overlay's picture at each zoom level and the file it was read from.
    const auto overlay_files = [] {
      std::vector<WString> files;
      for (const WBitmap& picture : base_map_array.at(0).bitmaps) {
        const std::optional<picture_source> source = source_of(picture);
        files.push_back(source ? source->file.text() : WString("(none)"));
      }
      return files;
    };
    std::vector<WString> read_first;
    for (const std::string& file : overlays) read_first.push_back(path_of(saved_games / file).text());
    ASSERT_EQ(overlay_files(), read_first);

    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::size_t boxes_before = seam.boxes().size();
      seam.answer_file(path_of(old_folder / c.file).text());
      c.user();
      FormDriver(form).menu_item(1003).click();
      seam.check_all_used();
      EXPECT_EQ(game_file_path, path_of(mine / "MINE.OPS"));
      EXPECT_EQ(map_file_path, board);
      EXPECT_TRUE(fs::equivalent(fs::current_path(), mine)) << "the working folder is the game's again";
      EXPECT_EQ(overlay_files(), read_first) << "the pictures were read again from the files first read";
      for (std::size_t i = boxes_before; i < seam.boxes().size(); ++i)
        EXPECT_NE(seam.boxes()[i].caption, "Pictures Not Read Again") << seam.boxes()[i].text;
      EXPECT_TRUE(fs::exists(old_folder / c.file)) << "the version-1 file keeps its name";
      EXPECT_FALSE(fs::exists(old_folder / "NEWWAR.OPS"));
    }
    exit_program(form, false);
  });
}
