// The log-on dialog as a user meets it: logging on by name and password (three tries), as
// a new player, as the visitor, or not at all; and the road of opening a game, with the
// warning when the game it replaced would be lost.
#include "players/log_on_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/prompt.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "tests/players/player_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace fs = std::filesystem;

namespace {

const char* const welcome =
    "Welcome to the game: KURSK.  Please log-in as either one of the existing players, or as a new player.";
const char* const first_wrong = "That was your first incorrect response!  \n\rDo you want to try again?  ";
const char* const second_wrong = "That was your second incorrect response!  \n\rDo you want to try again?  ";
const char* const third_wrong = "That was your third incorrect response!  \n\rAccess denied, operation aborted.";

// Three players in a game "KURSK" in the test's games folder: Blue with the password
// ALPHA and a blue picture, Red without a password or picture, Gold with a password of
// digits, a blank and signs and a gold picture.
class LogOnTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_player_data();
    game_file_path = path_of(home / "games" / "KURSK.OPS");
    player_array = {test_player("Blue", "ALPHA", "blue"), test_player("Red", ""), test_player("Gold", "7 SEAS! #2", "gold"),
                    player_struct{}};
    alloc_alliance_matrix(4);
    write_picture(home / "games" / "BLUE.BMP", blue_picture);
    write_picture(home / "games" / "gold.bmp", gold_picture);  // found whatever its case
    current_player = nobody_logged_on;
    player_logged_in = 0;
  }

  // Opens the log-on dialog with the script as the user's actions; it must be closed by
  // the end of the script.
  void log_on(HeadlessDriver::FormScript script) {
    run_scripted<log_on_form>("log_on_form", std::move(script));
    seam.check_all_used();
  }
};

// The dialog opens with the first player picked, and the picture control follows each later pick.
// Only the pictures written in SetUp are compared, by the colour at the control's centre.
TEST_F(LogOnTest, OpensWithTheGameNameThePlayersAndTheFirstPlayersPicture) {
  log_on([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Player Selection and Initial Log-In");
    EXPECT_EQ(f["label_1"].text(), welcome);
    EXPECT_EQ(f["groupb_1"].text(), " 1. Select Player ");
    EXPECT_EQ(f["groupb_2"].text(), " 2. Log-In ");
    EXPECT_EQ(f["log_in"].text(), "Log-In Now");
    EXPECT_EQ(f["add_player"].text(), "  Log-In as a    New Player");
    EXPECT_EQ(f["visitor_b"].text(), "     Visitor    No Password");
    EXPECT_EQ(f["cancel"].text(), "Cancel");
    // ASSERT stops the script here, so the row reads below never run when the list has the wrong
    // number of rows.
    ASSERT_EQ(f["playerbox"].rows(), 3);
    EXPECT_EQ(f["playerbox"].row(0), "Blue");
    EXPECT_EQ(f["playerbox"].row(1), "Red");
    EXPECT_EQ(f["playerbox"].row(2), "Gold");
    EXPECT_EQ(f["playerbox"].selected(), 0);
    EXPECT_EQ(f["playerbox"].text(), "Blue");
    // centre_of samples the middle of the picture control. That value is compared with the picture
    // SetUp wrote to BLUE.BMP beside the game file.
    EXPECT_EQ(centre_of(f["player_pic"]), blue_picture) << "the picture file from the game's folder";

    // The picture follows the player picked.
    f["playerbox"].pick_item(2);
    EXPECT_EQ(f["playerbox"].text(), "Gold");
    EXPECT_EQ(centre_of(f["player_pic"]), gold_picture);
    f["playerbox"].pick_item(1);
    // Red has no picture file, so this only checks that Gold's picture went away. It does not
    // check what is shown in its place.
    EXPECT_NE(centre_of(f["player_pic"]), gold_picture) << "Red has no picture of his own";
    f["cancel"].click();
  });
}

// Red's password is empty, so Log-In Now logs him on with no password form. forms_run therefore
// lists the log-on form alone.
TEST_F(LogOnTest, APlayerWithoutAPasswordLogsOnAtOnce) {
  log_on([](FormDriver& f) {
    f["playerbox"].pick_item(1);
    f["log_in"].click();
  });
  EXPECT_EQ(seam.forms_run(), std::vector<std::string>{"log_on_form"}) << "no password asked";
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_logged_in, 1);
}

// Log-In Now for a player with a password: the answers typed (nullptr cancels the
// password dialog), the answers to the "Verification Failure" boxes, and what follows. A
// log-on that did not happen leaves the dialog open, where the user then picks the visitor.
TEST_F(LogOnTest, APasswordHasThreeTriesAndACancelKeepsTheDialogOpen) {
  // box_answers are the replies given, in order, to each "Verification Failure" box. boxes are the
  // texts those boxes must show. The number of wrong tries decides which of first_wrong,
  // second_wrong and third_wrong appears.
  struct Case {
    const char* name;
    int player;
    std::vector<const char*> typed;
    std::vector<int> box_answers;
    std::vector<std::string> boxes;
    bool logged_on;  // as the player; else, after three wrong answers, as nobody
    bool stays_open;
  };
  const std::string failure = "Verification Failure: ";
  // Take "right at the third try": "B" and "C" fail and show first_wrong and then second_wrong,
  // each answered OK. "Alpha" then matches ALPHA without regard to case. The "cut short" row shows
  // that a prefix fails, and so does a longer text, so the whole password must match.
  const Case cases[] = {
      {"right at once, in lower case", 0, {"alpha"}, {}, {}, true, false},
      {"digits, a blank and signs", 2, {"7 seas! #2"}, {}, {}, true, false},
      {"right at the second try", 0, {"BETA", "ALPHA"}, {OK}, {failure + first_wrong}, true, false},
      {"right at the third try", 0, {"B", "C", "Alpha"}, {OK, OK}, {failure + first_wrong, failure + second_wrong},
       true, false},
      {"three wrong answers", 0, {"B", "C", "D"}, {OK, OK, OK},
       {failure + first_wrong, failure + second_wrong, failure + third_wrong}, false, false},
      {"the password cut short", 2, {"7 SEAS!", "7 SEAS! #", "7 SEAS! #23"}, {OK, OK, OK},
       {failure + first_wrong, failure + second_wrong, failure + third_wrong}, false, false},
      {"password dialog cancelled", 0, {nullptr}, {}, {}, false, true},
      {"no more tries after the first", 0, {"B"}, {Cancel}, {failure + first_wrong}, false, true},
      {"no more tries after the second", 0, {"B", "C"}, {OK, Cancel}, {failure + first_wrong, failure + second_wrong},
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with nobody logged on, because the case before may have logged someone on.
    current_player = nobody_logged_on;
    player_logged_in = 0;
    // Boxes shown by earlier cases stay in seam.boxes(). Counting them first means only this
    // case's boxes are compared and checked for their icon.
    const std::size_t earlier_boxes = seam.boxes().size();
    // All typed answers and box replies are queued before the dialog opens. They are used in order
    // while the Log-In click runs.
    for (const char* typed : c.typed) answer_verification(seam, typed);
    for (int answer : c.box_answers) seam.answer(answer, "Verification Failure");
    const int chosen = c.player;
    const bool stays_open = c.stays_open;
    // The case values are captured by value for the script, which runs inside run_scripted.
    log_on([chosen, stays_open](FormDriver& f) {
      f["playerbox"].pick_item(chosen);
      f["log_in"].click();
      EXPECT_EQ(f.form().is_open(), stays_open);
      // If the click closed the dialog, the script has nothing left to do.
      if (!f.form().is_open()) return;
      EXPECT_EQ(current_player, nobody_logged_on) << "nothing changed";
      EXPECT_EQ(player_logged_in, 0);
      EXPECT_EQ(f["playerbox"].selected(), chosen) << "the player stays picked";
      // The visitor button closes the dialog, which log_on requires by the end of the script.
      f["visitor_b"].click();
    });
    EXPECT_EQ(box_texts(seam, earlier_boxes), c.boxes);
    if (c.stays_open) {
      EXPECT_EQ(current_player, visitor_logged_on);
      EXPECT_EQ(player_logged_in, 1);
    } else {
      // After three wrong answers the dialog closes with nobody logged on and player_logged_in at
      // 0. The third box's text says access is denied.
      EXPECT_EQ(current_player, c.logged_on ? c.player : nobody_logged_on);
      EXPECT_EQ(player_logged_in, c.logged_on ? 1 : 0);
    }
    // Every failure box this case showed must carry the Stop icon.
    for (std::size_t b = earlier_boxes; b < seam.boxes().size(); ++b) EXPECT_EQ(seam.boxes()[b].icon, WMessageBox::Stop);
  }
}

// The visitor button gives player -1, the value the other tests name visitor_logged_on, with
// player_logged_in 1. Cancel and Escape give -2 and 0. Each runs from three starting states, so
// the outcome does not depend on who was logged on before.
TEST_F(LogOnTest, TheVisitorCancelAndEscapeEachSetTheirOwnOutcome) {
  struct Case {
    const char* action;
    std::int32_t player;
    std::uint8_t logged_in;
  };
  for (const Case c : {Case{"visitor_b", -1, 1}, Case{"cancel", -2, 0}, Case{"Escape", -2, 0}}) {
    SCOPED_TRACE(c.action);
    for (const std::int32_t before : {-2, -1, 1}) {
      current_player = before;  // logging on again replaces whoever was logged on
      // player_logged_in matches the starting player: it is 0 only when the start is -2.
      player_logged_in = before == -2 ? 0 : 1;
      const std::string action = c.action;
      log_on([action](FormDriver& f) {
        // Escape goes through the key handler instead of a button, and must end exactly as Cancel
        // does.
        if (action == "Escape") f.press_key(VK_ESCAPE);
        else f[action].click();
      });
      EXPECT_EQ(current_player, c.player);
      EXPECT_EQ(player_logged_in, c.logged_in);
    }
  }
}

// The editor opened by add_player sees dialog_result 3, one past the three players. Saving it with
// cb_2 adds Green at index 3 and logs him on.
TEST_F(LogOnTest, ANewPlayerLogsOnOnceTheEditorSavedHim) {
  log_on([this](FormDriver& f) {
    seam.on_form("player_info_form", [](FormDriver& editor) {
      EXPECT_EQ(dialog_result, 3) << "the editor makes the player after the last";
      // The name box is emptied first, so typing gives exactly "Green" and does not add to what
      // the editor put there.
      static_cast<WTextBox*>(editor["name"].control())->set_text("");
      editor["name"].type("Green");
      editor["cb_2"].click();
    });
    f["add_player"].click();
  });
  EXPECT_EQ(count_players(), 4);
  EXPECT_EQ(player_name(3), "Green");
  EXPECT_EQ(current_player, 3);
  EXPECT_EQ(player_logged_in, 1);
}

// cb_3 closes the editor without saving. No player is added and nobody is logged on. The dialog
// keeps its earlier pick, so Log-In Now then logs on Red, who has no password.
TEST_F(LogOnTest, ACancelledNewPlayerKeepsTheDialogOpenAndLogsNobodyOn) {
  log_on([this](FormDriver& f) {
    seam.on_form("player_info_form", [](FormDriver& editor) { editor["cb_3"].click(); });
    f["playerbox"].pick_item(1);
    f["add_player"].click();
    // ASSERT ends the script here if the dialog closed, since the checks below need it open.
    ASSERT_TRUE(f.form().is_open()) << "the new index names no player";
    EXPECT_EQ(current_player, nobody_logged_on);
    EXPECT_EQ(player_logged_in, 0);
    EXPECT_EQ(f["playerbox"].rows(), 3) << "no player was made";
    EXPECT_EQ(f["playerbox"].selected(), 1) << "the pick stays";

    // The user goes on to log on as a player the game has.
    f["log_in"].click();
  });
  EXPECT_EQ(count_players(), 3);
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_logged_in, 1);
}

// The close box leaves current_player and player_logged_in as they were. Cancel is different: it
// sets -2 and 0 even when someone was logged on.
TEST_F(LogOnTest, TheCloseBoxLeavesWhoeverWasLoggedOn) {
  for (const std::int32_t before : {-2, -1, 2}) {
    current_player = before;
    player_logged_in = before == -2 ? 0 : 1;
    log_on([](FormDriver& f) { f.close_box(); });
    EXPECT_EQ(current_player, before);
    EXPECT_EQ(player_logged_in, before == -2 ? 0 : 1);
  }
}

// The first player may be made the GAMEMASTER, who exists from the moment the editor
// opens: even an editor closed unsaved leaves him to log on as, with his password.
TEST_F(LogOnTest, AFirstPlayerMadeTheGamemasterIsListedEvenWhenHisEditorWasClosed) {
  // Only the closing empty entry remains, so the game has no players.
  player_array = {player_struct{}};
  // Queued reply to the question asked when the first player is added.
  seam.answer(Yes, "First Player GAMEMASTER Option");
  // This handler fills in the GAMEMASTER's password as "key 1".
  seam.on_form("password_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter Password") << "a new password";
    f["textbox"].type("key 1");
    f["ok_button"].click();
  });
  log_on([this](FormDriver& f) {
    seam.on_form("player_info_form", [](FormDriver& editor) {
      // cb_3 is disabled for the GAMEMASTER, so the script leaves the editor by its close box.
      EXPECT_FALSE(editor["cb_3"].enabled()) << "the GAMEMASTER must be saved";
      editor.close_box();
    });
    f["add_player"].click();
    ASSERT_TRUE(f.form().is_open());
    EXPECT_EQ(f["playerbox"].rows(), 1);
    EXPECT_EQ(f["playerbox"].row(0), "GAMEMASTER");
    EXPECT_EQ(current_player, nobody_logged_on);

    // "KEY 1" is typed against the password "key 1" and the log-on succeeds, so the comparison
    // ignores case.
    answer_verification(seam, "KEY 1");
    f["log_in"].click();
  });
  EXPECT_EQ(current_player, 0);
  EXPECT_EQ(player_logged_in, 1);
}

// With no players the box shows a placeholder row, and Log-In Now does nothing. Later, the first
// new player gets index 0.
TEST_F(LogOnTest, WithoutPlayersOnlyTheVisitorAndANewPlayerCanLogOn) {
  player_array = {player_struct{}};
  log_on([](FormDriver& f) {
    ASSERT_EQ(f["playerbox"].rows(), 1);
    // The placeholder is a row of the list box, not a player.
    EXPECT_EQ(f["playerbox"].row(0), "No Players Defined");
    EXPECT_EQ(f["playerbox"].text(), "No Players Defined");
    f["log_in"].click();
    EXPECT_TRUE(f.form().is_open()) << "nobody to log on as";
    f["visitor_b"].click();
  });
  EXPECT_EQ(current_player, visitor_logged_on);
  EXPECT_EQ(player_logged_in, 1);
  EXPECT_EQ(player_name(0), "Unknown") << "the row was never taken for a player";

  // The first new player, not made the GAMEMASTER.
  seam.answer(No, "First Player GAMEMASTER Option");
  log_on([this](FormDriver& f) {
    seam.on_form("player_info_form", [](FormDriver& editor) {
      // The first new player goes at index 0, because the game had none.
      EXPECT_EQ(dialog_result, 0);
      static_cast<WTextBox*>(editor["name"].control())->set_text("");
      editor["name"].type("Blue");
      editor["cb_2"].click();
    });
    f["add_player"].click();
  });
  EXPECT_EQ(current_player, 0);
  EXPECT_EQ(player_logged_in, 1);
  EXPECT_EQ(player_name(0), "Blue");
}

// ---- the road of opening a game -------------------------------------------------------

// Opens the game through File > Open; the log-on scripts must be queued.
class LogOnRoadTest : public MainWindowTest {
 protected:
  // Writes a game set holding the program folder, the board folder and the one game file, so File
  // > Open can load KURSK.OPS.
  void SetUp() override {
    MainWindowTest::SetUp();
    game_set_options set;
    set.program_folder = home;
    set.board_folder = home / "boards";
    set.games = {home / "games" / "KURSK.OPS"};
    write_game_set(set);
  }
  void open_game_file(main_form& form) {
    // The file chooser's answer must be queued before the menu click, because the chooser is
    // answered while that click runs.
    seam.answer_file(path_of(home / "games" / "KURSK.OPS").text());
    FormDriver(form).menu_item(1003).click();
  }
  // Shown with Yes and No after a log-on is given up when a game was replaced. Yes opens the
  // log-on dialog again; No clears the new game.
  static constexpr const char* warning =
      "Your original game has been replaced by the new game just loaded. \n\rIf you do not Log-In to the new game it "
      "will be cleared from memory. \n\rWould you like to try and log-in again?";
};

// Logging on as Red gives the board Red's saved zoom_level and last_view_hex. can_save becomes 1,
// the prompt is normal, and no box is shown.
TEST_F(LogOnRoadTest, OpeningAGameLogsOnAndShowsTheBoardAsThePlayerLeftIt) {
  main_form& form = open();
  seam.on_form("log_on_form", [](FormDriver& f) {
    EXPECT_EQ(f["label_1"].text(), welcome);
    EXPECT_EQ(f["playerbox"].row(1), "Red");
    f["playerbox"].pick_item(1);
    f["log_in"].click();
  });
  open_game_file(form);
  seam.check_all_used();
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_logged_in, 1);
  EXPECT_EQ(zoom_level, player_array[1].zoom_level) << "Red's own view";
  EXPECT_EQ(view_origin_hex, player_array[1].last_view_hex);
  EXPECT_EQ(can_save, 1);
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_TRUE(seam.boxes().empty());
}

// open() starts with no game loaded, so a cancelled log-on shows no warning. The opened game is
// left unsavable with nobody logged on.
TEST_F(LogOnRoadTest, ACancelledLogOnWithoutAnEarlierGameLeavesNobodyLoggedOnAndNoQuestion) {
  main_form& form = open();
  seam.on_form("log_on_form", [](FormDriver& f) { f["cancel"].click(); });
  open_game_file(form);
  seam.check_all_used();
  EXPECT_TRUE(seam.boxes().empty()) << "no game was replaced";
  EXPECT_EQ(current_player, nobody_logged_on);
  EXPECT_EQ(player_logged_in, 0);
  EXPECT_EQ(can_save, 0);
}

TEST_F(LogOnRoadTest, ACancelledLogOnThatReplacedAGameWarnsAndMayTryAgain) {
  main_form& form = open_with_game();
  // With game_changed at 0 the test expects no box except the cancellation warning, as the count
  // of 1 below checks.
  game_changed = 0;
  seam.on_form("log_on_form", [](FormDriver& f) { f["cancel"].click(); });
  seam.answer(Yes, "Log-In Cancellation Warning");
  // A second log-on handler is queued for the dialog that the Yes reply opens again; there the
  // visitor is picked.
  seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });
  open_game_file(form);
  seam.check_all_used();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, warning);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::YesNo);
  EXPECT_EQ(current_player, visitor_logged_on);
  EXPECT_EQ(player_logged_in, 1);
  // After the retry the new game stays loaded: its path, its cells and the ability to save.
  EXPECT_EQ(game_file_path, path_of(home / "games" / "KURSK.OPS"));
  EXPECT_FALSE(hex_array.empty());
  EXPECT_EQ(can_save, 1);
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
}

TEST_F(LogOnRoadTest, ACancelledLogOnThatReplacedAGameClearsTheNewGameWhenTheUserGivesUp) {
  main_form& form = open_with_game();
  game_changed = 0;
  // Three wrong passwords count as a log-on given up, as Cancel does.
  seam.on_form("log_on_form", [](FormDriver& f) {
    f["playerbox"].pick_item(0);
    f["log_in"].click();
  });
  // Three wrong passwords for Blue, each failure box answered OK, so three boxes come before the
  // warning at index 3.
  for (const char* typed : {"X", "Y", "Z"}) answer_verification(seam, typed);
  for (int i = 0; i < 3; ++i) seam.answer(OK, "Verification Failure");
  seam.answer(No, "Log-In Cancellation Warning");
  open_game_file(form);
  seam.check_all_used();
  ASSERT_EQ(seam.boxes().size(), 4u);
  EXPECT_EQ(seam.boxes()[3].text, warning);
  EXPECT_EQ(current_player, nobody_logged_on);
  EXPECT_EQ(player_logged_in, 0);
  // Answering No to the warning clears the new game. The program returns to its no-game state:
  // prompt, menus, splash screen and save button.
  EXPECT_TRUE(hex_array.empty()) << "the new game is cleared";
  EXPECT_EQ(can_save, 0);
  EXPECT_EQ(form.current_prompt_code, prompt_no_game);
  EXPECT_EQ(form.game_menus_shown, 0) << "no game, no game menus";
  EXPECT_TRUE(form.splash_screen->visible());
  EXPECT_FALSE(form.save_button->enabled());
}

// From a loaded game with the visitor logged on, menu item 1081 opens the log-on dialog, and
// picking Red logs him on.
TEST_F(LogOnRoadTest, LoggingInAsAnotherPlayerGoesThroughTheDialog) {
  main_form& form = open_with_game();
  current_player = visitor_logged_on;
  seam.on_form("log_on_form", [](FormDriver& f) {
    f["playerbox"].pick_item(1);
    f["log_in"].click();
  });
  FormDriver(form).menu_item(1081).click();
  seam.check_all_used();
  EXPECT_EQ(current_player, 1);
  EXPECT_EQ(player_logged_in, 1);
}

}  // namespace
