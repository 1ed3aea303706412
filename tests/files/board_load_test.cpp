// Loading a board with its symbol set and overlays: where the board and its bitmaps are
// found, and what a board that cannot be found leaves.
#include "files/board_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/symbol_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/file_pickers.h"
#include "tests/support/board_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

WFilePath path_of(const std::filesystem::path& p) { return WFilePath(WString::from_utf8(p.string())); }

class BoardLoadTest : public UiTest {
 protected:
  // The fixture set "TESTSYM" beside the program and a board naming it in `folder`.
  void write_board(const std::filesystem::path& folder) {
    write_symbol_fixture(home);
    symbol_set_path = WFilePath("TESTSYM.SET");
    loaded_symbol_set = make_fixture_symbol_set();
    make_test_board();
    std::filesystem::create_directories(folder);
    map_file_path = path_of(folder / "BOARD.MAP");
    ASSERT_EQ(write_board_file(), 1);
    reset_board_data();
    loaded_symbol_set = symbol_set_state{};
  }
};

}  // namespace

TEST(BoardSetName, TheHeadNamesTheSet) {
  struct Case {
    std::string head;
    const char* name;
  };
  const Case cases[] = {
      {std::string("\xFD\x00\xD5MYSET\0rest", 13), "MYSET"},
      {std::string("\xFD\x00\xD5MYSET.OLD\0", 13), "MYSET"},
      {std::string("v1 head\xFE" "ABC:more", 16), "ABC"},
      {std::string("v1 head\xFE" "ABC.SET:x", 17), "ABC"},
      {std::string("no section end"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(board_set_name(c.head), c.name);
  }
}

TEST_F(BoardLoadTest, ABoardBesideTheProgramIsFoundWithoutAsking) {
  write_board(home);
  map_file_path = WFilePath("/games/elsewhere/BOARD.MAP");  // named by a game, not there
  file_picked = 0;
  ASSERT_TRUE(load_board_file());
  EXPECT_EQ(map_file_path, path_of(home / "BOARD.MAP"));
  EXPECT_EQ(map_columns, test_board_options{}.columns);
  EXPECT_EQ(loaded_symbol_set_path.name(), "TESTSYM");
  EXPECT_GT(terrain_symbol_count, 0);
  EXPECT_TRUE(seam.file_dialogs().empty());
}

TEST_F(BoardLoadTest, ABoardThatCannotBeFoundIsAskedForAndCancellingKeepsThePath) {
  map_file_path = WFilePath("/games/elsewhere/GONE.MAP");
  file_picked = 0;
  seam.cancel_file();
  EXPECT_FALSE(load_board_file());
  EXPECT_EQ(map_file_path, WFilePath("/games/elsewhere/GONE.MAP"));
  EXPECT_EQ(seam.file_dialogs().size(), 1u);
}

TEST_F(BoardLoadTest, ALinkedBoardThatCannotBeOpenedIsReportedAndAskedFor) {
  write_board(home / "maps");
  const WFilePath good = map_file_path;
  map_file_path = path_of(home / "maps" / "MISSING.MAP");
  file_picked = 1;
  seam.answer(1, "Map File Error");
  seam.answer(1, "LINKED MAP FILE ERROR");
  seam.answer_file(good.text());
  ASSERT_TRUE(load_board_file());
  EXPECT_EQ(map_file_path, good);
  ASSERT_EQ(seam.boxes().size(), 2u);
  EXPECT_EQ(seam.boxes()[1].text, "Could not open the .MAP file specified\n\rfor this game.  Please select another.");
}

TEST_F(BoardLoadTest, OverlayBitmapsAreFoundBesideTheirNamesOrInTheBoardsFolder) {
  write_board(home / "maps");
  // Two overlays named without a folder: their bitmaps lie in the board's folder.
  base_map_array.assign(3, base_maps_struct{});
  std::strcpy(base_map_array[0].name, "SHEETA.BMP");
  std::strcpy(base_map_array[1].name, "SHEETB.BMP");
  ASSERT_TRUE(write_base_map_list());
  for (const char* name : {"SHEETA", "SHEETB"})
    for (int zoom = 1; zoom <= 3; ++zoom) {
      WBitmap picture;
      ASSERT_TRUE(picture.create(8 * zoom, 4));
      picture.fill(WColor(0, 200, 0));
      ASSERT_TRUE(picture.save(path_of(home / "maps" / (std::string(name) + "-L" + std::to_string(zoom) + ".BMP")), 24));
    }
  std::filesystem::current_path(home);  // the names alone do not name these files
  base_map_array.clear();
  load_base_map_list();
  ASSERT_GE(base_map_array.size(), 2u);
  for (int overlay = 0; overlay < 2; ++overlay)
    for (int zoom = 0; zoom < 3; ++zoom) EXPECT_EQ(base_map_array[overlay].bitmaps[zoom].width(), 8 * (zoom + 1));
  EXPECT_TRUE(seam.file_dialogs().empty()) << "nothing had to be asked for";
}
