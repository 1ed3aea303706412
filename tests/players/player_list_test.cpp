// The player list (Edit > Players) as a user meets it: each player with his picture, the
// player editor for the selected player or a new one, and deleting a player with every
// refusal the game can give.
#include "players/select_player_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/stack_defs.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "tests/support/game_fixture.h"
#include "tests/players/player_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace fs = std::filesystem;

namespace {

// A darker blue than blue_picture, so the centre colour tells which of two BLUE.BMP files was
// loaded.
constexpr WColor other_blue_picture(0, 0, 128);
// Written where Gold's picture name points through its folders; the list test expects
// gold_picture, so seeing this colour would mean those folders were used.
constexpr WColor stray_picture(255, 0, 0);

// Expected box texts are compared whole, with their \n\r breaks and doubled spaces, so any change
// in the game's wording fails the Delete refusal cases.
const char* const logged_in_text =
    "Operation Cancelled.  You are logged-in as the player to be deleted.  \n\rPlease log-in as another player.";
// Ends with the name of the class found: Red's Infantry in class slot 0.
const char* const class_text =
    "This operation is being cancelled because one or  \n\rmore piece classes were found assigned to this player.   "
    "\n\rPlease edit the class defintions and try again.  \n\r( Infantry )";
const char* const stack_text =
    "This operation is being cancelled because one or  \n\rmore stack symbols were found assigned to this player.   "
    "\n\rPlease edit the stack defintions and try again.  \n\r( Unit 2 )";
// Shown once the ownership checks pass and before any password is asked; Cancel here ends the
// delete.
const char* const confirm_text =
    "Are you sure you want to remove this player?  \n\r(Note: Removing a player will automatically clear \n\r the "
    "turn replay.  Additionally, removing a player \n\rin a game with playing cards will likely \n\rcause the game to "
    "become unstable.)  \n\rThis Delete Action can not be UNDONE.";

// Five players in the game "KURSK": 0 Blue (password ALPHA), 1 Red, who owns the class
// "Infantry", 2 Gold, who owns only a free class slot, 3 Grey, who owns a stack
// definition of the symbol "Unit 2", 4 White. White is logged on.
class PlayerListTest : public UiTest {
 protected:
  // Every global the list reads is reset and rebuilt, so no earlier test's players, classes or
  // stack definitions reach this one.
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_player_data();
    loaded_symbol_set = make_fixture_symbol_set();
    game_file_path = path_of(home / "games" / "KURSK.OPS");
    // With no default pictures folder the lookup falls to the game file's folder, home/games,
    // where BLUE.BMP and GOLD.BMP are written below.
    default_paths.player_pictures_folder = WFilePath();
    // Picture names are lower case and have no extension, yet the list test expects BLUE.BMP for
    // "blue". The empty record after White ends the array, and the alliance matrix is sized for
    // all six records.
    player_array = {test_player("Blue", "ALPHA", "blue"), test_player("Red", ""),
                    test_player("Gold", "", "..\\..\\elsewhere\\gold"), test_player("Grey", "", "grey"), test_player("White", ""),
                    player_struct{}};
    alloc_alliance_matrix(6);
    // Owners by index: Infantry 1 (Red), the free slot 2 (Gold), Supply all players, Tanks 4
    // (White). class_array.back() is read before the assignment, so the reset array's last record
    // stays last here.
    class_array = {test_class("Infantry", 0, 1), test_class("", 30001, 2), test_class("Supply", 2, owner_all_players),
                   test_class("Tanks", 3, 4), class_array.back()};
    // The owner is each definition's last field: the first is Grey's (3), the second White's (4).
    stack_def_array = {stack_def_struct{1, 30000, {2, 2, 2}, 3}, stack_def_struct{2, 30000, {2, 2, 2}, 4},
                       stack_def_array.back()};
    write_picture(home / "games" / "BLUE.BMP", blue_picture, 30, 30);
    write_picture(home / "games" / "GOLD.BMP", gold_picture, 30, 30);
    write_picture(home / "elsewhere" / "GOLD.BMP", stray_picture, 30, 30);
    // White, index 4, is logged on, so the logged-on refusal falls on row 4.
    current_player = 4;
    player_logged_in = 1;
  }

  // Opens the list with the script as the user's actions; the list must be closed by the
  // end of the script.
  void open_list(HeadlessDriver::FormScript script) {
    run_scripted<select_player_form>("select_player_form", std::move(script));
    seam.check_all_used();
  }
};

TEST_F(PlayerListTest, ShowsThePlayersAndThePictureOfTheSelectedOne) {
  open_list([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Select Player");
    EXPECT_EQ(f["cb_1"].text(), "Edit Selected Player's Info");
    EXPECT_EQ(f["add_player"].text(), "Add A New Player Now");
    EXPECT_EQ(f["delete_player"].text(), "Delete Selected  Player ");
    EXPECT_EQ(f["cancel"].text(), "Done");
    EXPECT_EQ(f["no_pic_label"].text(), "No  Picture  Selected");
    EXPECT_EQ(rows_of(f["playerbox"]), (std::vector<std::string>{"Blue", "Red", "Gold", "Grey", "White"}));
    // The first row is selected on opening, so Blue's picture shows before any pick.
    EXPECT_EQ(f["playerbox"].selected(), 0);

    struct Shown {
      int row;
      bool picture;
      WColor centre;
    };
    // Row 0 comes again last, so the picture must come back and the label hide after two rows that
    // show none.
    const Shown shown[] = {
        {0, true, blue_picture},
        {1, false, {}},            // no picture named
        {2, true, gold_picture},   // the folders in the name are not followed
        {3, false, {}},            // the file named is not there
        {0, true, blue_picture},
    };
    for (const Shown& s : shown) {
      SCOPED_TRACE(s.row);
      f["playerbox"].pick_item(s.row);
      EXPECT_EQ(f["player_pic"].visible(), s.picture);
      EXPECT_EQ(f["no_pic_label"].visible(), !s.picture);
      if (s.picture) {
        EXPECT_EQ(centre_of(f["player_pic"]), s.centre);
      }
    }
    f["cancel"].click();
  });
}

TEST_F(PlayerListTest, TheDefaultPictureFolderComesBeforeTheGamesFolder) {
  write_picture(home / "portraits" / "BLUE.BMP", other_blue_picture, 30, 30);
  // Blue's file is in both folders and the portraits copy wins; Gold's is only in the games
  // folder, which is still searched after the default one.
  default_paths.player_pictures_folder = path_of(home / "portraits" / "");
  open_list([](FormDriver& f) {
    EXPECT_TRUE(f["player_pic"].visible());
    EXPECT_EQ(centre_of(f["player_pic"]), other_blue_picture);
    f["playerbox"].pick_item(2);
    EXPECT_EQ(centre_of(f["player_pic"]), gold_picture) << "not in the default folder: the game's folder";
    f["cancel"].click();
  });
}

TEST_F(PlayerListTest, EditOpensTheEditorOnTheSelectedPlayer) {
  open_list([this](FormDriver& f) {
    // Registered before the click that opens the editor. dialog_result holds the player index: 1
    // for Red here, 5 when adding after five players, 0 when adding the first.
    seam.on_form("player_info_form", [](FormDriver& editor) {
      EXPECT_EQ(dialog_result, 1);
      EXPECT_EQ(editor["name"].text(), "Red");
      // The box starts with "Red", so it is emptied before typing; cb_2 keeps the edit, while cb_3
      // in the Add test cancels.
      static_cast<WTextBox*>(editor["name"].control())->set_text("");
      editor["name"].type("Crimson");
      editor["cb_2"].click();
    });
    f["playerbox"].pick_item(1);
    f["cb_1"].click();
    f["cancel"].click();
  });
  // The new name is in player_array once the list has closed, and editing adds no player.
  EXPECT_EQ(player_name(1), "Crimson");
  EXPECT_EQ(count_players(), 5);
}

TEST_F(PlayerListTest, AddOpensTheEditorOnANewPlayerAndListsHim) {
  open_list([this](FormDriver& f) {
    // A cancelled editor adds nobody.
    seam.on_form("player_info_form", [](FormDriver& editor) {
      EXPECT_EQ(dialog_result, 5);
      editor["cb_3"].click();
    });
    // Row 3 is picked first so that the refill after the add is seen to put the selection back on
    // row 0.
    f["playerbox"].pick_item(3);
    f["add_player"].click();
    // The cancelled editor left the five rows as they were.
    EXPECT_EQ(f["playerbox"].rows(), 5);

    seam.on_form("player_info_form", [](FormDriver& editor) {
      EXPECT_EQ(dialog_result, 5);
      static_cast<WTextBox*>(editor["name"].control())->set_text("");
      editor["name"].type("Black");
      editor["cb_2"].click();
    });
    f["add_player"].click();
    EXPECT_EQ(rows_of(f["playerbox"]), (std::vector<std::string>{"Blue", "Red", "Gold", "Grey", "White", "Black"}));
    EXPECT_EQ(f["playerbox"].selected(), 0) << "the list is filled anew";
    f["cancel"].click();
  });
  EXPECT_EQ(count_players(), 6);
  EXPECT_EQ(current_player, 4) << "adding a player logs nobody on";
}

// Each refusal of Delete, in the order the game checks them, leaves every player as he was.
TEST_F(PlayerListTest, DeleteRefusesWithTheReasonAndChangesNothing) {
  // Each case sets who is logged on, queues its box answers in the order the boxes appear, and
  // queues one password-dialog answer per entry, nullptr meaning Cancel.
  struct Case {
    const char* name;
    int row;
    std::int32_t logged_on;
    std::vector<int> box_answers;
    std::vector<const char*> passwords;  // typed into the password dialog
    std::vector<std::string> boxes;      // "caption: text"
  };
  const std::string failure = "Verification Failure: ";
  // Gold owns only a free class slot, so no class refusal stops him and his case reaches the
  // question. Red is logged on in the fourth case yet owns Infantry, and only the logged-on box
  // appears. Blue's password is ALPHA, so B, C and D each fail: four OK answers cover the question
  // and three failure boxes.
  const Case cases[] = {
      {"the logged-on player", 4, 4, {OK}, {}, {std::string("Can Not Delete Logged In Player: ") + logged_in_text}},
      {"a player owning a class", 1, 4, {OK}, {}, {std::string("Piece Class Condition Found: ") + class_text}},
      {"a player owning a stack definition", 3, 4, {OK}, {}, {std::string("Stack Symbol Condition Found: ") + stack_text}},
      {"the logged-on check comes first", 1, 1, {OK}, {}, {std::string("Can Not Delete Logged In Player: ") + logged_in_text}},
      {"the question cancelled", 2, 4, {Cancel}, {}, {std::string("Confirm Player Deletion: ") + confirm_text}},
      {"the password cancelled", 0, 4, {OK}, {nullptr}, {std::string("Confirm Player Deletion: ") + confirm_text}},
      {"three wrong passwords", 0, 4, {OK, OK, OK, OK}, {"B", "C", "D"},
       {std::string("Confirm Player Deletion: ") + confirm_text,
        failure + "That was your first incorrect response!  \n\rDo you want to try again?  ",
        failure + "That was your second incorrect response!  \n\rDo you want to try again?  ",
        failure + "That was your third incorrect response!  \n\rAccess denied, operation aborted."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    current_player = c.logged_on;
    // The whole game record is dumped before and after, so any change made before a refusal fails
    // the case; earlier_boxes skips boxes kept from previous cases, since the seam keeps them all.
    const std::string before = game_record_dump();
    const std::size_t earlier_boxes = seam.boxes().size();
    // Answers are queued before the list opens because the boxes appear inside the Delete click.
    for (int answer : c.box_answers) seam.answer(answer);
    for (const char* typed : c.passwords) answer_verification(seam, typed);
    const int row = c.row;
    // The row is captured by value into the script, which runs inside open_list.
    open_list([row](FormDriver& f) {
      f["playerbox"].pick_item(row);
      f["delete_player"].click();
      EXPECT_EQ(f["playerbox"].rows(), 5);
      EXPECT_EQ(f["playerbox"].selected(), row) << "the list is as it was";
      f["cancel"].click();
    });
    EXPECT_EQ(box_texts(seam, earlier_boxes), c.boxes);
    EXPECT_EQ(game_record_dump(), before);
    // A refusal also leaves the logged-on player's index unchanged.
    EXPECT_EQ(current_player, c.logged_on);
  }
}

TEST_F(PlayerListTest, DeleteRemovesThePlayerAndTheLaterPlayersFollow) {
  // After Gold, index 2, goes, Grey moves from 3 to 2, which is checked below.
  current_player = 3;  // Grey is logged on; Gold goes
  // Three bytes are inserted before the buffer's last byte, so the buffer differs from a fresh
  // replay until the delete clears it.
  history_buffer.insert(history_buffer.end() - 1, {253, 7, 0});  // a recorded action
  // One OK, matched to the box by its caption; no password answer is queued, so a password dialog
  // would find none.
  seam.answer(OK, "Confirm Player Deletion");
  open_list([](FormDriver& f) {
    f["playerbox"].pick_item(2);
    f["delete_player"].click();
    EXPECT_EQ(rows_of(f["playerbox"]), (std::vector<std::string>{"Blue", "Red", "Grey", "White"}));
    EXPECT_EQ(f["playerbox"].selected(), 0);
    EXPECT_TRUE(f["player_pic"].visible()) << "Blue's picture";
    f["cancel"].click();
  });
  EXPECT_EQ(seam.boxes().size(), 1u) << "Gold has no password to ask";
  EXPECT_EQ(count_players(), 4);
  EXPECT_EQ(current_player, 2) << "Grey stays logged on";
  // Owners above the deleted index move down one: Grey 3 to 2, White 4 to 3; Red, below it, stays
  // 1.
  EXPECT_EQ(stack_def_array[0].owner, 2) << "Grey's stack definition stays his";
  EXPECT_EQ(stack_def_array[1].owner, 3) << "White's";
  EXPECT_EQ(class_array[3].owner, 3) << "White's class";
  EXPECT_EQ(class_array[0].owner, 1) << "Red's class";
  // The buffer is copied and start_history run again; equality shows the delete already left
  // exactly a fresh start.
  const std::vector<std::uint8_t> fresh = history_buffer;
  start_history();
  EXPECT_EQ(history_buffer, fresh) << "the replay starts afresh";
}

TEST_F(PlayerListTest, WithoutPlayersOnlyAddDoesAnything) {
  // Each array holds only its last record from SetUp, and the visitor is logged on, so there is no
  // player to list, edit or delete.
  player_array = {player_struct{}};
  class_array = {class_array.back()};
  stack_def_array = {stack_def_array.back()};
  current_player = visitor_logged_on;
  open_list([this](FormDriver& f) {
    EXPECT_EQ(rows_of(f["playerbox"]), std::vector<std::string>{"No Players Defined"});
    // The placeholder row is also the box's text.
    EXPECT_EQ(f["playerbox"].text(), "No Players Defined");
    EXPECT_FALSE(f["player_pic"].visible());
    EXPECT_TRUE(f["no_pic_label"].visible());
    // Edit and Delete with no player show no box and open no form.
    f["cb_1"].click();
    f["delete_player"].click();
    EXPECT_TRUE(seam.boxes().empty());
    EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"select_player_form"}) << "no editor for nobody";

    // The box captioned First Player GAMEMASTER Option is answered No before the click that shows
    // it.
    seam.answer(No, "First Player GAMEMASTER Option");
    seam.on_form("player_info_form", [](FormDriver& editor) {
      // 0 is the index the first player gets when there are none.
      EXPECT_EQ(dialog_result, 0);
      static_cast<WTextBox*>(editor["name"].control())->set_text("");
      editor["name"].type("Blue");
      editor["cb_2"].click();
    });
    f["add_player"].click();
    EXPECT_EQ(rows_of(f["playerbox"]), std::vector<std::string>{"Blue"});
    f["cancel"].click();
  });
  EXPECT_EQ(count_players(), 1);
}

// Edit > Players opens the list when the game has players.
class PlayerListMenuTest : public MainWindowTest {};

TEST_F(PlayerListMenuTest, EditPlayersOpensTheList) {
  // The game opened by the fixture has two players, Blue and Red, as the rows checked below show.
  main_form& form = open_with_game();
  seam.on_form("select_player_form", [](FormDriver& f) {
    EXPECT_EQ(rows_of(f["playerbox"]), (std::vector<std::string>{"Blue", "Red"}));
    f["cancel"].click();
  });
  // The command is found by its id; the handler registered above answers the list it opens.
  FormDriver(form).menu_item(1016).click();
  seam.check_all_used();
}

}  // namespace
