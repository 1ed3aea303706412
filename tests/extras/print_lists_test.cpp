// Printouts > Classes and Pieces: the lists as text files and as printed pages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_form.h"
#include "board/hex_geometry.h"
#include "data/current_files.h"
#include "data/flips.h"
#include "data/board_data.h"
#include "data/card_faces.h"
#include "data/card_pictures.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/symbol_data.h"
#include "data/turns.h"
#include "extras/print_lists.h"
#include "extras/print_state.h"
#include "players/players_services.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/main_window_test.h"
#include "tests/support/source_tree.h"

namespace {

namespace fs = std::filesystem;
namespace MB = WMessageBox;

// A card class open to all players whose second value kind names its card set's slot.
class_struct card_class_of_set(const char* name, int symbol, int slot) {
  class_struct c{};
  c.symbol = symbol;
  set_record_text(c.name, name);
  c.value_kinds[0] = card_value_kind;
  c.value_kinds[1] = static_cast<std::uint8_t>(slot);
  c.owner = 200;
  return c;
}

constexpr int pieces_item = 1110, classes_item = 1111;

// Compares a written list with its golden file in tests/extras/golden; with
// VEXILLO_UPDATE_GOLDEN=1 the golden file is written instead.
void expect_golden(const std::string& written, const char* name) {
  const fs::path golden = source_tree() / "tests" / "extras" / "golden" / name;
  if (const char* update = std::getenv("VEXILLO_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << written;
    return;
  }
  EXPECT_EQ(written, read_bytes(golden)) << "golden file " << golden;
}

class PrintLists : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    reset_print_state();
  }
  void TearDown() override {
    reset_print_state();
    MainWindowTest::TearDown();
  }
  main_form& open_game() {
    main_form& form = open_with_game();
    game_file_path = path_of(home / "Caston Crossing.OPS");
    return form;
  }
  // The piece filter confirmed as it opens, or with its player list at a row.
  void filter(int player_row = 0) {
    seam.on_form("print_pieces_options_form", [player_row](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Options for Printing the Piece List ");
      EXPECT_TRUE(f["all_locs"].checked());
      EXPECT_TRUE(f["all_move"].checked());
      EXPECT_TRUE(f["all_combat"].checked());
      if (player_row) f["player"].pick_item(player_row);
      f["ok"].click();
    });
  }
  std::string list_to_file(main_form& form, int item, const char* file_name) {
    seam.answer_print({1, 1, 1, true});
    seam.answer_file(path_of(home / file_name).text());
    FormDriver(form).menu_item(item).click();
    return read_bytes(home / file_name);
  }
};

TEST_F(PrintLists, ClassListFileWithFreeSlotsAndANamedTurn) {
  main_form& form = open_game();
  game_turn = 1;  // "Morning"
  const std::string written = list_to_file(form, classes_item, "classes.txt");
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Save File As:");
  EXPECT_EQ(seam.file_dialogs()[0].file_name, "Class List.TXT");
  EXPECT_EQ(seam.file_dialogs()[0].filters.at(0).first, "Text Files (*.TXT)");
  EXPECT_TRUE(written.starts_with("Game: Caston Crossing\r\nCurrently Defined Piece Classes\r\nAs Of Turn:  1  (Morning)\r\n\r\n\r\n"));
  const std::size_t heading = written.find("\r\n\r\n\r\n") + 6;
  EXPECT_EQ(written.find("\r\n\r\n", heading), std::string::npos);  // no running headers, no page breaks
  expect_golden(written, "class_list.txt");
}

TEST_F(PrintLists, PieceListFileAtEveryVisibility) {
  main_form& form = open_game();
  current_player = 0;  // Blue, who sees Red's hidden pieces only as they allow
  player_array[1].flags |= player_uses_hidden;
  alloc_alliance_matrix(static_cast<int>(player_array.size()));  // no allies
  const auto piece = [](const char* name) -> piece_struct& {
    for (piece_struct& p : piece_array)
      if (record_text(p.name) == name) return p;
    ADD_FAILURE() << "no piece " << name;
    return piece_array.front();
  };
  piece("A Cavalry").hidden = information_hidden;  // its class only
  piece("B Cavalry").hidden = fully_hidden;  // a symbol only
  class_array[static_cast<std::size_t>(piece("B Cavalry").class_index)].hidden_symbol = 3;
  // One piece on a named place.
  ASSERT_NE(placename_array.front().cell, 63000);
  piece("1st Infantry").location = placename_array.front().cell;
  rebuild_hex_piece_counts();
  filter();
  const std::string written = list_to_file(form, pieces_item, "pieces.txt");
  EXPECT_TRUE(written.starts_with("Caston Crossing\r\nCurrent Piece Positions and Information\r\nKnown to Blue\r\n"
                                  "As Of Turn:  2\r\n\r\n\r\n"));
  EXPECT_EQ(written.find("Generic "), written.rfind("Generic "));  // the pooled one is left out
  EXPECT_NE(written.find("Unknown Piece  "), std::string::npos);
  EXPECT_NE(written.find("Piece Values Unknown"), std::string::npos);
  EXPECT_NE(written.find("Location: Pool (Blue Reserve)"), std::string::npos);
  expect_golden(written, "piece_list.txt");
}

TEST_F(PrintLists, NoPieceMeetsTheCriteria) {
  main_form& form = open_game();
  current_player = visitor_logged_on;
  seam.on_form("print_pieces_options_form", [](FormDriver& f) {
    f["moved"].pick();
    f["combat"].pick();
    f["in_pool"].pick();  // no pooled piece has moved or fought
    f["ok"].click();
  });
  seam.answer(MB::IdYes, WString("No Pieces Meet Criteria"));
  // Yes: the filter again, as it opens; Cancel ends.
  seam.on_form("print_pieces_options_form", [](FormDriver& f) {
    EXPECT_TRUE(f["all_locs"].checked());
    f["cancel"].click();
  });
  FormDriver(form).menu_item(pieces_item).click();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "No pieces meet the print selection options.  Would \n\ryou like to adjust the criteria?");
  EXPECT_TRUE(seam.print_dialogs().empty());
}

TEST_F(PrintLists, SixtyClassesOnFortyFourLinesOfferFourPagesAndPrintThreeToFour) {
  main_form& form = open_game();
  // 60 classes in use, behind the fixture's own.
  std::size_t used = 0;
  for (const class_struct& c : class_array) used += c.symbol < 30000;
  class_struct copy = class_array.front();
  class_array.insert(class_array.end() - 1, 60 - used, copy);
  seam.set_page_geometry(WPageGeometry{8500, 9500, 250, 250, 250, 250});  // 9 printable inches: 44 lines

  seam.answer_print({1, 4, 1, false});
  FormDriver(form).menu_item(classes_item).click();
  ASSERT_EQ(seam.print_dialogs().size(), 1u);
  EXPECT_EQ(seam.print_dialogs()[0].max_page, 4);
  ASSERT_EQ(seam.printed().size(), 1u);
  const PrintedDocument whole = seam.printed()[0];
  EXPECT_EQ(whole.name, "Defined Class List");
  ASSERT_EQ(whole.pages.size(), 4u);
  // Page 1: the heading (three centred lines and a rule), then 19 entries of three texts.
  EXPECT_EQ(whole.pages[0].size(), 4u + 19u * 3u);
  EXPECT_EQ(whole.pages[0][0].text, "Game: Caston Crossing");
  EXPECT_EQ(whole.pages[0][0].font, "36.Courier New.Bold");
  EXPECT_EQ(whole.pages[0][0].at, (WPoint{1200 - 10 * 30, 25}));
  EXPECT_EQ(whole.pages[0][3].kind, WPrintOp::Line);
  EXPECT_EQ(whole.pages[0][3].at, (WPoint{25, 25 + 120 + 90}));
  EXPECT_EQ(whole.pages[0][3].width, 3);
  EXPECT_EQ(whole.pages[0][4].at, (WPoint{25, 5 * 60}));
  EXPECT_EQ(whole.pages[0][4].font, "36.Courier New");
  EXPECT_EQ(whole.pages[0][5].font, "36.Courier New.Bold");
  EXPECT_EQ(whole.pages[0][6].at, (WPoint{85, 6 * 60 - 10}));
  // Page 4: the running header, then the last entry.
  EXPECT_EQ(whole.pages[3][0].text, "Caston Crossing");
  EXPECT_EQ(whole.pages[3][1].text, "Page 4");
  EXPECT_EQ(whole.pages[3][1].at, (WPoint{2400 - 6 * 30, 25}));
  EXPECT_EQ(whole.pages[3].size(), 3u + 3u);

  // Pages 3 to 4 alone print what the whole printout put there.
  seam.answer_print({3, 4, 1, false});
  FormDriver(form).menu_item(classes_item).click();
  ASSERT_EQ(seam.printed().size(), 2u);
  const PrintedDocument& part = seam.printed()[1];
  ASSERT_EQ(part.pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    const auto& expected = whole.pages[static_cast<std::size_t>(page + 2)];
    const auto& got = part.pages[static_cast<std::size_t>(page)];
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, expected[i].text);
      EXPECT_EQ(got[i].at, expected[i].at);
      EXPECT_EQ(got[i].font, expected[i].font);
    }
  }
}

TEST_F(PrintLists, AListFromAPageAboveOneWritesNoFileAndAFailedWriteIsReported) {
  main_form& form = open_game();
  seam.answer_print({2, 2, 1, true});
  seam.answer_file(path_of(home / "late.txt").text());
  FormDriver(form).menu_item(classes_item).click();
  EXPECT_FALSE(fs::exists(home / "late.txt"));
  EXPECT_TRUE(seam.boxes().empty());

  seam.answer_print({1, 1, 1, true});
  seam.answer_file(path_of(home / "no folder" / "classes.txt").text());
  seam.answer(MB::IdOK, WString("Execution message:"));
  FormDriver(form).menu_item(classes_item).click();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Could not open selected file!");
}

TEST(PieceEntries, ANamelessClassAndOwnerReadAsTheyShould) {
  // Built without the main window: the texts alone.
  reset_game_data();
  class_array.assign(2, class_struct{});
  class_array[0].symbol = 0;
  set_record_text(class_array[0].name, "Scouts");
  class_array[0].owner = 7;  // no such player
  class_array[1].symbol = 30000;
  piece_array.assign(2, piece_struct{});
  set_record_text(piece_array[0].name, "1st");
  piece_array[0].location = 5;
  piece_array[1].location = 63000;
  const std::optional<list_entry> known = piece_list_entry(0, 3), class_only = piece_list_entry(0, 2);
  ASSERT_TRUE(known && class_only);
  EXPECT_EQ(known->part_a, "1st  Scouts");
  EXPECT_EQ(known->line1, "1st  Scouts  Un-named Player");
  EXPECT_EQ(class_only->part_a, "Unknown Piece  Scouts");
  EXPECT_TRUE(class_only->line2.ends_with("   Piece Values Unknown"));
  EXPECT_FALSE(piece_list_entry(0, 0));
  reset_game_data();
}

// A card lying face down shows its back on the board to every viewer, the GAMEMASTER and
// the player who played it included: the list names that back and nothing of the face.
TEST(PieceEntries, AFaceDownCardIsListedByItsBackForEveryViewer) {
  reset_game_data();
  const auto card_class = [](const char* name, int symbol) { return card_class_of_set(name, symbol, 3); };
  class_array = {card_class("Card Back", 0), card_class("Ace of Swords", 4), class_struct{}};
  class_array[2].symbol = 30000;
  deck_back_class[3] = 0;
  // The board's own piece symbols, numbered as the card set's pictures are not.
  unit_symbol_array.assign(5, symbol_struct{});
  std::strcpy(unit_symbol_array[4].name, "Blue HQ");
  piece_array.assign(2, piece_struct{});
  set_record_text(piece_array[0].name, "Ace of Swords");
  piece_array[0].class_index = 1;
  piece_array[0].value_kinds[0] = card_value_kind;
  piece_array[0].location = 5;
  piece_array[1].location = 63000;
  hex_count = 100;
  player_array.assign(4, player_struct{});
  set_record_text(player_array[0].name, "Blue");
  set_record_text(player_array[1].name, "Judge");
  player_array[1].flags = player_gamemaster;
  set_record_text(player_array[2].name, "Red");
  alloc_alliance_matrix(static_cast<int>(player_array.size()));

  for (const int viewer : {-1, 0, 1, 2}) {
    SCOPED_TRACE(viewer);
    current_player = viewer;
    piece_array[0].hidden = fully_hidden;
    const int v = piece_visibility(0);
    ASSERT_EQ(v, 1);
    const std::optional<list_entry> down = piece_list_entry(0, v);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->part_a, "Generic Card Back");
    EXPECT_EQ(down->line1, "Generic Card Back  (All Players)");
    EXPECT_EQ(down->line2, "Location: " + location_label(5) + "   Piece Values Unknown");

    piece_array[0].hidden = not_hidden;
    const std::optional<list_entry> up = piece_list_entry(0, piece_visibility(0));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->line1, "Ace of Swords  Ace of Swords  (All Players)");
  }
  // In a deck or hand a card known by its back is left out, as the other pooled pieces.
  piece_array[0].hidden = fully_hidden;
  piece_array[0].flags = flag_in_pool;
  EXPECT_FALSE(piece_list_entry(0, 1));
  current_player = nobody_logged_on;
  hex_count = 0;
  unit_symbol_array.clear();
  reset_game_data();
}

// A card flipped to a class of Blue's and lying face down is listed as the board shows it:
// by the back of the card class it unflips to, or as a face-down card when there is no
// back to show; anybody's either way, as every card is, never Blue's, to any viewer.
TEST(PieceEntries, AFaceDownCardFlippedToAClassOfPiecesIsListedByTheBackItShowsAsNobodysOwn) {
  reset_game_data();
  const auto card_class = [](const char* name, int symbol) { return card_class_of_set(name, symbol, 2); };
  class_struct blue_hq{};
  set_record_text(blue_hq.name, "Blue Headquarters");
  blue_hq.owner = 0;
  blue_hq.hidden_symbol = 1;
  class_array = {card_class("Card Back", 0), card_class("Blue Armour", 1), blue_hq, class_struct{}};
  class_array[3].symbol = 30000;
  deck_back_class[2] = 0;
  flip_def_array = {{1, 2}, {flip_def_end, 0}};
  unit_symbol_array.assign(2, symbol_struct{});
  piece_array.assign(2, piece_struct{});
  set_record_text(piece_array[0].name, "Blue Armour");
  piece_array[0].class_index = 2;  // flipped
  piece_array[0].value_kinds[0] = card_value_kind;
  piece_array[0].hidden = card_face_down;
  piece_array[0].location = 5;
  piece_array[1].location = 63000;
  hex_count = 100;
  player_array.assign(3, player_struct{});
  set_record_text(player_array[0].name, "Blue");
  player_array[0].flags = player_uses_hidden;
  set_record_text(player_array[1].name, "Red");
  alloc_alliance_matrix(static_cast<int>(player_array.size()));

  const struct {
    bool set_loaded;
    const char* line1;
  } cases[] = {{true, "Generic Card Back  (All Players)"}, {false, "Generic Card (Face Down)  (All Players)"}};
  for (const auto& c : cases) {
    card_set_symbols[2].assign(c.set_loaded ? 2 : 0, card_symbol_struct{});
    for (const int viewer : {-1, 0, 1}) {
      SCOPED_TRACE(std::string(c.line1) + ", viewer " + std::to_string(viewer));
      current_player = viewer;
      const std::optional<list_entry> entry = piece_list_entry(0, piece_visibility(0));
      ASSERT_TRUE(entry);
      EXPECT_EQ(entry->line1, c.line1);
      EXPECT_EQ(entry->line2, "Location: " + location_label(5) + "   Piece Values Unknown");
    }
  }
  current_player = nobody_logged_on;
  hex_count = 0;
  unit_symbol_array.clear();
  flip_def_array.clear();
  reset_card_pictures();
  reset_game_data();
}

}  // namespace
