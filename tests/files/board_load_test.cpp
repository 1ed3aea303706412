// Loading a board with its symbol set and overlays: where the board and its bitmaps are
// found, and what a board that cannot be found leaves.
#include "files/board_load.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <string>

#include "data/board_data.h"
#include "data/current_files.h"
#include "data/symbol_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/file_pickers.h"
#include "board/base_bitmaps.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"

namespace {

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

// The board's size, read from its head before its set loads, bounds the set's whole-board
// pictures; a head that does not give it whole bounds nothing.
TEST(BoardCellsNamed, TheHeadGivesTheBoardsSize) {
  board_file_contents board;
  board.symbol_set_name = "MYSET";
  board.columns = 16;
  board.rows = 12;
  board.hexes.resize(16 * 12);
  const std::string head = board_file_bytes(board).substr(0, 3 + max_board_set_name + 1 + 5);
  const std::size_t size_at = head.find('\0', 3) + 2;  // past the name's end and a byte
  std::string too_many = head;
  too_many[size_at] = static_cast<char>(249);  // 249 * 250 + columns: more cells than a board may have
  struct Case {
    const char* name;
    std::string head;
    WSize cells;
  };
  const Case cases[] = {
      {"a current board", head, {16, 12}},
      {"a head cut in its size", head.substr(0, size_at + 3), {0, 0}},
      {"a head cut in the set's name", head.substr(0, 6), {0, 0}},
      {"a version-1 board", std::string("v1 head\xFE" "ABC:more", 16), {0, 0}},
      {"more cells than a board may have", too_many, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(board_cells_named(c.head), c.cells);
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

TEST_F(BoardLoadTest, AnOverlayFileNamedByManyEntriesIsLoadedOnceAndGiantsAreRefused) {
  write_board(home / "maps");
  // Three overlays named 16 times each; SHEETB is a 64-byte giant far larger than the board.
  base_map_array.assign(49, base_maps_struct{});
  const char* names[] = {"SHEETA.BMP", "SHEETB.BMP", "SHEETC.BMP"};
  for (int i = 0; i < 48; ++i) std::strcpy(base_map_array[static_cast<std::size_t>(i)].name, names[i % 3]);
  ASSERT_TRUE(write_base_map_list());
  for (int zoom = 1; zoom <= 3; ++zoom) {
    const std::string level = "-L" + std::to_string(zoom) + ".BMP";
    ASSERT_TRUE(write_giant_bmp(home / "maps" / ("SHEETA" + level), 20 * zoom, 10));
    ASSERT_TRUE(write_giant_bmp(home / "maps" / ("SHEETB" + level), 5792, 5792));
    ASSERT_TRUE(write_giant_bmp(home / "maps" / ("SHEETC" + level), 10, 30 * zoom));
  }
  std::filesystem::current_path(home);
  base_map_array.clear();
  map_columns = 20;  // the board read before its list: 20 by 10 cells of 16, 32, 48
  map_rows = 10;
  for (int zoom = 0; zoom < 3; ++zoom) hex_width_by_zoom[zoom] = hex_height_by_zoom[zoom] = 16 * (zoom + 1);
  seam.answer(1, "Memory Allocation Error");
  load_base_map_list();
  ASSERT_EQ(base_map_array.size(), 49u);
  for (int zoom = 0; zoom < 3; ++zoom) {
    SCOPED_TRACE(zoom);
    for (int i = 0; i < 48; ++i) {
      const base_maps_struct& overlay = base_map_array[static_cast<std::size_t>(i)];
      const base_maps_struct& first = base_map_array[static_cast<std::size_t>(i % 3)];
      // Entries naming one file share its pixels: the same picture, not a copy.
      EXPECT_EQ(overlay.bitmaps[zoom].revision(), first.bitmaps[zoom].revision()) << i;
      EXPECT_EQ(overlay.bitmaps[zoom].empty(), i % 3 == 1) << i;
    }
    EXPECT_EQ(base_map_array[0].bitmaps[zoom].size(), (WSize{20 * (zoom + 1), 10}));
    EXPECT_EQ(base_map_array[2].bitmaps[zoom].size(), (WSize{10, 30 * (zoom + 1)}));
  }
  // One box for the three refused files (one per zoom level), naming the first.
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Bitmap not loaded: SHEETB-L1.BMP (5792 x 5792 pixels) is far larger "
                                   "than what it is drawn for.\n\r2 more bitmaps were not loaded either.");
}
