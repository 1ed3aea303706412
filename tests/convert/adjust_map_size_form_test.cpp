// The board-resize form on a game on disk: its warning, its backups, its checks, and the
// files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "convert/adjust_map_size_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/ui_test.h"

namespace {

class AdjustMapSizeForm : public UiTest {
 protected:
  // The test board and game as Hills.MAP and Battle.OPS in the folder, both written.
  void write_game(const std::filesystem::path& folder, int rows = 10) {
    std::filesystem::create_directories(folder);
    make_test_board({.rows = rows});
    make_test_game();
    symbol_set_path = WFilePath("TESTSYM.SET");
    map_file_path = path_of(folder / "Hills.MAP");
    game_file_path = path_of(folder / "Battle.OPS");
    ASSERT_EQ(write_board_file(), 1);
    ASSERT_EQ(write_game_file(), 1);
    board_before = read_bytes(folder / "Hills.MAP");
    game_before = read_bytes(folder / "Battle.OPS");
  }

  // The warning answered OK, then the answers of the boxes the script meets.
  void run_form(std::function<void(FormDriver&)> script, std::optional<WString> later_box = std::nullopt) {
    seam.answer(WMessageBox::IdOK, "Utility Warning");
    if (later_box) seam.answer(WMessageBox::IdOK, *later_box);
    seam.on_form("adjust_map_size_form", std::move(script));
    adjust_map_size_form form;
    form.create_form(nullptr);
  }

  std::string board_before, game_before;
};

}  // namespace

TEST_F(AdjustMapSizeForm, OkWritesTheBackupsThenTheResizedBoardAndGameWithANewHistory) {
  write_game(home);
  ASSERT_GT(history_buffer.size(), 20u);  // the fixture game has a history of several actions
  run_form([](FormDriver& f) {
    EXPECT_EQ(f["current_size"].text(), "Current Playing Area Measurements (W x H): 12  x  10");
    f["updown_1"].step(1);   // top: add 2
    f["optb_6"].pick();      // bottom: trim
    f["updown_3"].step(2);   // 4
    f["updown_4"].step(3);   // right: add 6
    EXPECT_EQ(f["textb_3"].text(), "4");
    f["ok_button"].click();
  });

  // The copies hold the board and the game as they were, and the game's copy names the board itself.
  EXPECT_EQ(read_bytes(home / "Hills(BACKUP).MAP"), board_before);
  EXPECT_EQ(read_bytes(home / "Battle(BACKUP).OPS"), game_before);
  EXPECT_EQ(map_file_path, path_of(home / "Hills.MAP"));
  EXPECT_EQ(game_file_path, path_of(home / "Battle.OPS"));

  board_file_contents board;
  std::vector<board_read_report> board_reports;
  ASSERT_EQ(decode_board_file(read_bytes(home / "Hills.MAP"), 6, board, board_reports), board_read_outcome::read);
  EXPECT_EQ(board.columns, 18);
  EXPECT_EQ(board.rows, 8);
  saved_game_contents game;
  std::vector<game_read_report> game_reports;
  ASSERT_EQ(decode_game_file(read_bytes(home / "Battle.OPS"), 6, game, game_reports), game_read_outcome::read);
  EXPECT_EQ(game.board_path, map_file_path.text());
  EXPECT_EQ(game.history, history_buffer);
  start_history();  // a fresh header of the pieces as they now stand: the history holds nothing else
  EXPECT_EQ(game.history, history_buffer);
  EXPECT_EQ(game_changed, 0);
}

TEST_F(AdjustMapSizeForm, ABackupThatCannotBeWrittenChangesNothing) {
  const std::filesystem::path folder = home / "sealed";
  write_game(folder);
  {
    ReadOnlyFolder sealed(folder);
    run_form(
        [](FormDriver& f) {
          f["updown_2"].step(1);  // left: add 2
          f["ok_button"].click();
          f["cb_2"].click();      // the form stayed open
        },
        "Map File Error");
  }
  EXPECT_EQ(map_columns, 12);
  EXPECT_EQ(hex_count, 120);
  EXPECT_FALSE(std::filesystem::exists(folder / "Hills(BACKUP).MAP"));
  EXPECT_EQ(read_bytes(folder / "Hills.MAP"), board_before);
  EXPECT_EQ(read_bytes(folder / "Battle.OPS"), game_before);
}

TEST_F(AdjustMapSizeForm, ATrimPastTheBoardIsRefusedBeforeAnyWrite) {
  write_game(home, 20);
  run_form(
      [](FormDriver& f) {
        f["optb_2"].pick();
        f["updown_1"].step(-1);  // wraps round from 0 to 50
        EXPECT_EQ(f["textb_1"].text(), "50");
        f["updown_3"].step(25);  // bottom: add 50
        f["ok_button"].click();
        f["cb_2"].click();
      },
      "Size Error");
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().caption, "Size Error");
  EXPECT_EQ(seam.boxes().back().text,
            "The rows or columns to be trimmed would remove the whole map.  Please  \n\radjust the sizes and try again, or Cancel.");
  EXPECT_EQ(map_rows, 20);
  EXPECT_FALSE(std::filesystem::exists(home / "Hills(BACKUP).MAP"));
}

TEST_F(AdjustMapSizeForm, CancelInTheWarningClosesTheFormBeforeItShowsTheSize) {
  write_game(home);
  seam.answer(WMessageBox::IdCancel, "Utility Warning");
  adjust_map_size_form form;
  form.create_form(nullptr);
  EXPECT_EQ(seam.forms_run().size(), 0u);
  EXPECT_FALSE(std::filesystem::exists(home / "Hills(BACKUP).MAP"));
  EXPECT_EQ(map_rows, 10);
}
