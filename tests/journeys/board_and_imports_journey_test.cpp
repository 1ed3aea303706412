// The board resized and classes imported as a user does it: through the Advanced menu on
// the demo game, the board grown and trimmed with its backups written, classes taken from
// a text file and from the backup of the game itself, the game saved, and all of it there
// when the program opens the game again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int text_import_item = 1115, game_import_item = 1116, resize_item = 1117;

class BoardAndImportsJourney : public DemoJourney {};

int class_count() {
  int n = 0;
  while (n < static_cast<int>(class_array.size()) && class_array[static_cast<std::size_t>(n)].symbol != class_end) ++n;
  return n;
}

std::string class_name(int c) {
  const class_struct& k = class_array[static_cast<std::size_t>(c)];
  return std::string(k.name, strnlen(k.name, 26));
}

TEST_F(BoardAndImportsJourney, TheBoardResizedAndClassesImportedAreThereWhenTheGameOpensAgain) {
  const fs::path classes_file = home / "regiments.txt";
  std::ofstream(classes_file, std::ios::binary)
      << "\"Rifle Company\",0,1,4,2,Inf,3,1,0,0,0,0,0,0,0,0,0,0,200,30000,0\r\n"
      << "\"Guard Battery\",1,1,6,2,Art,3,0,0,0,0,0,0,0,0,0,0,0,200,30000,0\r\n";
  std::int32_t columns = 0, rows = 0;
  int classes_before = 0;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    columns = map_columns;
    rows = map_rows;
    classes_before = class_count();
    const WFilePath board = map_file_path;

    // Two rows more at the bottom, two columns fewer at the right.
    seam.answer(WMessageBox::IdOK, "Utility Warning");
    seam.on_form("adjust_map_size_form", [](FormDriver& f) {
      f["updown_3"].step(1);
      f["optb_8"].pick();
      f["updown_4"].step(1);
      f["ok_button"].click();
    });
    FormDriver(form).menu_item(resize_item).click();
    EXPECT_EQ(map_columns, columns - 2);
    EXPECT_EQ(map_rows, rows + 2);
    WFilePath backup = board;
    backup.set_name(board.name() + "(BACKUP)");
    EXPECT_TRUE(fs::exists(backup.native()));
    EXPECT_TRUE(fs::exists(saved_games / "DEMO(BACKUP).OPS"));

    // Classes from a spreadsheet's file, its quote marks taken out first.
    seam.answer_file(path_of(classes_file).text());
    seam.answer(WMessageBox::IdYes, "Remove Quote Marks");
    seam.answer(WMessageBox::IdOK, "Import Completed.");
    seam.on_form("import_form", [](FormDriver& f) {
      f["new_file"].click();
      f["ok"].click();
    });
    FormDriver(form).menu_item(text_import_item).click();
    EXPECT_EQ(class_count(), classes_before + 2);

    // The game's own classes again, from its backup, with symbols from 0 and no pieces.
    seam.answer_file(path_of(saved_games / "DEMO(BACKUP).OPS").text());
    seam.on_form("import_from_another_game_form", [](FormDriver& f) {
      f["optb_4"].pick();
      f["optb_5"].pick();
      f["ok"].click();
    });
    FormDriver(form).menu_item(game_import_item).click();
    EXPECT_EQ(class_count(), 2 * classes_before + 2);

    FormDriver(form).menu_item(save_item).click();
    exit_program(form);
  });
  EXPECT_EQ(read_bytes(classes_file).find('"'), std::string::npos);

  // Opened again: the start-up takes the game saved last for the newest, not its backup
  // written a moment before (mostly in the same second); then by File > Open.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.text(), path_of(saved_games / "DEMO.OPS").text()) << "the game saved, not its backup";
    EXPECT_EQ(map_rows, rows + 2);
    seam.answer_file(path_of(saved_games / "DEMO.OPS").text());
    log_on_next(0);
    FormDriver(form).menu_item(1003).click();
    ASSERT_EQ(game_file_path, path_of(saved_games / "DEMO.OPS"));
    EXPECT_EQ(map_columns, columns - 2);
    EXPECT_EQ(map_rows, rows + 2);
    ASSERT_EQ(class_count(), 2 * classes_before + 2);
    EXPECT_EQ(class_name(classes_before), "Rifle Company");
    EXPECT_EQ(class_name(classes_before + 1), "Guard Battery");
    EXPECT_EQ(class_array[static_cast<std::size_t>(classes_before + 2)].symbol, 0);
    exit_program(form);
  });
  // The backups were never opened: the recent games are the game alone.
  EXPECT_EQ(read_bytes(home / "LASTGAME.LST"), path_of(saved_games / "DEMO.OPS").text().str() + '\0');
}

}  // namespace
