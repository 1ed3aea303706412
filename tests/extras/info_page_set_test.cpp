// The info-page set on disk: loading it when a game opens, and writing its records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/current_files.h"
#include "extras/extras_services.h"
#include "extras/info_page_index.h"
#include "extras/info_page_set.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;

class InfoPageSetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Clears the extras state before any files are made, and TearDown clears it again, so a set
    // path or slot contents from one test cannot reach the next.
    reset_extras_state();
    folder = home / "games";
    fs::create_directories(folder);
    // Loading and writing work relative to game_file_path: a new set is named after the game
    // (BATTLE.IPX) and its page files sit beside it in the same folder.
    game_file_path = path_of(folder / "BATTLE.OPS");
    write("BATTLE.OPS", "game");
  }
  void TearDown() override {
    reset_extras_state();
    // Emptied so no later test resolves pages against this test's folder.
    game_file_path = WFilePath();
    UiTest::TearDown();
  }
  // Written in binary so bytes such as "\r\n" and lone "\r" reach disk unchanged, which the
  // line-ending checks on text pages depend on.
  void write(const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }
  // The caller must keep n within 0 to info_page_slots - 1; the cast is only for the size_t index.
  const ip_array_struct& slot(int n) const { return info_page_array[static_cast<std::size_t>(n)]; }

  fs::path folder;
};

TEST_F(InfoPageSetTest, AGameWithoutASetAndWithoutAnIndexBesideItHasNoPagesAndNothingIsSaid) {
  write("BATTLE.T0", "a page without a set");  // page files alone make no set
  load_info_page_set();
  EXPECT_TRUE(info_page_set_path.empty());
  // A kind of 0 marks an empty slot; slot 2 in SlotsTakeTheirRecordsOrTheDefaults is checked the
  // same way.
  for (int n = 0; n < info_page_slots; ++n) EXPECT_EQ(slot(n).kind, 0) << n;
  EXPECT_TRUE(seam.boxes().empty());
}

// The named set does not exist, so the folder's indexes are taken by name order: ALPHA.IPX comes
// before ZULU.IPX and wins even though ZULU.IPX exists. The slot's kind 'T' follows the page file
// ALPHA.T2.
TEST_F(InfoPageSetTest, AMissingNamedSetTakesTheFirstIndexOfItsFolderByName) {
  write("ZULU.IPX", "");
  write("ALPHA.IPX", encode_info_page_record({2, WString("Orders"), 30, 40, 300, 200}));
  write("ALPHA.T2", "Hold the bridge.");
  info_page_set_path = path_of(folder / "GONE.IPX");
  load_info_page_set();
  EXPECT_EQ(info_page_set_path, path_of(folder / "ALPHA.IPX"));
  EXPECT_EQ(slot(2).name, "Orders");
  EXPECT_EQ(slot(2).kind, 'T');
  EXPECT_EQ(slot(2).page_file, path_of(folder / "ALPHA.T2"));
  EXPECT_TRUE(seam.boxes().empty()) << "taken silently";
}

TEST_F(InfoPageSetTest, AMissingNamedSetWithNoOtherIsAskedForAndCancelLeavesNone) {
  info_page_set_path = path_of(folder / "GONE.IPX");
  // The queued answers are used in order: OK for the "Info-Pages Not Found" box, then a cancel for
  // the file dialog that follows it.
  seam.answer(WMessageBox::IdOK, "Info-Pages Not Found");
  seam.cancel_file();
  load_info_page_set();
  EXPECT_TRUE(info_page_set_path.empty());
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select Info-Page Set");
  // The message is compared exactly, including its double spaces and "\n\r".
  EXPECT_EQ(seam.boxes()[0].text,
            "The Info-Page set for this game was not found.  You  \n\rwill now be able to select a set to use (or "
            "cancel for none).  ");
}

TEST_F(InfoPageSetTest, SlotsTakeTheirRecordsOrTheDefaults) {
  const std::string index = encode_info_page_record({1, WString("Small"), 5, 6, 20, 40}) +
                            encode_info_page_record({3, WString("Both"), 7, 8, 200, 100});
  write("BATTLE.IPX", index);
  write("BATTLE.T0", "no record");   // the defaults
  write("BATTLE.B1", "picture");     // raised to 50 by 50
  write("BATTLE.T3", "text");        // text and picture in one slot: text
  write("BATTLE.B3", "picture");
  load_info_page_set();
  EXPECT_EQ(info_page_set_path, path_of(folder / "BATTLE.IPX"));
  struct Expect {
    int slot;
    const char* name;
    int left, top, width, height;
    std::uint8_t kind;
    const char* file;
  };
  // Slot 0 has a page but no record, so it gets the defaults: "Not Named" at 10,10, 150 by 150.
  // Slot 1's record asks for 20 by 40, and each side is raised to 50. Slot 3 has both files, and
  // the text file is used.
  const Expect expected[] = {{0, "Not Named", 10, 10, 150, 150, 'T', "BATTLE.T0"},
                             {1, "Small", 5, 6, 50, 50, 'B', "BATTLE.B1"},
                             {3, "Both", 7, 8, 200, 100, 'T', "BATTLE.T3"}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.slot);
    const ip_array_struct& s = slot(e.slot);
    EXPECT_EQ(s.name, e.name);
    EXPECT_EQ(s.left, e.left);
    EXPECT_EQ(s.top, e.top);
    EXPECT_EQ(s.width, e.width);
    EXPECT_EQ(s.height, e.height);
    EXPECT_EQ(s.kind, e.kind);
    EXPECT_EQ(s.page_file, path_of(folder / e.file));
  }
  // Slot 2 has neither a record nor a page file, so it stays empty.
  EXPECT_EQ(slot(2).kind, 0);
  EXPECT_TRUE(slot(2).name.empty());
}

// Each of "\n", "\r\n" and lone "\r" becomes "\r\n". A 5000-character page is cut to 1000
// characters, and a missing file gives an empty optional rather than an empty string.
TEST_F(InfoPageSetTest, TextPagesReadTheirLinesAndTheirFirstThousandCharacters) {
  write("BATTLE.T0", "a\nb\r\nc\rd");
  write("BATTLE.T1", std::string(5000, 'x'));
  EXPECT_EQ(read_text_page(path_of(folder / "BATTLE.T0")), WString("a\r\nb\r\nc\r\nd"));
  EXPECT_EQ(read_text_page(path_of(folder / "BATTLE.T1"))->length(), 1000u);
  EXPECT_FALSE(read_text_page(path_of(folder / "BATTLE.T9")).has_value());
}

// Either a T or a B file fills a slot. With slots 0, 1 and 3 taken, the answer is 2.
TEST_F(InfoPageSetTest, TheFreeSlotIsTheLowestWithoutAPageFile) {
  write("BATTLE.T0", "");
  write("BATTLE.B1", "");
  write("BATTLE.T3", "");
  EXPECT_EQ(free_info_page_slot(), 2);
  // Odd slots get a B file and even slots a T file (BATTLE.T0, BATTLE.B1, ...), so every slot is
  // filled and no free slot is left.
  for (int n = 0; n < info_page_slots; ++n) write(WString::format("BATTLE.%c%d", n % 2 ? 'B' : 'T', n).c_str(), "");
  EXPECT_EQ(free_info_page_slot(), -1);
}

TEST_F(InfoPageSetTest, AFirstRecordMakesTheSetNamedAfterTheGameAndLaterOnesKeepTheirPlaces) {
  ASSERT_TRUE(write_info_page_index(4, "Orders", {10, 20, 300, 200}));
  EXPECT_EQ(info_page_set_path, path_of(folder / "BATTLE.IPX"));
  const std::string first = encode_info_page_record({4, WString("Orders"), 10, 20, 300, 200});
  EXPECT_EQ(read_bytes(folder / "BATTLE.IPX"), first);
  ASSERT_TRUE(write_info_page_index(6, "Map", {1, 2, 3, 4}));
  // Rewriting slot 4 replaces its record where it stood, still ahead of slot 6's, and the negative
  // left of -5 is stored as 0.
  ASSERT_TRUE(write_info_page_index(4, "New orders", {-5, 20, 300, 200}));
  EXPECT_EQ(read_bytes(folder / "BATTLE.IPX"), encode_info_page_record({4, WString("New orders"), 0, 20, 300, 200}) +
                                                   encode_info_page_record({6, WString("Map"), 1, 2, 3, 4}));
}

TEST_F(InfoPageSetTest, RemovingARecordWithoutAnIndexSaysSo) {
  // The path names an index that was never written, so the remove has nothing to open.
  info_page_set_path = path_of(folder / "BATTLE.IPX");
  seam.answer(WMessageBox::IdOK, "File Error");
  EXPECT_FALSE(remove_info_page_record(2));
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "File Error");
  EXPECT_EQ(seam.boxes()[0].text, "Could not open IPX file. Operation aborted.");
}

TEST_F(InfoPageSetTest, ASetNameKeepsOnlyABareFileNameAndNothingIsWrittenOutsideTheGamesFolder) {
  struct Case {
    const char* stored;
    const char* set;  // "" for none
  };
  // A stored name is cut to its last path part, and ".IPX" is added when it is missing. A name
  // that is only "..", that carries a drive prefix, or that holds a control character gives no
  // set.
  const Case cases[] = {{"RULES", "RULES.IPX"}, {"../x", "x.IPX"}, {"sub/x.IPX", "x.IPX"},
                        {"..", ""},           {"C:x", ""},       {"bad\x01name", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    saved_game_contents game;
    // Marks the info-page block as read, so install_game uses info_page_name.
    game.blocks_read = block_info_page_set + 1;
    game.info_page_name = c.stored;
    install_game(std::move(game));
    // An empty expected name means no set, which is compared as an empty WFilePath.
    EXPECT_EQ(info_page_set_path, *c.set ? path_of(folder / c.set) : WFilePath());
  }

  // The game names "../x": a page saved goes beside the game, nothing above its folder.
  saved_game_contents climbing;
  climbing.blocks_read = block_info_page_set + 1;
  climbing.info_page_name = "../x";
  install_game(std::move(climbing));
  // The record lands in BATTLE.IPX beside the game, and no file named x appears in home, the
  // folder above the games folder.
  ASSERT_TRUE(write_info_page_index(0, "Orders", {1, 1, 100, 100}));
  EXPECT_TRUE(fs::exists(folder / "BATTLE.IPX"));
  EXPECT_FALSE(fs::exists(home / "x.IPX"));
  EXPECT_FALSE(fs::exists(home / "x"));
}

}  // namespace
