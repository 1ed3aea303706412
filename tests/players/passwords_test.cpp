// Passwords: the password dialog, asking and checking a password, and how a saved game
// keeps them.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/board_data.h"
#include "data/symbol_data.h"
#include "files/saved_game_commands.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "tests/players/player_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

// The field is zeroed first, then at most its size is copied, so a password that fills it has no
// end byte and a shorter one leaves zeros behind.
void set_password(int player, const std::string& password) {
  player_struct& p = player_array[static_cast<std::size_t>(player)];
  std::memset(p.password, 0, sizeof p.password);
  std::memcpy(p.password, password.data(), std::min<std::size_t>(password.size(), sizeof p.password));
}

// Reads the whole file as raw bytes so they can be searched and compared.
std::string file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PasswordsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The saved game is written under the test's home folder; make_test_game gives player 0 the
    // password ALPHA, which the tests rely on.
    game_file_path = WFilePath((home / "PASSWORDS.OPS").string().c_str());
    map_file_path = WFilePath("/games/test/TEST.MAP");
    map_version = 2;
    terrain_symbol_count = 6;
    make_test_game();
  }
  void TearDown() override {
    reset_game_data();
    UiTest::TearDown();
  }

  // The user types the answer into the password dialog and presses OK; the script checks
  // what the dialog showed.
  void answer_with(const std::string& typed, const char* caption, const char* label, bool masked) {
    seam.on_form("password_form", [=](FormDriver& f) {
      EXPECT_EQ(f.caption(), caption);
      EXPECT_EQ(f["label_1"].text(), label);
      EXPECT_EQ(static_cast<WTextBox*>(f["textbox"].control())->masked(), masked);
      EXPECT_EQ(f["ok_button"].control(), f.form().default_button());
      f["textbox"].type(typed);
      f["ok_button"].click();
    });
  }
  void answer_verification(const std::string& typed, int mode = 1) {
    answer_with(typed, "Password Verification",
                mode == 2 ? "Enter your old password for verification:" : "Enter your password for verification:", true);
  }
  void cancel_dialog() {
    seam.on_form("password_form", [](FormDriver& f) { f["cancel_button"].click(); });
  }
};

// ---- asking a new password -------------------------------------------------------------

TEST_F(PasswordsTest, ANewPasswordIsStoredInUpperCaseWithEveryOtherCharacterAsTyped) {
  answer_with("sesame 7/b!", "Enter Password", "Enter your new password (Max 20).  Passwords are NOT case-sensitive.",
              false);
  // The eleven characters typed are counted and stored in upper case, blank, digit and punctuation
  // kept; dialog_text holds the same text.
  EXPECT_EQ(enter_player_password(1), 11);
  EXPECT_EQ(password_of(1), "SESAME 7/B!");
  EXPECT_EQ(dialog_text, "SESAME 7/B!");
  EXPECT_EQ(password_of(0), "ALPHA") << "another player's password changed";
}

TEST_F(PasswordsTest, TwentyCharactersAreTheMostAndFillTheFieldWithoutAnEndByte) {
  answer_with("abcdefghijklmnopqrstuvwxyz", "Enter Password",
              "Enter your new password (Max 20).  Passwords are NOT case-sensitive.", false);
  // Of 26 characters typed only 20 are kept, and the count reports 20.
  EXPECT_EQ(enter_player_password(1), 20);
  const player_struct& p = player_array[1];
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.password), 20), "ABCDEFGHIJKLMNOPQRST");
  // The next field follows the password directly, and the password still compares equal.
  answer_verification("abcdefghijklmnopqrst");
  // The verification compares the full 20 bytes although no end byte follows them.
  dialog_result = 1;
  EXPECT_EQ(verify_player_password(1), 1);
}

TEST_F(PasswordsTest, ANegativeIndexAsksWithoutTouchingAnyPassword) {
  answer_with("new one", "Enter Password", "Enter your new password (Max 20).  Passwords are NOT case-sensitive.",
              false);
  // With index -1 the typed text is returned in dialog_text only; both players' passwords stay as
  // they were.
  EXPECT_EQ(enter_player_password(-1), 7);
  EXPECT_EQ(dialog_text, "NEW ONE");
  EXPECT_EQ(password_of(0), "ALPHA");
  EXPECT_EQ(password_of(1), "");
}

TEST_F(PasswordsTest, CancellingOrClosingTheDialogGivesNoAnswer) {
  struct Case {
    const char* name;
    std::function<void(FormDriver&)> leave;
  } cases[] = {
      {"Cancel", [](FormDriver& f) { f["textbox"].type("typed"); f["cancel_button"].click(); }},
      {"close box", [](FormDriver& f) { f["textbox"].type("typed"); f.close_box(); }},
      {"Escape", [](FormDriver& f) { f["textbox"].type("typed"); f.press_key(VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_password(0, "ALPHA");
    seam.on_form("password_form", c.leave);
    // Leaving the dialog returns 0 and empties dialog_text, and player 0's old password is already
    // cleared.
    EXPECT_EQ(enter_player_password(0), 0);
    EXPECT_EQ(dialog_text, "");
    EXPECT_EQ(password_of(0), "");  // asked for a new password: the old one is gone
    set_password(1, "RIGHT");
    seam.on_form("password_form", c.leave);
    // A verification left the same way returns -1 and shows no box.
    dialog_result = 1;
    EXPECT_EQ(verify_player_password(1), -1);
    EXPECT_TRUE(seam.boxes().empty());
    set_password(1, "");
  }
}

// ---- checking a password -----------------------------------------------------------------

TEST_F(PasswordsTest, APlayerWithoutAPasswordIsNeverAsked) {
  // Player 1 has no password: verification returns 1 without opening the dialog or a box.
  dialog_result = 1;
  EXPECT_EQ(verify_player_password(1), 1);
  EXPECT_TRUE(seam.forms_run().empty());
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(PasswordsTest, TheRightAnswerInAnyCaseIsAcceptedInEachPromptMode) {
  struct Case {
    int mode_in, mode_shown;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode_in);
    answer_verification("alpha", c.mode_shown);
    dialog_result = c.mode_in;
    EXPECT_EQ(verify_player_password(0), 1);
    EXPECT_EQ(dialog_result, c.mode_shown) << "the prompt mode is kept";
  }
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(PasswordsTest, WrongAnswersGetThreeTriesWithTheirBoxes) {
  // The texts start with "\n\r" in that order, and each must match exactly.
  const char* again_first = "That was your first incorrect response!  \n\rDo you want to try again?  ";
  const char* again_second = "That was your second incorrect response!  \n\rDo you want to try again?  ";
  const char* denied = "That was your third incorrect response!  \n\rAccess denied, operation aborted.";
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    std::vector<int> box_answers;
    int result;
    std::vector<std::string> texts;
  } cases[] = {
      {"right at the second try", {"beta", "Alpha"}, {OK}, 1, {again_first}},
      {"right at the third try", {"beta", "gamma", "ALPHA"}, {OK, OK}, 1, {again_first, again_second}},
      {"three wrong answers", {"beta", "gamma", "delta"}, {OK, OK, OK}, 0, {again_first, again_second, denied}},
      {"Cancel after the first", {"beta"}, {Cancel}, -1, {again_first}},
      {"Cancel after the second", {"beta", "gamma"}, {OK, Cancel}, -1, {again_first, again_second}},
      {"an empty answer at the second try", {"beta", ""}, {OK}, -1, {again_first}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Boxes pile up over the cases, so each case counts only those after this mark.
    const std::size_t first = seam.boxes().size();
    for (const std::string& a : c.answers) answer_verification(a);
    // Box answers are queued in order for the boxes titled "Verification Failure".
    for (int b : c.box_answers) seam.answer(b, WString("Verification Failure"));
    dialog_result = 1;
    EXPECT_EQ(verify_player_password(0), c.result);
    ASSERT_EQ(seam.boxes().size() - first, c.texts.size());
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
      const BoxRecord& box = seam.boxes()[first + i];
      EXPECT_EQ(box.text, c.texts[i].c_str());
      EXPECT_EQ(box.icon, WMessageBox::Stop);
      EXPECT_EQ(box.buttons, i == 2 ? WMessageBox::OK : WMessageBox::OKCancel);
    }
    EXPECT_EQ(password_of(0), "ALPHA");
  }
}

// ---- the saved game ------------------------------------------------------------------------

// Every character from the blank up, in passwords of up to 20 characters.
std::vector<std::string> printable_passwords() {
  // Characters 0x20 to 0xFF make 224, cut into eleven passwords of 20 and a twelfth of 4; five
  // more add a single character, a blank, an empty one, a full twenty and blanks around dashes.
  std::string all;
  for (int c = 0x20; c <= 0xFF; ++c) all += static_cast<char>(c);
  std::vector<std::string> out;
  for (std::size_t at = 0; at < all.size(); at += 20) out.push_back(all.substr(at, 20));
  out.push_back("7");
  out.push_back(" ");
  out.push_back("");
  out.push_back("12345678901234567890");
  out.push_back("  --  ");
  return out;
}

TEST_F(PasswordsTest, EveryPrintableCharacterSurvivesSaveAndReloadForEveryNameLength) {
  const std::vector<std::string> passwords = printable_passwords();
  for (int length = 1; length <= 25; ++length) {
    SCOPED_TRACE("name length " + std::to_string(length));
    make_test_game();
    // One more record than passwords is made; after reload count_players reports exactly the
    // passwords' number.
    player_array.assign(passwords.size() + 1, player_struct{});
    for (std::size_t i = 0; i < passwords.size(); ++i) {
      init_player_record(static_cast<int>(i));
      std::string name(static_cast<std::size_t>(length), 'n');
      // Every name is length characters long and starts with a letter cycling from A to Z, so
      // names differ within the 26 players.
      name[0] = static_cast<char>('A' + i % 26);
      set_record_text(player_array[i].name, WString(name));
      set_password(static_cast<int>(i), passwords[i]);
    }
    alloc_alliance_matrix(static_cast<int>(player_array.size()));
    ASSERT_EQ(write_game_file(), 1);

    // Written scrambled, and the game in memory keeps the plain passwords.
    const std::string bytes = file_bytes(game_file_path.native());
    for (std::size_t i = 0; i < passwords.size(); ++i) {
      EXPECT_EQ(password_of(static_cast<int>(i)), passwords[i]);
      // Only passwords of five or more characters with some non-blank are looked for, since a
      // shorter run could turn up in the file by chance.
      if (passwords[i].size() >= 5 && passwords[i].find_first_not_of(' ') != std::string::npos) {
        EXPECT_EQ(bytes.find(passwords[i]), std::string::npos) << "written in the clear: " << i;
      }
    }
    // Saving again gives the same bytes, so the scrambling depends only on the game's data.
    ASSERT_EQ(write_game_file(), 1);
    EXPECT_EQ(file_bytes(game_file_path.native()), bytes) << "the same game saved twice differs";

    reset_game_data();
    ASSERT_EQ(read_game_file(), 1);
    ASSERT_EQ(count_players(), static_cast<int>(passwords.size()));
    for (std::size_t i = 0; i < passwords.size(); ++i) {
      EXPECT_EQ(password_of(static_cast<int>(i)), passwords[i]) << "player " << i;
      // Nothing is left behind the password.
      const player_struct& p = player_array[i];
      // Bytes after the password up to 20 come back as zero.
      for (std::size_t b = passwords[i].size(); b < 20; ++b) EXPECT_EQ(p.password[b], 0) << "player " << i;
    }
  }
  EXPECT_TRUE(seam.boxes().empty());
}

TEST_F(PasswordsTest, ScramblingChangesEveryByteAndUnscramblingRestoresIt) {
  const std::vector<std::string> passwords = printable_passwords();
  // Only record 0 is scrambled; name lengths 0 to 25 are tried for each password.
  player_array.assign(2, player_struct{});
  for (int name_length = 0; name_length <= 25; ++name_length)
    for (const std::string& password : passwords) {
      SCOPED_TRACE(std::to_string(name_length) + " [" + password + "]");
      set_password(0, password);
      const player_struct plain = player_array[0];
      scramble_player_password(0, name_length);
      // Every one of the 20 bytes changes, the zero padding after a short password included.
      for (int b = 0; b < 20; ++b) EXPECT_NE(player_array[0].password[b], plain.password[b]) << "byte " << b;
      unscramble_player_password(0, name_length);
      EXPECT_EQ(std::memcmp(player_array[0].password, plain.password, 20), 0);
    }
}

}  // namespace
