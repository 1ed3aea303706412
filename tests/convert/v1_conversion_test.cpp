// The version-1 conversions as the program runs them: a game opened from File > Open on
// its board, boards and symbol sets converted on the way, the "(Conv)" originals, the
// relinking of the files beside them, and the roads that end in no saved file.
#include "convert/v1_conversion.h"

#include "data/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "convert/convert_services.h"
#include "convert/rename_version1_file_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/facing_sets.h"
#include "data/game_data.h"
#include "data/history_walk.h"
#include "data/symbol_data.h"
#include "files/file_pickers.h"
#include "files/open_game.h"
#include "history/history_services.h"
#include "history/replay.h"
#include "platform/wmessagebox.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/ui_test.h"
#include "tests/support/v1_fixture.h"

namespace {

namespace fs = std::filesystem;

// The version-1 game of the tests: two classes, three pieces (one of them removed), two
// players, a pool with pieces of both classes, two stacks, a history of a move, a class
// change, three combats and a comment, and facing values.
v1_game_fixture old_game(const std::string& board) {
  v1_game_fixture f;
  f.board = board;
  f.classes = {{1, "Infantry", {4, 3, 2, 0, 0, 0}, 0}, {2, "Armour", {6, 5, 4, 0, 0, 0}, 1}};
  f.piece_value_names[0] = "FACING";
  f.pieces = {{1, 0, {1, 5, 0, 0, 0, 0}, 0, 0, 13, 0}, {2, 1, {7, 9, 0, 0, 0, 0}, 0, 0, 14, 0},
              {10000, 0, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0}};
  f.players = {"Blue", "Red"};
  f.history = v1_hnum(13) + v1_hnum(0) + v1_hnum(14) + v1_hnum(1) +                          // header
              std::string(1, '\x00') + v1_hnum(0) + '\x10' + v1_hnum(13) + '\x14' + "\x0d" + '\x10' + v1_hnum(25) +  // a move
              std::string(1, '\x04') + v1_hnum(1) + v1_hnum(0) +                             // a class change
              std::string(1, '\x01') + v1_hnum(0) + '\x08' + v1_hnum(1) + '\x01' + v1_hnum(1) + '\x08' + v1_hnum(0) + '\x01' +
              v1_hnum(0) + '\x08' + v1_hnum(1) + '\x12' +                                    // three combats
              std::string(1, '\x07') + "Dawn attack" + '\x06' + "\x17" +                     // a comment, a die roll
              std::string(1, '\x02') + v1_hnum(0);                                          // a piece removed
  f.pools = {"Reserve"};
  f.pool_pieces = {2, 1};
  f.stacks = {{3, 200, 200}};
  return f;
}

class V1ConversionTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    folder = home / "games";
    write_game_set({home, folder, {}, {}, {}});
  }

  // The name form answered with `name` (after checking its caption and proposed text).
  void name_it(const std::string& name, const char* caption = nullptr, const char* proposed = nullptr) {
    seam.on_form("RenameVersion1FileForm", [=](FormDriver& f) {
      if (caption) {
        EXPECT_EQ(f.caption(), caption);
      }
      if (proposed) {
        EXPECT_EQ(f["name_to_edit"].text(), proposed);
      }
      static_cast<WTextBox*>(f["name_to_edit"].control())->set_text(WString(name));
      f["ok_button"].click();
    });
  }
  // A version-1 set of three unit symbols (the classes' symbols 1 and 2 among them) and a
  // board on it, written in `where`; the board's bytes.
  std::string write_old_set_and_board(const fs::path& where) {
    v1_set_fixture set;
    set.units.push_back(set.units[0]);
    set.units.push_back(set.units[0]);
    write_creating_folders(where / "OLDSET.SET", set.set_bytes());
    write_creating_folders(where / "OLDSET.TER", set.terrain_bytes());
    write_creating_folders(where / "OLDSET.SYM", set.unit_bytes());
    v1_board_fixture board;
    board.set = "OLDSET.SYM";
    write_creating_folders(where / "OLDMAP.MAP", board.bytes());
    return board.bytes();
  }
  // The answers of converting that set, that board and a game on it in turn, each saved in
  // `where` under a NEW name; the board and the game named beside them are relinked.
  void answer_three_conversions(const fs::path& where) {
    name_it("NEWSET", "Version 1 Symbol Conversion", "OLDSET");
    seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
    seam.answer(WMessageBox::IdOK, "Additional File Modification");  // OLDMAP.MAP names NEWSET
    name_it("NEWMAP", "Version 1 Map/Board Conversion", "OldMap");
    seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
    seam.answer_file(path_of(where / "NEWMAP.MAP").text());
    seam.answer(WMessageBox::IdOK, "Additional File Modification");  // OLDWAR.OPS names NEWMAP
    name_it("NEWWAR", "Version 1 Game Conversion");
    seam.answer(WMessageBox::IdNo, "Clear the VXO-1 Replay");
    seam.answer_file(path_of(where / "NEWWAR.OPS").text());
    seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
  }
  bool open(const fs::path& game) {
    game_file_path = path_of(game);
    game_to_open = open_game_file_path;
    return open_game();
  }

  fs::path folder;
};

}  // namespace

TEST_F(V1ConversionTest, AGameConvertsSavesUnderItsNewNameKeepsTheOriginalAndReopens) {
  const fs::path old_file = folder / "OLDWAR.OPS";
  write_creating_folders(old_file, old_game("TESTMAP.MAP").bytes());
  const fs::path new_file = folder / "Converted War.OPS";
  name_it("Converted War", "Version 1 Game Conversion", "Old War Game");
  seam.answer(WMessageBox::IdNo, "Clear the VXO-1 Replay");
  seam.answer_file(path_of(new_file).text());
  seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
  roll_dice_automatically = 1;
  ASSERT_TRUE(open(old_file));
  EXPECT_EQ(seam.boxes().back().text, "VXO version 1 Game File successfully converted!");
  EXPECT_EQ(roll_dice_automatically, 3) << "the dice roll automatically after a combat, the other bit kept";
  EXPECT_TRUE(fs::exists(folder / "OLDWAR(Conv).OPS"));
  EXPECT_FALSE(fs::exists(old_file));
  ASSERT_TRUE(fs::exists(new_file));
  EXPECT_EQ(static_cast<unsigned char>(read_bytes(new_file)[0]), 253);
  EXPECT_EQ(game_version, 1);

  // Opened again as a current game: what the conversion made.
  ASSERT_TRUE(open(new_file));
  EXPECT_EQ(game_turn, 3);
  // The removed piece's slot went to the first pool piece; the pool pieces are named by
  // their index. Free slots are left out on saving.
  ASSERT_EQ(piece_count, 5);
  EXPECT_STREQ(piece_array[0].name, "1 st");
  EXPECT_EQ(piece_array[0].facing, 14) << "facing value 1";
  EXPECT_EQ(piece_array[1].facing, 15) << "facing value 7";
  EXPECT_EQ(piece_array[0].values[0][3], 5) << "the values moved down a slot";
  EXPECT_STREQ(piece_array[2].name, "2 nd");
  EXPECT_EQ(piece_array[2].flags & flag_in_pool, flag_in_pool);
  EXPECT_EQ(piece_array[4].class_index, 1);
  EXPECT_STREQ(piece_value_names[0], "STEPS");
  ASSERT_GE(pool_array.size(), 2u);
  EXPECT_STREQ(pool_array[0].name, "Reserve");
  EXPECT_EQ(pool_array[0].piece_count, 3);
  EXPECT_EQ(pool_array[0].owner, 200);
  EXPECT_EQ(stack_def_array[0].stack_symbol, 3);
  EXPECT_EQ(stack_def_array[0].required_class, 30000);
  EXPECT_STREQ(player_array[1].name, "Red");
  EXPECT_EQ(player_array[1].password[0], 0) << "no password";
  EXPECT_STREQ(facing_set_array[0].name, "Main: Yellow w/Red Edge");
  EXPECT_EQ(symbols_per_hex[0], 4);

  // The history: the move, the class change, one code-8 record, the comment, the die
  // roll and the removal; it replays.
  const history_check check = check_history(history_buffer);
  EXPECT_EQ(check.fault, history_fault::none);
  EXPECT_EQ(check.records, 6u);
  std::vector<int> codes;
  history_walker walk(history_stream());
  history_record r;
  while (walk.next(r)) codes.push_back(r.code);
  EXPECT_EQ(codes, (std::vector<int>{0, 4, 8, 7, 6, 2}));
  ASSERT_TRUE(replay_begin());
  replay_start_mark = static_cast<std::int32_t>(history_buffer.size() - 1);
  EXPECT_TRUE(replay_fast_forward());
  replay_end();
}

TEST_F(V1ConversionTest, YesToClearingTheReplayKeepsTheHeaderAlone) {
  const fs::path old_file = folder / "OLDWAR.OPS";
  write_creating_folders(old_file, old_game("TESTMAP.MAP").bytes());
  name_it("Cleared");
  seam.answer(WMessageBox::IdYes, "Clear the VXO-1 Replay");
  seam.answer_file(path_of(folder / "Cleared.OPS").text());
  seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
  ASSERT_TRUE(open(old_file));
  history_walker walk(history_stream());
  EXPECT_EQ(walk.slot_count(), 3);
  history_record r;
  EXPECT_FALSE(walk.next(r));
  EXPECT_TRUE(walk.at_end());
}

TEST_F(V1ConversionTest, ClosingTheNameFormOrCancellingTheSaveConvertsNothing) {
  const fs::path old_file = folder / "OLDWAR.OPS";
  const std::string bytes = old_game("TESTMAP.MAP").bytes();
  write_creating_folders(old_file, bytes);
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) { f.close_box(); });
  EXPECT_FALSE(open(old_file));
  EXPECT_EQ(read_bytes(old_file), bytes);

  roll_dice_automatically = 0;
  name_it("Converted");
  seam.answer(WMessageBox::IdNo, "Clear the VXO-1 Replay");
  seam.cancel_file();
  EXPECT_FALSE(open(old_file));
  EXPECT_EQ(read_bytes(old_file), bytes) << "the old file has its own name back";
  EXPECT_FALSE(fs::exists(folder / "OLDWAR(Conv).OPS"));
  EXPECT_FALSE(fs::exists(folder / "Converted.OPS"));
  EXPECT_EQ(roll_dice_automatically, 0) << "a conversion given up changes no preference";
}

TEST_F(V1ConversionTest, ANameWithForbiddenCharactersOrOfAFileKeptIsAskedAgain) {
  const fs::path old_file = folder / "OLDWAR.OPS";
  write_creating_folders(old_file, old_game("TESTMAP.MAP").bytes());
  write_creating_folders(folder / "Taken.OPS", "keep me");
  name_it("Bad.Name");
  seam.answer(WMessageBox::IdOK, "File Name Error");
  name_it("Taken");
  seam.answer(WMessageBox::IdYes, "File Name Warning");
  seam.on_form("RenameVersion1FileForm", [](FormDriver& f) { f.close_box(); });
  EXPECT_FALSE(open(old_file));
  EXPECT_EQ(read_bytes(folder / "Taken.OPS"), "keep me");
}

TEST_F(V1ConversionTest, AFileThatIsNoGameIsRefusedBeforeAnyQuestion) {
  const fs::path text = folder / "NOTES.OPS";
  write_creating_folders(text, "These are my notes, not a game.\n");
  seam.answer(WMessageBox::IdOK, "Game File Error");
  EXPECT_FALSE(open(text));
  EXPECT_TRUE(std::none_of(seam.forms_run().begin(), seam.forms_run().end(),
                           [](const std::string& form) { return form == "RenameVersion1FileForm"; }));
}

// A version-1 game on a version-1 board on a version-1 symbol set, all in the program's
// folder: the set converts first and relinks the board, the board converts and relinks
// the game, then the game converts; "(Conv)" originals are never relinked.
TEST_F(V1ConversionTest, ASetABoardAndAGameConvertInTurnAndRelinkTheFilesBesideThem) {
  const std::string board = write_old_set_and_board(home);
  write_creating_folders(home / "KEPT(Conv).MAP", board);
  const std::string game = old_game("OLDMAP.MAP").bytes();
  write_creating_folders(home / "OLDWAR.OPS", game);
  write_creating_folders(home / "OTHER(Conv).OPS", game);

  answer_three_conversions(home);
  ASSERT_TRUE(open(home / "OLDWAR.OPS"));

  for (const char* kept : {"OLDSET(Conv).SET", "OLDSET(Conv).TER", "OLDSET(Conv).SYM", "OLDMAP(Conv).MAP", "OLDWAR(Conv).OPS",
                           "NEWSET.SET", "NEWSET-T1.BMP", "NEWSET-M3.BMP", "NEWSET-U2.BMP", "NEWMAP.MAP", "NEWWAR.OPS"})
    EXPECT_TRUE(fs::exists(home / kept)) << kept;
  const std::string relinked_board = read_bytes(home / "OLDMAP(Conv).MAP");
  EXPECT_NE(relinked_board.find("NEWSET.SYM:"), std::string::npos) << "the board was relinked before it converted";
  EXPECT_EQ(read_bytes(home / "KEPT(Conv).MAP"), board);
  EXPECT_EQ(read_bytes(home / "OTHER(Conv).OPS"), game);
  EXPECT_NE(read_bytes(home / "OLDWAR(Conv).OPS").find("NEWMAP.MAP\xFE"), std::string::npos);
  EXPECT_EQ(map_columns, 4);
  EXPECT_EQ(terrain_symbol_count, 2);

  // The converted game opens on the converted board and set.
  ASSERT_TRUE(open(home / "NEWWAR.OPS"));
  EXPECT_EQ(map_file_path, path_of(home / "NEWMAP.MAP"));
  EXPECT_EQ(piece_count, 5);
}

TEST_F(V1ConversionTest, ABoardWhoseSaveIsCancelledRelinksNothingAndKeepsItsName) {
  v1_board_fixture board;
  board.set = "TESTSYM.SYM";
  const fs::path old_board = folder / "OLDMAP.MAP";
  write_creating_folders(old_board, board.bytes());
  const std::string game = old_game("OLDMAP.MAP").bytes();
  write_creating_folders(folder / "OLDWAR.OPS", game);
  name_it("NEWMAP");
  seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
  seam.cancel_file();
  EXPECT_FALSE(open(folder / "OLDWAR.OPS"));
  EXPECT_EQ(read_bytes(old_board), board.bytes());
  EXPECT_FALSE(fs::exists(folder / "OLDMAP(Conv).MAP"));
  EXPECT_EQ(read_bytes(folder / "OLDWAR.OPS"), game) << "no game relinked to a board never saved";
}

// A board that stops where its place names should begin: the "Will try to correct" box
// cannot keep its promise, so the conversion ends with a refusal naming what was not
// converted, and no file is renamed, saved or relinked.
TEST_F(V1ConversionTest, ABoardCutAfterItsCellsIsRefusedWithANoticeAndTouchesNoFile) {
  v1_board_fixture board;
  board.set = "TESTSYM.SYM";
  const std::string whole = board.bytes();
  const std::size_t cells_at = whole.find(':') + 1;
  const std::string cut = whole.substr(0, cells_at + 3 * static_cast<std::size_t>(board.columns * board.rows));
  const fs::path old_board = folder / "OLDMAP.MAP";
  write_creating_folders(old_board, cut);
  const std::string game = old_game("OLDMAP.MAP").bytes();
  write_creating_folders(folder / "OLDWAR.OPS", game);

  name_it("NEWMAP", "Version 1 Map/Board Conversion");
  seam.answer(WMessageBox::IdOK, "Map File Error");
  seam.answer(WMessageBox::IdOK, "Execution message:");
  const std::size_t before = seam.boxes().size();
  EXPECT_FALSE(open(folder / "OLDWAR.OPS"));
  ASSERT_EQ(seam.boxes().size(), before + 2);
  EXPECT_EQ(seam.boxes()[before].caption, "Map File Error");
  EXPECT_EQ(seam.boxes()[before].text, "Error Code: HEXES (Convert): Will try to correct the error...");
  EXPECT_EQ(seam.boxes()[before + 1].caption, "Execution message:");
  EXPECT_EQ(seam.boxes()[before + 1].text,
            "Ver 1 Map/Board Conversion FAILED.\n\rThe board, and any game that uses it, was not converted.");
  const std::vector<std::string>& forms = seam.forms_run();
  EXPECT_NE(std::find(forms.begin(), forms.end(), "RenameVersion1FileForm"), forms.end()) << "the board's name was asked";
  EXPECT_EQ(read_bytes(old_board), cut);
  EXPECT_FALSE(fs::exists(folder / "OLDMAP(Conv).MAP"));
  EXPECT_FALSE(fs::exists(folder / "NEWMAP.MAP"));
  EXPECT_EQ(read_bytes(folder / "OLDWAR.OPS"), game);
  EXPECT_FALSE(fs::exists(folder / "OLDWAR(Conv).OPS"));
}

// The version-1 set, board and game in a folder of their own: the set is found beside its
// board, converted there, and the converted game opens again on it without asking for it.
TEST_F(V1ConversionTest, ASetConvertedBesideItsGameIsFoundThereWhenTheGameOpensAgain) {
  const fs::path games = home / "old games";
  write_old_set_and_board(games);
  write_creating_folders(games / "OLDWAR.OPS", old_game("OLDMAP.MAP").bytes());

  answer_three_conversions(games);
  ASSERT_TRUE(open(games / "OLDWAR.OPS"));
  EXPECT_EQ(seam.file_dialogs().size(), 2u) << "the board's and the game's names asked, and no set";
  ASSERT_TRUE(fs::exists(games / "NEWSET.SET"));
  EXPECT_FALSE(fs::exists(home / "NEWSET.SET"));
  const std::size_t pickers = seam.file_dialogs().size();

  for (int again = 0; again < 2; ++again) {
    ASSERT_TRUE(open(games / "NEWWAR.OPS"));
    EXPECT_EQ(seam.file_dialogs().size(), pickers) << "nothing was asked for";
    EXPECT_EQ(symbol_set_path, path_of(games / "NEWSET.SET"));
    EXPECT_EQ(terrain_symbol_count, 2);
    EXPECT_EQ(piece_count, 5);
  }
}
