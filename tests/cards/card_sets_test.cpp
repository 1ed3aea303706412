// Card symbol sets through the seam: a new deck copies its set beside the game under the
// game's base and slot, loads it and hands over to the add-cards form; the limits, the
// set picked in place, a copy refused; the load at opening from the game's folder only;
// the reader's warnings and refusals as the user sees them; the copy at Save As.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <vector>

#include "cards/cards_services.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "data/symbol_data.h"
#include "files/file_bytes.h"
#include "files/open_game.h"
#include "files/symbol_set.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/files.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_fixture.h"
#include "tests/files/giant_bmp.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/record_reading.h"

namespace {

class CardSetsTest : public CardTest {};

// A card class of slot j, as a deck's add-cards form makes them.
int add_card_class(int slot, int symbol) {
  const int c = add_class();
  class_struct& k = class_array[static_cast<std::size_t>(c)];
  k.symbol = symbol;
  std::snprintf(k.name, sizeof k.name, "Card %d", symbol);
  std::memset(k.value_kinds, 0, sizeof k.value_kinds);
  k.value_kinds[0] = card_value_kind;
  k.value_kinds[1] = static_cast<std::uint8_t>(slot);
  return c;
}

int loaded_cards(int slot) {
  const auto& records = card_set_symbols[static_cast<std::size_t>(slot)];
  return records.empty() ? 0 : static_cast<int>(records.size()) - 1;
}

}  // namespace

TEST_F(CardSetsTest, TheFirstDeckCopiesItsSetBesideTheGameUnderTheGamesName) {
  const fs::path army = write_set("ARMY", 10);
  const int deck = new_deck(army);
  ASSERT_GE(deck, 0);
  for (const char* file : {"BATTLE-C1.SET", "BATTLE-C1.SDX", "BATTLE-C11.BMP", "BATTLE-C12.BMP", "BATTLE-C13.BMP"})
    EXPECT_TRUE(fs::exists(games / file)) << file;
  EXPECT_EQ(read_bytes(games / "BATTLE-C1.SET"), read_bytes(army));
  EXPECT_EQ(read_bytes(games / "BATTLE-C12.BMP"), read_bytes(sets / "ARMY-U2.BMP"));
  EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(deck)].name), "ARMY");
  EXPECT_EQ(pool_array[static_cast<std::size_t>(deck)].kind, pool_kind_deck);
  EXPECT_EQ(card_set_path.text(), path_of(games / "BATTLE").text());
  EXPECT_EQ(loaded_cards(0), 11);
  for (int z = 0; z < 3; ++z) EXPECT_FALSE(card_set_bitmaps[0][static_cast<std::size_t>(z)].empty());

  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select Symbol Set For Deck");
  EXPECT_EQ(seam.file_dialogs()[0].ok_text, "Select");
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"set_num_cards_to_add_form"});
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(CardSetsTest, TheSecondDeckTakesTheNextSlotAndNoOrderOfAnEarlierSet) {
  new_deck(write_set("ARMY", 10));
  // A set of this slot left from before, with an order that would shuffle the new set.
  std::ofstream(games / "BATTLE-C2.SDX") << "1\n2\n5\n4\n3\n2\n1\n";
  const int deck = new_deck(write_set("NAVY", 4, false));
  ASSERT_GE(deck, 0);
  for (const char* file : {"BATTLE-C2.SET", "BATTLE-C21.BMP", "BATTLE-C22.BMP", "BATTLE-C23.BMP"})
    EXPECT_TRUE(fs::exists(games / file)) << file;
  EXPECT_FALSE(fs::exists(games / "BATTLE-C2.SDX"));
  EXPECT_EQ(loaded_cards(1), 5);
  EXPECT_EQ(card_containers(pool_kind_deck).size(), 2u);
  EXPECT_EQ(deck_card_set_slot(deck), 1);
}

// A free slot among the pools (a saved game may hold one) is reused for the new deck, which
// is then a deck in the game holding the cards added to it, not a free slot still.
TEST_F(CardSetsTest, ANewDeckTakesAFreeSlotIntoUseAndHoldsItsCards) {
  const int reserve = add_pool();
  pool_array[static_cast<std::size_t>(reserve)].piece_count = pool_free;
  const int deck = new_deck(write_set("ARMY", 10), 2);
  EXPECT_EQ(deck, reserve);
  EXPECT_TRUE(is_deck(deck));
  EXPECT_EQ(pool_piece_count(deck), 20) << "two of each of the ten cards";
  EXPECT_EQ(pool_records(), reserve + 1) << "no slot added";
}

// A free slot that a recorded placing still names is taken for the new deck only once the
// placing names a deleted pool, so that replay and undo never take the deck for its pool.
TEST_F(CardSetsTest, ANewDeckInAFreeSlotLeavesTheRecordsThatNamedItNamingADeletedPool) {
  start_history();
  const int reserve = add_pool();
  pool_array[static_cast<std::size_t>(reserve)].piece_count = pool_free;
  record_piece_added(0, 0, 1, reserve, 0);
  const int deck = new_deck(write_set("ARMY", 10));
  EXPECT_EQ(deck, reserve);
  const std::vector<record_reading::read_record> records = record_reading::read_history();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].fields.pool(records::piece_added::pool), history_deleted_pool);
}

TEST_F(CardSetsTest, TheTwentyFirstDeckIsRefusedBeforeAnythingIsAsked) {
  for (int d = 0; d < 20; ++d) {
    const int pool = add_pool();
    pool_array[static_cast<std::size_t>(pool)].kind = pool_kind_deck;
  }
  const std::vector<pool_struct> before = pool_array;
  seam.answer(WMessageBox::IdOK, WString("Creation Error"));
  EXPECT_EQ(create_card_deck(), -1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "The maximum number (20) decks have already been created.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  EXPECT_TRUE(seam.file_dialogs().empty());
  EXPECT_EQ(pool_array.size(), before.size());
}

TEST_F(CardSetsTest, CancellingThePickerMakesNoDeck) {
  seam.cancel_file();
  EXPECT_EQ(create_card_deck(), -1);
  EXPECT_EQ(pool_records(), 0);
  EXPECT_TRUE(fs::is_empty(games));
}

TEST_F(CardSetsTest, PickingTheSlotsOwnSetKeepsItAsItIs) {
  new_deck(write_set("ARMY", 10));
  remove_all_cards();
  const std::string kept = read_bytes(games / "BATTLE-C1.SET");
  const int deck = new_deck(games / "BATTLE-C1.SET");
  ASSERT_GE(deck, 0) << "its pictures are in place beside it";
  EXPECT_EQ(read_bytes(games / "BATTLE-C1.SET"), kept);
  EXPECT_TRUE(fs::exists(games / "BATTLE-C1.SDX"));
  EXPECT_EQ(loaded_cards(0), 11);
  EXPECT_EQ(record_text(pool_array[static_cast<std::size_t>(deck)].name), "BATTLE-C1");
}

TEST_F(CardSetsTest, ACopyThatCannotBeWrittenIsReportedAndMakesNoDeck) {
  const fs::path army = write_set("ARMY", 10);
  seam.answer_file(path_of(army).text());
  seam.answer(WMessageBox::IdOK, WString("File Creation Error"));
  {
    ReadOnlyFolder locked(games);
    EXPECT_EQ(create_card_deck(), -1);
  }
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_NE(seam.boxes()[0].text.str().find("BATTLE-C1.SET"), std::string::npos);
  EXPECT_EQ(pool_records(), 0);
  EXPECT_TRUE(card_set_path.empty());
  EXPECT_TRUE(fs::is_empty(games));
}

TEST_F(CardSetsTest, AtOpeningTheSetsAreLoadedFromTheGamesFolderWhateverFolderWasStored) {
  new_deck(write_set("ARMY", 10));
  // Another folder holds a set of the same name with three cards: it is never read.
  const fs::path elsewhere = home / "elsewhere";
  fs::create_directories(elsewhere);
  write_set("SMALL", 2);
  fs::copy_file(sets / "SMALL.SET", elsewhere / "BATTLE-C1.SET");
  const int back = deck_back_class[0];
  release_card_sets();
  card_set_path = path_of(elsewhere / "BATTLE");
  ASSERT_TRUE(wfile::set_current_folder(path_of(elsewhere)));
  link_card_symbol_sets();
  EXPECT_EQ(card_set_path.text(), path_of(games / "BATTLE").text());
  EXPECT_EQ(loaded_cards(0), 11);
  EXPECT_EQ(deck_back_class[0], back);
  EXPECT_TRUE(seam.boxes().empty());
}

// A deck whose cards were never added leaves its slot without a card class; the set of
// the deck made after it is loaded at opening all the same, with its card back.
TEST_F(CardSetsTest, AtOpeningTheSetOfADeckAfterAnEmptyOneIsLoaded) {
  seam.answer_file(path_of(write_set("ARMY", 10)).text());
  seam.on_form("set_num_cards_to_add_form", [](FormDriver& f) { f.close_box(); });
  const int empty = create_card_deck();
  ASSERT_GE(empty, 0);
  ASSERT_TRUE(container_cards(empty).empty());
  const int deck = new_deck(write_set("NAVY", 4, false));
  ASSERT_GE(deck, 0);
  ASSERT_EQ(deck_card_set_slot(deck), 1);
  const int back = deck_back_class[1];
  release_card_sets();
  deck_back_class[1] = -1;
  link_card_symbol_sets();
  EXPECT_EQ(loaded_cards(1), 5);
  EXPECT_EQ(deck_back_class[1], back);
}

TEST_F(CardSetsTest, AMissingSetIsAskedForAndItsBaseTaken) {
  write_set("OTHER-GAME-C3", 3);
  fs::rename(sets / "OTHER-GAME-C3-U1.BMP", sets / "OTHER-GAME-C11.BMP");
  fs::rename(sets / "OTHER-GAME-C3-U2.BMP", sets / "OTHER-GAME-C12.BMP");
  fs::rename(sets / "OTHER-GAME-C3-U3.BMP", sets / "OTHER-GAME-C13.BMP");
  add_card_class(0, 0);
  card_set_path = WFilePath();
  seam.answer(WMessageBox::IdOK, WString("File Not Found!"));
  seam.answer_file(path_of(sets / "OTHER-GAME-C3.SET").text());
  EXPECT_EQ(load_deck_card_symbols(1), 1);
  EXPECT_EQ(card_set_path.text(), path_of(sets / "OTHER-GAME").text());
  EXPECT_EQ(loaded_cards(0), 4);
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Pick Symbol Set For Card Deck: 1");
  EXPECT_EQ(seam.file_dialogs()[0].file_name, "BATTLE-C1.SET");

  // Cancelled, the slot stays without pictures and the links are kept.
  release_card_sets();
  card_set_path = WFilePath();
  seam.answer(WMessageBox::IdOK, WString("File Not Found!"));
  seam.cancel_file();
  EXPECT_EQ(load_deck_card_symbols(1), 0);
  EXPECT_EQ(loaded_cards(0), 0);
}

TEST_F(CardSetsTest, TheReaderWarnsOfAnOrderThatIsNoPermutationAndRefusesDamage) {
  new_deck(write_set("ARMY", 3));
  const std::string set = read_bytes(games / "BATTLE-C1.SET");
  const auto write = [&](const char* name, const std::string& bytes) { std::ofstream(games / name, std::ios::binary) << bytes; };

  fs::remove(games / "BATTLE-C1.SDX");  // without an order, the file's
  ASSERT_EQ(load_card_symbol_set(path_of(games / "BATTLE-C1.SET"), 1), 1);
  const auto names = [] {
    std::vector<std::string> out;
    for (const card_symbol_struct& c : card_set_symbols[0]) out.push_back(c.name);
    return out;
  };
  const std::vector<std::string> in_file_order = names();
  // The order 3, 1, 2, 4 after the two terrain lines: the first card goes third.
  write("BATTLE-C1.SDX", "1\n2\n3\n1\n2\n4\n");
  ASSERT_EQ(load_card_symbol_set(path_of(games / "BATTLE-C1.SET"), 1), 1);
  const std::vector<std::string> ordered = names();
  EXPECT_EQ(ordered[2], in_file_order[0]);
  EXPECT_EQ(ordered[0], in_file_order[1]);
  EXPECT_EQ(ordered[1], in_file_order[2]);
  EXPECT_EQ(ordered[3], in_file_order[3]);
  EXPECT_EQ(ordered[4], "") << "the end record";

  // A place given twice: a warning, the file order.
  write("BATTLE-C1.SDX", "1\n2\n1\n1\n2\n3\n");
  seam.answer(WMessageBox::IdOK);
  ASSERT_EQ(load_card_symbol_set(path_of(games / "BATTLE-C1.SET"), 1), 1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Execution message:");
  EXPECT_NE(seam.boxes()[0].text.str().find("Warning"), std::string::npos);

  // A set cut short is refused as a whole, and said so at the load.
  write("BATTLE-C1.SET", set.substr(0, set.size() / 2));
  const std::vector<card_symbol_struct> before = card_set_symbols[0];
  EXPECT_EQ(load_card_symbol_set(path_of(games / "BATTLE-C1.SET"), 1), 0);
  EXPECT_EQ(card_set_symbols[0].size(), before.size());
  seam.answer(WMessageBox::IdOK);
  EXPECT_EQ(load_deck_card_symbols(1), 0);
  EXPECT_EQ(seam.boxes().back().text, "Card SET file error.");
}

TEST_F(CardSetsTest, ACardOutsideItsPictureRefusesTheSet) {
  new_deck(write_set("ARMY", 3));
  // The smallest picture made smaller than the set's strip: the last cards lie past it.
  WBitmap small;
  ASSERT_TRUE(small.create(8, 8));
  ASSERT_TRUE(small.save(path_of(games / "BATTLE-C11.BMP"), 24));
  seam.answer(WMessageBox::IdOK);
  EXPECT_EQ(load_deck_card_symbols(1), 0);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Card SET file error.");
  EXPECT_EQ(loaded_cards(0), 0);
  EXPECT_TRUE(card_set_bitmaps[0][0].empty());

  // A picture missing: its own box.
  fs::remove(games / "BATTLE-C12.BMP");
  seam.answer(WMessageBox::IdOK, WString("Can Not Open File!"));
  EXPECT_EQ(load_deck_card_symbols(1), 0);
}

// A picture is read no larger than its cards reach: a file of a few dozen bytes declaring
// a picture of hundreds of MB is refused unread, and the game opens without that set.
TEST_F(CardSetsTest, APictureFarLargerThanItsCardsIsRefusedAndTheGameOpensWithoutItsSet) {
  new_deck(write_set("ARMY", 3));
  new_deck(write_set("NAVY", 2, false));
  // 64 bytes that decode to 11,000 by 11,000 pixels, 484 MB.
  ASSERT_TRUE(write_giant_bmp(games / "BATTLE-C22.BMP", 11000, 11000));
  release_card_sets();
  seam.answer(WMessageBox::IdOK);
  link_card_symbol_sets();
  EXPECT_EQ(loaded_cards(0), 4);
  EXPECT_EQ(loaded_cards(1), 0);
  for (int z = 0; z < 3; ++z) {
    EXPECT_FALSE(card_set_bitmaps[0][static_cast<std::size_t>(z)].empty()) << z;
    EXPECT_TRUE(card_set_bitmaps[1][static_cast<std::size_t>(z)].empty()) << z;
  }
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Execution message:");
  EXPECT_EQ(seam.boxes()[0].text, "Can not allocate memory for card symbols.");

  // As large as its cards reach, the picture is read.
  ASSERT_TRUE(write_giant_bmp(games / "BATTLE-C22.BMP", 200, 100));
  EXPECT_EQ(load_deck_card_symbols(2), 1);
  EXPECT_EQ(card_set_bitmaps[1][1].size(), (WSize{200, 100}));
}

// The largest symbol sizes set how far a cell's redraw reaches: a set refused for its cards
// leaves them as they were, whether a card is larger than any picture or lies past its own.
TEST_F(CardSetsTest, ASetRefusedForItsRectanglesLeavesTheLargestSymbolSizesAsTheyWere) {
  new_deck(write_set("ARMY", 3));
  const std::array<std::int32_t, 3> width = max_unit_symbol_width, height = max_unit_symbol_height;
  ASSERT_GT(width[1], 0);
  symbol_set_state set;
  ASSERT_TRUE(read_symbol_set_file(path_of(games / "BATTLE-C1.SET"), set));
  const WSize picture = card_set_bitmaps[0][1].size();
  const struct {
    const char* name;
    std::int32_t right, bottom;
  } cases[] = {
      {"a card of the whole range", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
      {"a card past its picture", picture.width + 100, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    symbol_set_state damaged = set;
    damaged.units[2].left[1] = 0;
    damaged.units[2].top[1] = 0;
    damaged.units[2].right[1] = c.right;
    damaged.units[2].bottom[1] = c.bottom;
    ASSERT_TRUE(write_symbol_set_file(path_of(games / "BATTLE-C1.SET"), damaged, mask_numbers_in_bytes, 1));
    seam.answer(WMessageBox::IdOK);
    EXPECT_EQ(load_deck_card_symbols(1), 0);
    EXPECT_EQ(seam.boxes().back().text, "Card SET file error.");
    EXPECT_EQ(loaded_cards(0), 0);
    EXPECT_EQ(max_unit_symbol_width, width);
    EXPECT_EQ(max_unit_symbol_height, height);
  }
}

TEST_F(CardSetsTest, SaveAsCopiesEverySetToTheNewBaseOnlyWhenAllCopiesAreWritten) {
  new_deck(write_set("ARMY", 3));
  new_deck(write_set("NAVY", 2, false));
  const fs::path other = home / "other";
  fs::create_directories(other);
  {
    copy_batch copies;
    ASSERT_TRUE(copy_card_symbol_files(card_set_path, path_of(other / "CAMPAIGN.OPS"), copies));
    EXPECT_FALSE(fs::exists(other / "CAMPAIGN-C1.SET")) << "the copies land with the game";
    ASSERT_TRUE(copies.commit());
  }
  for (const char* file : {"CAMPAIGN-C1.SET", "CAMPAIGN-C1.SDX", "CAMPAIGN-C11.BMP", "CAMPAIGN-C13.BMP",
                           "CAMPAIGN-C2.SET", "CAMPAIGN-C21.BMP", "CAMPAIGN-C23.BMP"})
    EXPECT_TRUE(fs::exists(other / file)) << file;
  EXPECT_FALSE(fs::exists(other / "CAMPAIGN-C2.SDX"));
  EXPECT_EQ(card_set_path.text(), path_of(other / "CAMPAIGN").text());

  // Into a folder that refuses them: false, the base kept.
  const fs::path locked_folder = home / "locked";
  fs::create_directories(locked_folder);
  ReadOnlyFolder locked(locked_folder);
  copy_batch copies;
  const WFilePath before = card_set_path;
  EXPECT_FALSE(copy_card_symbol_files(card_set_path, path_of(locked_folder / "X.OPS"), copies));
  EXPECT_EQ(card_set_path, before);
  EXPECT_NE(copies.failed_to().text().str().find("X-C1.SET"), std::string::npos);
}
