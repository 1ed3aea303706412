// Opening a saved game end to end, with the test game set written by the program's own
// writers: where the board is found, the repairs, "-AUTOSAVE", the recent games, and a
// damaged file that leaves the game that was open.
#include "files/open_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <malloc.h>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/card_pictures.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/base_map_list.h"
#include "files/board_file.h"
#include "files/picture_loader.h"
#include "files/saved_game.h"
#include "extras/extras_services.h"
#include "extras/info_page_index.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/file_contents.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/picture_budget_scope.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

class OpenGameTest : public UiTest {
 protected:
  // The symbol set beside the program; the board in `board_folder`; the game, naming
  // the board by `named_board`, at `game`.
  void write_game_set(const fs::path& board_folder, const fs::path& game, const WFilePath& named_board,
                      const std::function<void(saved_game_contents&)>& change = {}) {
    pieces_written = ::write_game_set({home, board_folder, {game}, named_board, change});
  }
  int pieces_written = 0;

  // A game in `folder` whose set's whole-board pictures and whose board's overlay are, at
  // each zoom level, squares as large as the test board allows there: six pictures, 27 MB.
  // The set is the one beside the program, shared by every game written so. The game names
  // its board, beside it, by `named_board`, or by its whole path.
  fs::path write_picture_game(const fs::path& folder, const WFilePath& named_board = {}) {
    constexpr int sides[3] = {600, 1000, 1400};
    const fs::path game = folder / "GAME.OPS";
    write_game_set(folder, game, named_board.empty() ? path_of(folder / "TESTMAP.MAP") : named_board);
    const fs::path set_file = symbol_set_path.native();
    for (int z = 1; z <= 3; ++z) {
      const int side = sides[z - 1];
      write_giant_bmp(set_file.parent_path() / (set_file.stem().string() + "-Z" + std::to_string(z) + ".BMP"), side, side);
      write_giant_bmp(folder / ("OVER-L" + std::to_string(z) + ".BMP"), side, side);
    }
    std::vector<base_maps_struct> overlays(2);
    std::strcpy(overlays[0].name, "OVER");
    write_creating_folders(base_map_list_path(path_of(folder / "TESTMAP.MAP")).native(), base_map_list_bytes(overlays));
    return game;
  }
  // A card set of three card types and a back, "ARMY.SET" in the folder `sets`, for a deck
  // to be made from.
  bool write_army_card_set() {
    symbol_fixture_options army;
    army.name = "ARMY";
    army.terrain_count = 2;
    army.unit_count = 4;
    army.mask_count = 1;
    return !write_symbol_fixture(home / "sets", army).set_path.empty();
  }
  // The picture game in `folder` opened, given a deck of the army card set (its pictures
  // beside the game as "GAME-C11.BMP" to "GAME-C13.BMP") and saved so.
  fs::path open_picture_game_with_deck(const fs::path& folder) {
    const fs::path game = write_picture_game(folder);
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    EXPECT_TRUE(open_game());
    EXPECT_TRUE(write_army_card_set());
    seam.answer_file(path_of(home / "sets" / "ARMY.SET").text());
    seam.on_form("set_num_cards_to_add_form", [](FormDriver& form) { form["mainok"].click(); });
    EXPECT_GE(create_card_deck(), 0);
    EXPECT_FALSE(card_set_symbols[0].empty());
    EXPECT_EQ(write_game_file(), 1);
    return game;
  }
  // The game set written into "games" as `game`, beside its board, and opened.
  void write_and_open_game(const fs::path& game) {
    write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"));
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    ASSERT_TRUE(open_game());
  }
  // The picture games "first" and "second" written, the first opened with its six
  // pictures; one_game: the bytes of one game's pictures.
  void open_first_of_two_picture_games() {
    const fs::path first = write_picture_game(home / "first");
    second_game = write_picture_game(home / "second");
    game_file_path = path_of(first);
    game_to_open = open_game_file_path;
    ASSERT_TRUE(open_game());
    ASSERT_EQ(pictures_loaded(), 6);
    one_game = game_picture_bytes();
  }
  fs::path second_game;
  std::uint64_t one_game = 0;
  // The revision of every picture of the game in memory, the same only while no picture
  // was let go, loaded again or changed.
  static std::vector<std::int64_t> picture_revisions() {
    std::vector<std::int64_t> revisions;
    for (const auto* bitmaps : {&terrain_symbol_bitmaps, &unit_symbol_bitmaps, &mask_symbol_bitmaps, &base_bitmaps})
      for (const WBitmap& bitmap : *bitmaps) revisions.push_back(bitmap.revision());
    for (const base_maps_struct& overlay : base_map_array)
      for (const WBitmap& bitmap : overlay.bitmaps) revisions.push_back(bitmap.revision());
    for (const auto& pictures : card_set_bitmaps)
      for (const WBitmap& bitmap : pictures) revisions.push_back(bitmap.revision());
    return revisions;
  }
  // The game drawn at each zoom level on a view of its own, as the program shows a game
  // it opened: the drawing keeps what it drew from for the next redraw.
  void show_the_game() {
    open_test_view(window, window_canvas, 800, 600);
    for (int zoom = 0; zoom < 3; ++zoom) {
      zoom_level = zoom;
      view_origin_hex = 0;
      draw_board_view();
    }
    zoom_level = 0;
  }
  WBitmap window;
  WCanvas window_canvas;
  static int pictures_loaded() {
    int n = 0;
    for (int z = 0; z < 3; ++z) {
      n += !base_bitmaps[static_cast<std::size_t>(z)].empty();
      n += base_map_array.size() > 1 && !base_map_array[0].bitmaps[z].empty();
    }
    return n;
  }
};

}  // namespace

TEST_F(OpenGameTest, AGameOpensWithItsBoardAndSetAndGoesFirstAmongTheRecentGames) {
  const fs::path game = home / "games" / "WAR.OPS";
  ASSERT_NO_FATAL_FAILURE(write_and_open_game(game));
  EXPECT_EQ(map_file_path, path_of(home / "games" / "TESTMAP.MAP"));
  EXPECT_EQ(piece_count, pieces_written);
  EXPECT_GT(hex_count, 0);
  int counted = 0;
  for (std::int32_t n : hex_piece_counts) counted += n;
  EXPECT_GT(counted, 0) << "the per-cell counts are rebuilt";
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(read_bytes(home / "LASTGAME.LST"), game.string() + '\0');
  EXPECT_EQ(game_relinked, 0);
}

TEST_F(OpenGameTest, ABoardMovedBesideTheGameIsFoundAndTheGameSavedWithTheNewLink) {
  const fs::path game = home / "games" / "WAR.OPS";
  write_game_set(home / "games", game, WFilePath("/nowhere/gone/TESTMAP.MAP"));
  game_file_path = path_of(game);
  game_to_open = open_game_file_path;
  seam.answer(WMessageBox::IdOK, "Updating New Links");
  ASSERT_TRUE(open_game());
  EXPECT_EQ(map_file_path, path_of(home / "games" / "TESTMAP.MAP"));
  saved_game_contents reread;
  std::vector<game_read_report> reports;
  decode_game_file(read_bytes(game), terrain_symbol_count, reread, reports);
  EXPECT_EQ(reread.board_path, map_file_path.text()) << "the game names its board where it is now";
}

TEST_F(OpenGameTest, AnAutoSavedCopyIsRepairedInPlaceAndThenNamedAfterTheGame) {
  const fs::path copy = home / "games" / "WAR-AUTOSAVE.OPS";
  write_game_set(home / "games", copy, WFilePath("/nowhere/gone/TESTMAP.MAP"));
  write_creating_folders(home / "games" / "WAR.OPS", "the player's own save");
  game_file_path = path_of(copy);
  game_to_open = open_game_file_path;
  seam.answer(WMessageBox::IdOK, "Updating New Links");
  ASSERT_TRUE(open_game());
  EXPECT_EQ(game_file_path.name(), "WAR") << "the next save goes under the game's own name";
  EXPECT_EQ(read_bytes(home / "games" / "WAR.OPS"), "the player's own save") << "the repair did not overwrite it";
}

TEST_F(OpenGameTest, ADamagedGameNamesItsSectionAndLeavesTheOpenGameAsItWas) {
  const fs::path game = home / "games" / "WAR.OPS";
  ASSERT_NO_FATAL_FAILURE(write_and_open_game(game));
  const std::string before = game_file_bytes(current_game());
  const int cells = hex_count;

  const std::string good = read_bytes(game);
  write_creating_folders(home / "games" / "BAD.OPS", good.substr(0, good.size() / 2));
  game_to_open = open_game_asked;  // picked in the file picker
  seam.answer_file(path_of(home / "games" / "BAD.OPS").text());
  seam.answer(WMessageBox::IdOK);
  EXPECT_FALSE(open_game());
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes()[0].caption, "Game File Error");
  EXPECT_EQ(game_file_path, path_of(game));
  EXPECT_EQ(hex_count, cells);
  EXPECT_EQ(game_file_bytes(current_game()), before) << "the game that was open is whole";
  seam.check_all_used();
}

TEST_F(OpenGameTest, TheNewestSavedGameIsTheOneWrittenLast) {
  EXPECT_TRUE(find_newest_saved_game().empty());
  const fs::path folder = home / "Saved Games";
  for (const char* name : {"A.OPS", "B.OPS", "C.OPS"}) write_creating_folders(folder / name, "game");
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(folder / "A.OPS", now - std::chrono::hours(3));
  fs::last_write_time(folder / "B.OPS", now - std::chrono::hours(1));
  fs::last_write_time(folder / "C.OPS", now - std::chrono::hours(2));
  EXPECT_EQ(find_newest_saved_game().file_name(), "B.OPS");
}

// A board resize writes the game's backup a moment before the user saves the game: both
// in one second, or (where the file system keeps coarse times) at the same time. The
// start-up must take the game the user saved, not its backup.
TEST_F(OpenGameTest, OfGamesWrittenInOneSecondTheOneWrittenLastOrElseListedFirstIsTheNewest) {
  using namespace std::chrono;
  const fs::path folder = home / "Saved Games";
  struct written_case {
    int backup_ms, game_ms;  // within one whole second
    std::vector<const char*> recent;
    const char* newest;
  };
  const written_case cases[] = {
      {100, 600, {}, "DEMO.OPS"},
      {600, 100, {}, "DEMO(BACKUP).OPS"},
      {300, 300, {"DEMO.OPS"}, "DEMO.OPS"},
      {300, 300, {"GONE.OPS", "DEMO.OPS", "DEMO(BACKUP).OPS"}, "DEMO.OPS"},
      {300, 300, {"DEMO(BACKUP).OPS", "DEMO.OPS"}, "DEMO(BACKUP).OPS"},
      {300, 300, {"OTHER.OPS"}, "DEMO(BACKUP).OPS"},  // neither listed: the first by name
  };
  for (const char* name : {"DEMO.OPS", "DEMO(BACKUP).OPS", "OTHER.OPS"}) write_creating_folders(folder / name, "game");
  const auto second = file_clock::from_sys(floor<seconds>(system_clock::now()));
  fs::last_write_time(folder / "OTHER.OPS", second - hours(1));
  for (const written_case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.backup_ms << " " << c.game_ms << " " << c.recent.size());
    fs::last_write_time(folder / "DEMO(BACKUP).OPS", second + milliseconds(c.backup_ms));
    fs::last_write_time(folder / "DEMO.OPS", second + milliseconds(c.game_ms));
    for (WFilePath& slot : recent_game_paths) slot = WFilePath();
    for (std::size_t i = 0; i < c.recent.size(); ++i) recent_game_paths[i] = path_of(folder / c.recent[i]);
    EXPECT_EQ(find_newest_saved_game().file_name(), WString(c.newest));
  }
}

TEST_F(OpenGameTest, BrokenLinksAreRepairedAndListedWithTheirTexts) {
  const fs::path game = home / "games" / "WAR.OPS";
  write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"), [](saved_game_contents& g) {
    // Two pieces of a class past the classes, one nameless; a class owned by a player
    // the game does not have.
    const int classes = static_cast<int>(std::count_if(g.classes.begin(), g.classes.end(),
                                                       [](const class_struct& c) { return c.symbol != class_end; }));
    g.pieces[0].class_index = classes + 3;
    g.pieces[1].class_index = classes;
    std::memset(g.pieces[1].name, 0, sizeof g.pieces[1].name);
    // A removed piece's record, its link as broken: mended too, but it is no piece to list.
    g.pieces[2].location = location_free;
    g.pieces[2].class_index = classes + 1;
    g.classes[0].owner = 150;
    // Both repairs on one class, and a symbol past the set's on another, later one.
    g.classes[0].symbol = 9999;
    g.classes[2].symbol = 5000;
  });
  game_file_path = path_of(game);
  game_to_open = open_game_file_path;
  std::vector<std::pair<WString, std::vector<WString>>> lists;
  for (int i = 0; i < 3; ++i)
    seam.on_form("generic_list_display_form", [&](FormDriver& f) {
      std::vector<WString> rows;
      for (int r = 0; r < f["lb_1"].rows(); ++r) rows.push_back(f["lb_1"].row(r));
      lists.emplace_back(f["label_1"].text(), rows);
      f["cb_1"].click();
    });
  ASSERT_TRUE(open_game());
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].first,
            "2  pieces were linked to nonexistent classes.  \n\rThe links have been reset to the first defined class.");
  EXPECT_EQ(lists[0].second[1], "No Piece ID/Name");
  EXPECT_EQ(lists[1].first,
            "1  class was linked to a nonexistent player.  \n\rThe link has been reset to 'All Players'.");
  EXPECT_EQ(piece_array[0].class_index, 0);
  EXPECT_EQ(piece_array[1].class_index, 0);
  EXPECT_EQ(lists[0].second.size(), 2u);
  EXPECT_EQ(piece_array[2].class_index, 0);
  EXPECT_EQ(lists[1].second, std::vector<WString>{record_text(class_array[0].name)});
  EXPECT_EQ(lists[2].first,
            "2  non-card classes were linked to one or more nonexistent symbols.  \n\rThe links have been reset to "
            "the first defined piece symbol.");
  EXPECT_EQ(lists[2].second, (std::vector<WString>{record_text(class_array[0].name), record_text(class_array[2].name)}));
  EXPECT_EQ(class_array[0].owner, owner_all_players);
  EXPECT_EQ(class_array[0].symbol, 0);
  EXPECT_EQ(class_array[2].symbol, 0);
  EXPECT_EQ(game_changed, 0) << "the repairs are not saved";
}

// What travels with a game comes back with it: its card set and its info pages beside it
// are loaded as it opens, and a card class that names a card past its loaded set is
// linked to the set's first card and listed.
TEST_F(OpenGameTest, ItsCardSetsAndInfoPagesOpenWithItAndAStrayCardLinkIsRepaired) {
  const fs::path game = home / "games" / "WAR.OPS";
  ASSERT_NO_FATAL_FAILURE(write_and_open_game(game));

  // A deck made from a set of three card types: its set is copied beside the game.
  ASSERT_TRUE(write_army_card_set());
  seam.answer_file(path_of(home / "sets" / "ARMY.SET").text());
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& form) {
    form["all_hidden"].pick();
    form["mainok"].click();
  });
  ASSERT_GE(create_card_deck(), 0);
  const auto card_class = std::find_if(class_array.begin(), class_array.end(), [](const class_struct& c) {
    return c.symbol != class_free && c.value_kinds[0] == card_value_kind;
  });
  ASSERT_NE(card_class, class_array.end());
  card_class->symbol = 40;  // the set holds four cards
  const WString card_class_name = record_text(card_class->name);
  {
    std::ofstream index(home / "games" / "WAR.IPX", std::ios::binary);
    index << encode_info_page_record({2, "Orders", 20, 30, 200, 100});
    std::ofstream(home / "games" / "WAR.T2") << "Hold the bridge.";
  }
  ASSERT_EQ(write_game_file(), 1);
  release_card_sets();

  std::vector<WString> listed;
  WString heading;
  seam.on_form("generic_list_display_form", [&](FormDriver& f) {
    heading = f["label_1"].text();
    for (int r = 0; r < f["lb_1"].rows(); ++r) listed.push_back(f["lb_1"].row(r));
    f["cb_1"].click();
  });
  game_to_open = open_game_file_path;
  ASSERT_TRUE(open_game());
  EXPECT_FALSE(card_set_symbols[0].empty()) << "the deck's set is loaded";
  EXPECT_EQ(card_set_path.text(), path_of(home / "games" / "WAR").text());
  EXPECT_EQ(heading,
            "1  card class was linked to a non-existent card symbol.  \n\rThe link has been reset to the first "
            "defined card symbol in the same deck.");
  EXPECT_EQ(listed, std::vector<WString>{card_class_name});
  const auto reopened = std::find_if(class_array.begin(), class_array.end(), [](const class_struct& c) {
    return c.symbol != class_free && c.value_kinds[0] == card_value_kind;
  });
  ASSERT_NE(reopened, class_array.end());
  EXPECT_EQ(reopened->symbol, 0);
  EXPECT_EQ(info_page_array[2].name, "Orders");
  EXPECT_EQ(info_page_array[2].kind, 'T');
}

// A game whose classes hold no card loses its stray card pieces as it opens, a card on the
// board or in a hand, but keeps its decks and hands: a hand made before any deck, or a deck
// whose cards were never added, is the player's, and the pools after it keep their numbers.
TEST_F(OpenGameTest, AGameWithoutCardClassesLosesItsStrayCardsAndKeepsItsDecksAndHands) {
  struct Case {
    const char* what;
    bool card_on_board;
    bool card_in_hand;
  };
  for (const Case& c : {Case{"a card on the board", true, false}, Case{"a card in the hand", false, true},
                        Case{"no card", false, false}}) {
    SCOPED_TRACE(c.what);
    const fs::path game = home / "games" / "WAR.OPS";
    int hand = -1, deck = -1, card = -1;
    write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"), [&](saved_game_contents& g) {
      pool_struct deck_record{};
      std::memcpy(deck_record.name, "Draw", 4);
      deck_record.kind = pool_kind_deck;
      deck_record.deck_state = 63000;
      deck_record.owner = owner_all_players;
      pool_struct hand_record = deck_record;
      std::memcpy(hand_record.name, "Mine", 4);
      hand_record.kind = pool_kind_hand;
      deck = static_cast<int>(g.pools.size()) - 1;
      hand = deck + 1;
      g.pools.insert(g.pools.end() - 1, {deck_record, hand_record});
      if (c.card_on_board) card = 0;
      if (c.card_in_hand) {
        card = index_of(g.pieces, "Reserve Infantry");  // from the first force pool
        ASSERT_GE(card, 0);
        g.pieces[static_cast<std::size_t>(card)].location = hand;
        --g.pools[0].piece_count;
        g.pools[static_cast<std::size_t>(hand)].piece_count = 1;
      }
      if (card >= 0) g.pieces[static_cast<std::size_t>(card)].value_kinds[0] = card_value_kind;
    });
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    ASSERT_TRUE(open_game());
    for (int p = 0; p < piece_count; ++p)
      EXPECT_NE(piece_array[static_cast<std::size_t>(p)].value_kinds[0], card_value_kind) << "piece " << p;
    if (card >= 0) {
      EXPECT_TRUE(is_free_record(piece_array[static_cast<std::size_t>(card)]));
    }
    EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(deck)].name), "Draw");
    EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].kind, pool_kind_deck);
    EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(hand)].name), "Mine");
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].kind, pool_kind_hand);
    EXPECT_EQ(pool_array[static_cast<std::size_t>(hand)].piece_count, 0) << "the stray card left its hand";
    EXPECT_TRUE(card_set_path.empty());
  }
}

// An opening that fails on the other game's board (not found and its picker cancelled,
// an empty board file whose picker is cancelled, a damaged board) leaves the open game
// whole with every link it has: its next save writes the very bytes it wrote before.
TEST_F(OpenGameTest, AFailedBoardLeavesTheOpenGameAndItsLinksAsTheyWere) {
  const fs::path game = home / "games" / "WAR.OPS";
  write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"),
                 [](saved_game_contents& g) { g.info_page_name = "WARPAGES.IPX"; });
  write_creating_folders(home / "games" / "WARPAGES.IPX", "");  // the set the game names is there
  const fs::path other = home / "other" / "OTHER.OPS";
  const fs::path other_board = home / "other" / "TESTMAP.MAP";
  struct Case {
    const char* name;
    const char* board_named;  // the board the other game names, under home
    std::function<void()> spoil;  // what becomes of the other game's board
    std::function<void(HeadlessDriver&)> answers;
  };
  const Case cases[] = {
      {"a board found nowhere, its picker cancelled", "gone/TESTMAP.MAP", [&] { fs::remove(other_board); },
       [](HeadlessDriver& s) {
         s.answer(WMessageBox::IdOK, "Could Not Find Map File");
         s.cancel_file();
         s.answer(WMessageBox::IdYes, "Confirmation");
       }},
      {"an empty board, the picker for another cancelled", "other/TESTMAP.MAP",
       [&] { write_creating_folders(other_board, ""); },
       [](HeadlessDriver& s) {
         s.answer(WMessageBox::IdOK, "Map File Error");
         s.answer(WMessageBox::IdOK, "LINKED MAP FILE ERROR");
         s.cancel_file();
       }},
      {"a damaged board", "other/TESTMAP.MAP",
       [&] {
         const std::string whole = read_bytes(other_board);
         write_creating_folders(other_board, whole.substr(0, 40));
       },
       [](HeadlessDriver& s) { s.answer(WMessageBox::IdOK, "Map File Error"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_game_set(home / "other", other, path_of(home / c.board_named));
    c.spoil();
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    ASSERT_TRUE(open_game());
    ASSERT_EQ(write_game_file(), 1);
    const std::string saved_before = read_bytes(game);
    const WFilePath board_before = map_file_path, set_before = symbol_set_path, pages_before = info_page_set_path;
    ASSERT_FALSE(info_page_set_path.empty());

    game_to_open = open_game_asked;  // picked in the file picker
    seam.answer_file(path_of(other).text());
    c.answers(seam);
    EXPECT_FALSE(open_game());
    EXPECT_EQ(game_file_path.text(), path_of(game).text());
    EXPECT_EQ(map_file_path.text(), board_before.text());
    EXPECT_EQ(symbol_set_path.text(), set_before.text());
    EXPECT_EQ(info_page_set_path.text(), pages_before.text());
    ASSERT_EQ(write_game_file(), 1);
    EXPECT_TRUE(read_bytes(game) == saved_before) << "the next save wrote another game";
    seam.check_all_used();
  }
}

// A set's whole-board pictures are drawn under the board: one far larger than the board at
// its zoom level is refused before it is decoded, however small its file, and one of the
// board's own size still loads.
TEST_F(OpenGameTest, AWholeBoardPictureFarLargerThanTheBoardIsRefused) {
  const fs::path game = home / "games" / "WAR.OPS";
  write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"));
  const fs::path set_file = symbol_set_path.native();
  auto base = [&](int digit) { return set_file.parent_path() / (set_file.stem().string() + "-Z" + std::to_string(digit) + ".BMP"); };
  ASSERT_TRUE(write_giant_bmp(base(1), 6000, 6000));  // 144 MB once decoded, from 64 bytes
  ASSERT_TRUE(write_giant_bmp(base(2), 200, 150));
  ASSERT_TRUE(write_giant_bmp(base(3), 6000, 6000));
  game_file_path = path_of(game);
  game_to_open = open_game_file_path;
  seam.answer(WMessageBox::IdOK, "Memory Allocation Error");
  ASSERT_TRUE(open_game());
  EXPECT_TRUE(base_bitmaps[0].empty());
  EXPECT_EQ(base_bitmaps[1].width(), 200);
  EXPECT_TRUE(base_bitmaps[2].empty());
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Error Code: Bitmap not loaded: " + WString::from_utf8(base(1).filename().string()) +
                                      " (6000 x 6000 pixels) is far larger than what it is drawn for.\n\r1 more "
                                      "bitmaps were not loaded either.");
  seam.check_all_used();
}

// The set is read with its strips while the previous game is put aside and the board
// loads: what the opening loads and says must be what a load of the set in its turn does,
// a strip refused for its size included.
TEST_F(OpenGameTest, TheSetReadAheadLoadsAndRefusesAsALoadInItsTurn) {
  const fs::path game = home / "games" / "WAR.OPS";
  write_game_set(home / "games", game, path_of(home / "games" / "TESTMAP.MAP"));
  ASSERT_TRUE(write_giant_bmp(home / "TESTSYM-U2.BMP", 5792, 5792));
  struct loaded {
    symbol_set_state set;
    std::vector<WString> boxes;
  };
  std::size_t boxes_seen = 0;
  auto take = [this, &boxes_seen] {
    loaded l{loaded_symbol_set, {}};
    for (; boxes_seen < seam.boxes().size(); ++boxes_seen)
      l.boxes.push_back(seam.boxes()[boxes_seen].caption + ": " + seam.boxes()[boxes_seen].text);
    return l;
  };
  game_file_path = path_of(game);
  game_to_open = open_game_file_path;
  seam.answer(1, "Memory Allocation Error");
  ASSERT_TRUE(open_game());
  const loaded opened = take();

  symbol_set_path = WFilePath("TESTSYM.SET");
  seam.answer(1, "Memory Allocation Error");
  ASSERT_TRUE(load_symbol_set({map_columns, map_rows}));
  const loaded in_turn = take();

  EXPECT_EQ(opened.boxes, in_turn.boxes);
  ASSERT_EQ(opened.boxes.size(), 1u);
  EXPECT_NE(opened.boxes[0].str().find("TESTSYM-U2.BMP"), std::string::npos);
  EXPECT_EQ(opened.set.units, in_turn.set.units);
  EXPECT_EQ(opened.set.terrain, in_turn.set.terrain);
  EXPECT_EQ(opened.set.masks, in_turn.set.masks);
  EXPECT_EQ(opened.set.info, in_turn.set.info);
  const auto strips = [](const symbol_set_state& set) {
    return std::vector<const WBitmap*>{&set.unit_bitmaps[0], &set.unit_bitmaps[1], &set.unit_bitmaps[2],
                                       &set.terrain_bitmaps[0], &set.terrain_bitmaps[1], &set.terrain_bitmaps[2],
                                       &set.mask_bitmaps[0], &set.mask_bitmaps[1], &set.mask_bitmaps[2]};
  };
  const std::vector<const WBitmap*> a = strips(opened.set), b = strips(in_turn.set);
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(a[i]->size(), b[i]->size());
    EXPECT_EQ(a[i]->empty(), i == 1) << "only the giant strip is refused";
    for (int y = 0; y < a[i]->height(); y += 3)
      for (int x = 0; x < a[i]->width(); x += 3) ASSERT_EQ(a[i]->pixel(x, y), b[i]->pixel(x, y)) << x << "," << y;
  }
}

// The heap the program has taken and not given back, large blocks mapped apart included.
std::size_t heap_in_use() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// The pictures of the game open before are let go before another game's pictures load, so
// that the two games' pictures are never held at once, nor what its drawing kept of them;
// each game gets the whole budget, opened after the other or again after itself.
TEST_F(OpenGameTest, TheSecondOfTwoPictureHeavyGamesOpensWithinThePictureBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the heap is the sanitizer's, and says nothing of the program's";
#endif
  ASSERT_NO_FATAL_FAILURE(open_first_of_two_picture_games());
  // Room for one game's pictures, and not for two.
  const PictureBudgetScope budget(one_game + one_game / 4);
  ASSERT_TRUE(open_game());
  ASSERT_EQ(pictures_loaded(), 6) << "opened again after itself, a game has the whole budget";
  show_the_game();
  const std::size_t with_first = heap_in_use();
  ASSERT_GT(with_first, one_game);

  // The heap as the second game's set, pictures and game load, at each progress window.
  std::size_t most = 0;
  for (int i = 0; i < 3; ++i) seam.on_modeless("prog_bar", [&](FormDriver&) { most = std::max(most, heap_in_use()); });
  game_file_path = path_of(second_game);
  ASSERT_TRUE(open_game());
  EXPECT_EQ(game_file_path, path_of(second_game));
  EXPECT_EQ(pictures_loaded(), 6) << "the second game has the whole budget";
  EXPECT_EQ(game_picture_bytes(), one_game);
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_LT(most, with_first) << "the first game's pictures were held while the second's loaded";
}

// A picture of the game open before that was changed in memory cannot be read again from
// its file: it stays while another game opens, and the new game's pictures get what it
// leaves of the budget.
TEST_F(OpenGameTest, APictureChangedInMemoryStaysAsAnotherGameOpensAndCountsAgainstTheBudget) {
  ASSERT_NO_FATAL_FAILURE(open_first_of_two_picture_games());
  const PictureBudgetScope budget(one_game + one_game / 8);
  base_bitmaps[2].set_pixel(0, 0, WColor(1, 2, 3));  // the largest picture, 7.8 MB
  const std::uint64_t changed = picture_bytes(base_bitmaps[2]);

  game_file_path = path_of(second_game);
  seam.answer(WMessageBox::IdOK, "Memory Allocation Error");
  ASSERT_TRUE(open_game());
  EXPECT_LE(game_picture_bytes() + changed, picture_budget_in_force()) << "held at once";
  EXPECT_LT(pictures_loaded(), 6);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_NE(seam.boxes()[0].text.str().find("would take the bitmaps past"), std::string::npos) << seam.boxes()[0].text;
}

// An opening that fails puts the game open before back whole: its records, and every
// picture it had, its card sets' included, whether the other game fails on its own file
// (before anything was let go) or on its board (its pictures then loaded again, but for one
// changed in memory since, which was kept).
TEST_F(OpenGameTest, AFailedOpeningPutsBackThePreviousGamesPicturesAndCardSets) {
  write_game_set(home / "other", home / "other" / "OTHER.OPS", path_of(home / "other" / "TESTMAP.MAP"));
  write_creating_folders(home / "other" / "TESTMAP.MAP", "");
  const fs::path game = open_picture_game_with_deck(home / "games");
  ASSERT_EQ(pictures_loaded(), 6);
  const std::string records = game_file_bytes(current_game());
  const std::uint64_t pictures = game_picture_bytes(), cards = card_picture_bytes();
  ASSERT_GT(cards, 0u);
  const std::vector<card_symbol_struct> card_records = card_set_symbols[0];
  const std::int32_t back = deck_back_class[0];
  const WColor corner = card_set_bitmaps[0][1].pixel(0, 0);
  base_bitmaps[1].set_pixel(3, 3, WColor(1, 2, 3));

  const std::string good = read_bytes(game);
  write_creating_folders(home / "games" / "BAD.OPS", good.substr(0, good.size() / 2));
  struct Case {
    const char* name;
    fs::path other;
    std::function<void()> answers;
  };
  const Case cases[] = {
      {"a game file cut short", home / "games" / "BAD.OPS",
       [this] { seam.answer(WMessageBox::IdOK, "Game File Error"); }},
      {"an empty board, the picker for another cancelled", home / "other" / "OTHER.OPS",
       [this] {
         seam.answer(WMessageBox::IdOK, "Map File Error");
         seam.answer(WMessageBox::IdOK, "LINKED MAP FILE ERROR");
         seam.cancel_file();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_to_open = open_game_asked;
    seam.answer_file(path_of(c.other).text());
    c.answers();
    EXPECT_FALSE(open_game());
    EXPECT_EQ(game_file_path, path_of(game));
    EXPECT_EQ(game_file_bytes(current_game()), records);
    EXPECT_EQ(pictures_loaded(), 6);
    EXPECT_EQ(game_picture_bytes(), pictures);
    EXPECT_EQ(card_picture_bytes(), cards);
    ASSERT_EQ(card_set_symbols[0].size(), card_records.size());
    EXPECT_EQ(std::memcmp(card_set_symbols[0].data(), card_records.data(), card_records.size() * sizeof card_records[0]), 0);
    EXPECT_EQ(deck_back_class[0], back);
    EXPECT_EQ(card_set_bitmaps[0][1].pixel(0, 0), corner);
    EXPECT_EQ(base_bitmaps[1].pixel(3, 3), WColor(1, 2, 3)) << "the picture changed in memory was kept";
    seam.check_all_used();
  }
}

// An opening that fails once the open game's pictures were let go gives them back as
// opening that game would, whatever became of their files meanwhile (pictures far larger
// than they are drawn for, files gone, files cut short): read again, each passes the same
// checks and limits and is said of in the same boxes, and a picture the game had and does
// not get back as it was is named. One that fails on its own game file lets nothing go.
// Pictures refused take no memory after, nor while the game is given them back.
TEST_F(OpenGameTest, AFailedOpeningGivesThePicturesBackAsOpeningTheGameWould) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool heap_measured = false;  // the heap is the sanitizer's
#else
  constexpr bool heap_measured = true;
#endif
  const auto set_file = [&](const std::string& suffix) { return home / ("TESTSYM" + suffix + ".BMP"); };
  struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> spoil;  // the folder of the game
    std::function<void()> answers;  // what an opening of the game with its files so meets
    int not_read_again;            // pictures the game had and does not get back as they were
    int status_windows;            // of the whole-board pictures: shown when a file of them is there
  };
  const auto each_file = [&](const fs::path& folder, const std::function<void(const fs::path&)>& change) {
    for (const char* digit : {"1", "2", "3"}) {
      change(set_file(std::string("-U") + digit));
      change(set_file(std::string("-Z") + digit));
      change(folder / (std::string("OVER-L") + digit + ".BMP"));
      change(folder / (std::string("GAME-C1") + digit + ".BMP"));
    }
  };
  const Case cases[] = {
      {"whole-board and card pictures far larger than they are drawn for",
       [&](const fs::path& folder) {
         const int sides[3] = {1200, 2000, 2800};  // twice what the test board allows
         for (int z = 0; z < 3; ++z) {
           write_giant_bmp(set_file("-Z" + std::to_string(z + 1)), sides[z], sides[z]);
           write_giant_bmp(folder / ("GAME-C1" + std::to_string(z + 1) + ".BMP"), 1000, 1000);
         }
       },
       [this] {
         seam.answer(WMessageBox::IdOK, "Memory Allocation Error");
         seam.answer(WMessageBox::IdOK, "Execution message:");  // "Can not allocate memory for card symbols."
       },
       6, 1},
      {"the picture files gone", [&](const fs::path& folder) { each_file(folder, [](const fs::path& f) { fs::remove(f); }); },
       [this] {
         for (int z = 0; z < 3; ++z) seam.cancel_file();  // "Select Base Bitmap File"
         seam.answer(WMessageBox::IdOK, "Can Not Open File!");
       },
       12, 0},
      {"the picture files cut short",
       [&](const fs::path& folder) {
         each_file(folder, [](const fs::path& f) {
           const std::string whole = read_bytes(f);
           write_creating_folders(f, whole.substr(0, whole.size() / 2));
         });
       },
       [] {}, 12, 1},
  };
  // What the user was told and asked since a mark: each box's caption and text, then each
  // picker's title.
  struct mark {
    std::size_t boxes, pickers;
  };
  const auto now = [this] { return mark{seam.boxes().size(), seam.file_dialogs().size()}; };
  const auto said_since = [this](mark from) {
    std::vector<WString> said;
    for (std::size_t i = from.boxes; i < seam.boxes().size(); ++i)
      said.push_back(seam.boxes()[i].caption + ": " + seam.boxes()[i].text);
    for (std::size_t i = from.pickers; i < seam.file_dialogs().size(); ++i)
      said.push_back("picker: " + seam.file_dialogs()[i].title);
    return said;
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = home / std::to_string(++n);
    write_game_set(folder / "other", folder / "other" / "OTHER.OPS", path_of(folder / "other" / "TESTMAP.MAP"));
    write_creating_folders(folder / "other" / "TESTMAP.MAP", "");
    const fs::path game = open_picture_game_with_deck(folder / "game");
    const std::string good = read_bytes(game);
    write_creating_folders(folder / "BAD.OPS", good.substr(0, good.size() / 2));
    ASSERT_EQ(pictures_loaded(), 6);
    ASSERT_GT(card_picture_bytes(), 0u);
    show_the_game();
    c.spoil(folder / "game");
    const std::size_t before = heap_in_use();

    // Its own game file fails the other: nothing of the open game is let go or read.
    const std::vector<std::int64_t> revisions = picture_revisions();
    mark from = now();
    game_to_open = open_game_asked;
    seam.answer_file(path_of(folder / "BAD.OPS").text());
    seam.answer(WMessageBox::IdOK, "Game File Error");
    EXPECT_FALSE(open_game());
    EXPECT_EQ(picture_revisions(), revisions) << "a picture was let go";
    EXPECT_EQ(said_since(from).size(), 2u) << "the game file error and the game's picker only";

    // Its board fails it: the pictures, let go, are given back.
    // The heap sampled at each progress window as they load: the overlays', the card set's
    // and that of the whole-board pictures.
    std::size_t most = 0;
    const auto sample = [&](FormDriver&) { most = std::max(most, heap_in_use()); };
    for (int i = 0; i < 2; ++i) seam.on_modeless("prog_bar", sample);
    for (int i = 0; i < c.status_windows; ++i) seam.on_modeless("load_base_map_status_form", sample);
    seam.answer_file(path_of(folder / "other" / "OTHER.OPS").text());
    seam.answer(WMessageBox::IdOK, "Map File Error");
    seam.answer(WMessageBox::IdOK, "LINKED MAP FILE ERROR");
    seam.cancel_file();
    from = now();
    from.boxes += 2;    // the other game's board's errors
    from.pickers += 2;  // the other game's picker and its board's
    c.answers();
    seam.answer(WMessageBox::IdOK, "Pictures Not Read Again");
    EXPECT_FALSE(open_game());
    EXPECT_EQ(game_file_path, path_of(game));
    const std::size_t after = heap_in_use();
    ASSERT_FALSE(seam.boxes().empty());
    const WString not_read = seam.boxes().back().text;
    EXPECT_NE(not_read.str().find(WString::format("\n\rand %d more.", c.not_read_again - 5).str()), std::string::npos)
        << not_read;
    std::vector<WString> given_back = said_since(from);
    std::erase_if(given_back, [](const WString& said) { return said.str().rfind("Pictures Not Read Again: ", 0) == 0; });
    if (heap_measured) {
      EXPECT_LE(after, before) << "pictures were taken that no opening of the game takes";
      EXPECT_LE(most, before + (std::size_t{2} << 20)) << "pictures were held at once";
    }

    // The same files, the game opened anew.
    from = now();
    c.answers();
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    ASSERT_TRUE(open_game());
    EXPECT_EQ(given_back, said_since(from)) << "given back otherwise than an opening gives them";
    seam.check_all_used();
  }
}

// A board that a game names relative to a folder is found from the folder the program is in
// as the game opens, and the game keeps it where it was found: once the working folder has
// become the game's (at the log-on), an opening that fails still gives the game its
// pictures back from the board's folder. The game file goes on naming the board as it did.
TEST_F(OpenGameTest, ABoardNamedRelativeToAFolderStaysWhereItWasFound) {
  write_game_set(home / "other", home / "other" / "OTHER.OPS", path_of(home / "other" / "TESTMAP.MAP"));
  write_creating_folders(home / "other" / "TESTMAP.MAP", "");  // a board that fails to load
  const fs::path folder = home / "g" / "relA";
  const WFilePath named("g/relA/TESTMAP.MAP");
  const fs::path game = write_picture_game(folder, named);
  ASSERT_TRUE(wfile::set_current_folder(path_of(home)));  // the program started in home

  game_file_path = path_of(game);
  game_to_open = open_game_file_path;
  ASSERT_TRUE(open_game());
  EXPECT_EQ(map_file_path.text(), path_of(folder / "TESTMAP.MAP").text()) << "held where it was found";
  EXPECT_EQ(game_relinked, 0) << "found where the game names it";
  ASSERT_EQ(pictures_loaded(), 6);

  ASSERT_TRUE(wfile::set_current_folder(path_of(folder)));  // as the log-on does
  game_to_open = open_game_asked;
  seam.answer_file(path_of(home / "other" / "OTHER.OPS").text());
  seam.answer(WMessageBox::IdOK, "Map File Error");
  seam.answer(WMessageBox::IdOK, "LINKED MAP FILE ERROR");
  seam.cancel_file();
  EXPECT_FALSE(open_game());  // a "Pictures Not Read Again" box would be one no test answers
  EXPECT_EQ(game_file_path, path_of(game));
  EXPECT_EQ(map_file_path.text(), path_of(folder / "TESTMAP.MAP").text());
  EXPECT_EQ(pictures_loaded(), 6) << "the pictures were read again from the board's folder";
  seam.check_all_used();

  ASSERT_EQ(write_game_file(), 1);
  saved_game_contents reread;
  std::vector<game_read_report> reports;
  decode_game_file(read_bytes(game), terrain_symbol_count, reread, reports);
  EXPECT_EQ(reread.board_path, named.text()) << "the game file names its board as it did";
}
