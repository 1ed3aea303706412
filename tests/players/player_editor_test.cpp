// The player editor and the player records: editing, adding and deleting players, and
// their pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/current_files.h"
#include "data/game_data.h"
#include "data/growth.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/stack_defs.h"
#include "data/symbol_data.h"
#include "files/saved_game_bridge.h"
#include "files/saved_game_commands.h"
#include "data/board_data.h"
#include "history/history_services.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "players/players_services.h"
#include "players/select_player_form.h"
#include "tests/files/giant_bmp.h"
#include "tests/players/player_fixture.h"
#include "tests/support/test_records.h"
#include "tests/support/message_box_buttons.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

// Builds a string from a fixed-width record field, stopping at the first NUL or after n bytes,
// whichever comes first. A field filled to its full width without a terminator therefore still
// yields exactly n characters, as a 25-character name does.
std::string text_of(const char* field, std::size_t n) { return std::string(field, strnlen(field, n)); }
// The limits passed here, 25 for the name and 50 for the picture file, are the field widths that
// text_of relies on; a wrong limit would read past the field or cut it short.
std::string name_of(int player) { return text_of(player_array[static_cast<std::size_t>(player)].name, 25); }
std::string picture_of(int player) { return text_of(player_array[static_cast<std::size_t>(player)].picture_file, 50); }

// The pixels of the symbol preview that are not the forms' background.
int preview_pixels(FormDriver& f) {
  // Copies what the symbol preview control has drawn and counts every pixel that differs from
  // 200,200,200. arrange sets that colour as the forms' background, so zero means nothing was
  // drawn.
  const WBitmap shot = surface_copy(*f["frame_1"].control());
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += shot.pixel(x, y) != WColor(200, 200, 200);
  return n;
}

// Stops at count_players, so the end record and anything after it never appear in the list.
std::vector<std::string> player_names() {
  std::vector<std::string> out;
  for (int p = 0; p < count_players(); ++p) out.push_back(name_of(p));
  return out;
}

// The allies of each player, by index, as the matrix holds them (both rows kept).
std::vector<std::vector<int>> allies() {
  // Checks every ordered pair, so an alliance shows up in both players' rows. A player with no
  // allies gets an empty row rather than being left out, which keeps row indices equal to player
  // indices.
  std::vector<std::vector<int>> out;
  for (int a = 0; a < count_players(); ++a) {
    std::vector<int> row;
    for (int b = 0; b < count_players(); ++b)
      if (players_allied(a, b)) row.push_back(b);
    out.push_back(row);
  }
  return out;
}

// Four players: North (password NORTH, hides and places hidden under symbol 2, reveal
// range 5), South (nothing set), East and West. North and West are allies, South and
// East too. The fixture's five unit symbols are "Unit 1" to "Unit 5...".
class PlayerEditorTest : public UiTest {
 protected:
  // The base UI setup must run before arrange, because arrange touches form state such as the
  // background colour. Case-table tests call arrange again to start each case from the same game.
  void SetUp() override {
    UiTest::SetUp();
    arrange();
  }
  void arrange() {
    // Clears all game data first so nothing from an earlier case survives a re-arrange.
    reset_game_data();
    loaded_symbol_set = make_fixture_symbol_set({.mask_count = 0});
    // preview_pixels treats exactly this colour as background.
    form_back_color = WColor(200, 200, 200);
    std::filesystem::create_directories(home / "game");
    // Pictures are looked up in and copied to this game folder, home/game.
    game_file_path = WFilePath((home / "game" / "WAR.OPS").string().c_str());
    default_paths.player_pictures_folder = WFilePath();
    // Five records for four players. The fifth is left default, with an empty name, and acts as
    // the end record, so count_players reports 4.
    player_array.assign(5, player_struct{});
    const char* names[] = {"North", "South", "East", "West"};
    for (int p = 0; p < 4; ++p) {
      init_player_record(p);
      set_record_text(player_array[static_cast<std::size_t>(p)].name, names[p]);
    }
    player_struct& north = player_array[0];
    // Copies exactly five bytes with no terminator; the password field is read back through
    // password_of.
    std::memcpy(north.password, "NORTH", 5);
    north.flags = player_uses_hidden | player_place_hidden;
    // Symbol 2 is shown as "Unit 3" in the combo, so symbol numbers are zero-based against the
    // fixture's names.
    north.default_stack_symbol = 2;
    north.reveal_range = 5;
    // Sized for all five records. Each set_alliance pair shows up from both sides in allies().
    alloc_alliance_matrix(5);
    set_alliance(0, 3, true);
    set_alliance(1, 2, true);
    // The last argument is the owner: Infantry is North's, Armor East's, Guns West's, Supply
    // everyone's. The free slot names South, and the class_end entry closes the table.
    class_array = {test_class("Infantry", 0, 0), test_class("Armor", 1, 2), test_class("Guns", 2, 3),
                   test_class("", class_free, 1), test_class("Supply", 3, owner_all_players),
                   test_class("", class_end, 0)};
    // The first definition belongs to West, and its leading 1 is what the deletion refusal names
    // as "( Unit 2 )".
    stack_def_array = {stack_def_struct{1, 30000, {2, 2, 2}, 3}, stack_def_struct{4, 30000, {2, 2, 2}, owner_all_players},
                       stack_def_struct{30000, 30000, {2, 2, 2}, owner_all_players}};
    // South owns a reserve, West owns a hand and a deck, and the open pool belongs to all players.
    // The appended record with piece_count pool_end ends the table.
    pool_array = {test_pool("South Reserve", 0, 1), test_pool("West Hand", pool_kind_hand, 3),
                  test_pool("West Deck", pool_kind_deck, 3), test_pool("Open", 0, owner_all_players)};
    pool_struct end = test_pool("", 0, owner_all_players);
    end.piece_count = pool_end;
    pool_array.push_back(end);
    // North is the logged-in player, which is why deleting player 0 is refused.
    current_player = 0;
    player_logged_in = 1;
    // Starts unchanged so the tests can see whether a save set it to 1.
    game_changed = 0;
  }
  void TearDown() override {
    // Cleared first because AFailedEnlargementKeepsThePlayers installs a hook that fails every
    // allocation.
    refuse_allocation = nullptr;
    reset_game_data();
    loaded_symbol_set = symbol_set_state{};
    form_back_color = WColor();
    default_paths.player_pictures_folder = WFilePath();
    game_file_path = WFilePath();
    UiTest::TearDown();
  }

  // Opens the editor on dialog_result = index with the script; what it left in dialog_result.
  int run_editor(int index, std::function<void(FormDriver&)> script) {
    // dialog_result carries the index in and the outcome out. A save leaves the index; cancel or
    // closing the box leaves -1. An index equal to count_players, here 4, opens a new player.
    dialog_result = index;
    run_scripted<player_info_form>("player_info_form", std::move(script));
    return dialog_result;
  }
  void answer_password(const std::string& typed) {
    // Each call answers one password dialog. The tests register several answers in the order the
    // dialogs appear, so calling order matters. typed is captured by value because the handler
    // runs after this call returns.
    seam.on_form("password_form", [typed](FormDriver& f) {
      f["textbox"].type(typed);
      f["ok_button"].click();
    });
  }
  static void clear_name(FormDriver& f) {
    // Selecting all before Delete makes the next typed text replace the name instead of joining
    // it.
    static_cast<WTextBox*>(f["name"].control())->select_all();
    f["name"].press_key(VK_DELETE);
  }
  const BoxRecord& last_box() const { return seam.boxes().back(); }
};

// ---- editing -------------------------------------------------------------------------------

TEST_F(PlayerEditorTest, OpensWithThePlayersRecord) {
  // North is edited here. cb_3 cancels and cb_2, the default button, saves; both runs must return
  // -1 and leave game_changed at 0.
  EXPECT_EQ(run_editor(0, [](FormDriver& f) {
              EXPECT_EQ(f.caption(), "Player Information");
              EXPECT_EQ(f["name"].text(), "North");
              EXPECT_TRUE(f["use_pass"].checked());
              EXPECT_TRUE(f["change_pass"].enabled());
              EXPECT_TRUE(f["use_hidden"].checked());
              EXPECT_TRUE(f["place_hidden"].checked());
              EXPECT_FALSE(f["pools_hidden"].checked());
              EXPECT_TRUE(f["default_sym"].checked());
              EXPECT_TRUE(f["sort_syms"].checked());
              EXPECT_EQ(f["combo_1"].text(), "Unit 3");
              EXPECT_EQ(f["combo_1"].rows(), 5);
              EXPECT_GT(preview_pixels(f), 20) << "the default symbol is shown";
              // Up-down position and range text both mirror reveal_range, which arrange set to 5.
              EXPECT_EQ(f["updown_1"].position(), 5);
              EXPECT_EQ(f["rangetext"].text(), "5");
              // No picture file is set, so the picture box is hidden and the no-picture label
              // shows instead.
              EXPECT_FALSE(f["pictb_1"].visible());
              EXPECT_TRUE(f["no_pic_label"].visible());
              EXPECT_EQ(f["cb_2"].control(), f.form().default_button());
              EXPECT_TRUE(f["cb_3"].enabled());
              f["cb_3"].click();
            }),
            -1);
  EXPECT_EQ(run_editor(1, [](FormDriver& f) {
              EXPECT_EQ(f["name"].text(), "South");
              EXPECT_FALSE(f["use_pass"].checked());
              EXPECT_FALSE(f["change_pass"].enabled());
              EXPECT_FALSE(f["use_hidden"].checked());
              // South has no default symbol: nothing is selected and the combo reads "No Symbol",
              // so the preview stays empty.
              EXPECT_EQ(f["combo_1"].selected(), -1);
              EXPECT_EQ(f["combo_1"].text(), "No Symbol");
              EXPECT_EQ(preview_pixels(f), 0);
              // 3 is the reveal range South was given by init_player_record, not one set in
              // arrange.
              EXPECT_EQ(f["updown_1"].position(), 3);
              f.close_box();
            }),
            -1);
  EXPECT_EQ(name_of(0), "North");
  EXPECT_EQ(game_changed, 0);
}

TEST_F(PlayerEditorTest, SavingStoresWhatTheFormShows) {
  EXPECT_EQ(run_editor(1, [](FormDriver& f) {
              clear_name(f);
              // 31 characters typed; the record keeps the first 25, "Southern Army of the Rive".
              f["name"].type("Southern Army of the River Plate");  // cut at 25 characters
              f["place_hidden"].toggle();
              f["pools_hidden"].toggle();
              // Picking a symbol ticks the default symbol and the use of hidden pieces.
              f["combo_1"].pick_item(4);
              EXPECT_TRUE(f["default_sym"].checked());
              EXPECT_TRUE(f["use_hidden"].checked());
              // Three steps from South's range of 3 give the stored 6.
              f["updown_1"].step(3);
              f["cb_2"].click();
            }),
            1);
  const player_struct& p = player_array[1];
  EXPECT_EQ(name_of(1), "Southern Army of the Rive");
  EXPECT_EQ(p.flags, player_uses_hidden | player_place_hidden | player_pieces_hidden);
  EXPECT_EQ(p.default_stack_symbol, 4);
  EXPECT_EQ(p.reveal_range, 6);
  // South had no password and none was set, so no password dialog is needed at the save.
  EXPECT_EQ(password_of(1), "");
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "Southern Army of the Rive", "East", "West"}));
}

TEST_F(PlayerEditorTest, TheSymbolChosenIsTheSameSortedOrNot) {
  // "Unit 5..." fills its name field; unsorted rows are the symbol numbers.
  run_editor(1, [](FormDriver& f) {
    // With sorting off, row 1 is symbol 1, "Unit 2". Toggling sorting back must keep that symbol
    // selected and store 1.
    f["sort_syms"].toggle();
    EXPECT_EQ(f["combo_1"].text(), "No Symbol");
    f["combo_1"].pick_item(1);
    f["sort_syms"].toggle();
    EXPECT_EQ(f["combo_1"].text(), "Unit 2");
    f["cb_2"].click();
  });
  EXPECT_EQ(player_array[1].default_stack_symbol, 1);
}

TEST_F(PlayerEditorTest, UncheckingHiddenPiecesClearsItsOptionsAndKeepsTheSymbol) {
  // North has a password, so the save verifies the old one. The lower-case answer matches "NORTH"
  // because typed passwords are upper-cased, as the next test shows with "PASS WORD".
  answer_password("north");
  run_editor(0, [](FormDriver& f) {
    f["use_hidden"].toggle();
    f["cb_2"].click();
  });
  // Unticking hidden pieces clears both hidden flags but leaves the default symbol 2 in the
  // record.
  EXPECT_EQ(player_array[0].flags, 0);
  EXPECT_EQ(player_array[0].default_stack_symbol, 2);
  EXPECT_EQ(password_of(0), "NORTH");
}

TEST_F(PlayerEditorTest, APasswordIsChangedOrRemovedOnlyWithTheOldOne) {
  struct Case {
    const char* name;
    std::vector<std::string> old_answers;  // at the save
    std::vector<int> failure_answers;
    std::function<void(FormDriver&)> change;
    int result;
    const char* password;
  } cases[] = {
      {"changed", {"North"}, {}, [](FormDriver& f) { f["change_pass"].click(); }, 0, "WINTER 1942!"},
      {"removed", {"NORTH"}, {}, [](FormDriver& f) { f["use_pass"].toggle(); }, 0, ""},
      {"three wrong old passwords", {"a", "b", "c"}, {OK, OK, OK}, [](FormDriver& f) { f["use_pass"].toggle(); }, -1,
       "NORTH"},
      {"old password cancelled", {""}, {}, [](FormDriver& f) { f["use_pass"].toggle(); }, -1, "NORTH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    // For "changed" the new password's answer is registered before the old one, because the change
    // dialog comes at the click and the verification only at the save.
    if (std::string(c.name) == "changed") answer_password("winter 1942!");
    for (const std::string& a : c.old_answers) answer_password(a);
    for (int b : c.failure_answers) seam.answer(b, WString("Verification Failure"));
    EXPECT_EQ(run_editor(0, [&](FormDriver& f) {
                c.change(f);
                clear_name(f);
                f["name"].type("Renamed");
                f["cb_2"].click();
              }),
              c.result);
    EXPECT_EQ(password_of(0), c.password);
    // The rename only reaches the record when the old password was verified, so a failed case
    // still reads "North".
    EXPECT_EQ(name_of(0), c.result == 0 ? "Renamed" : "North") << "stored without the old password";
  }
}

TEST_F(PlayerEditorTest, ANewPasswordAtUsePasswordIsAskedAtOnce) {
  // Ticking use_pass on a player without a password opens the password dialog at once. The stored
  // password is upper-case.
  answer_password("pass word");
  run_editor(1, [](FormDriver& f) {
    f["use_pass"].toggle();
    f["cb_2"].click();  // South had no password: nothing to verify
  });
  EXPECT_EQ(password_of(1), "PASS WORD");
}

TEST_F(PlayerEditorTest, AnEmptyNameIsRefusedAndTheFormStaysOpen) {
  EXPECT_EQ(run_editor(2, [this](FormDriver& f) {
              clear_name(f);
              // The answer is queued inside the script so it handles the box raised by the next
              // click.
              seam.answer(OK, WString("Player Name Missing"));
              f["cb_2"].click();
              // Checked after the click: an empty name shows an exclamation box and keeps the form
              // open. The second save then succeeds and returns 2.
              EXPECT_TRUE(f.form().is_open());
              EXPECT_EQ(last_box().text, "Please enter a name for this player.  A player can not be saved without a name.");
              EXPECT_EQ(last_box().icon, WMessageBox::Exclamation);
              f["name"].type("Orient");
              f["cb_2"].click();
            }),
            2);
  EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "South", "Orient", "West"}));
}

// ---- adding --------------------------------------------------------------------------------

TEST_F(PlayerEditorTest, ANewPlayerStartsAsUnknownWithTheDefaultsAndNoAllies) {
  // Index 4 equals count_players, so the editor opens a new record named "Unknown" with the
  // default range of 3.
  EXPECT_EQ(run_editor(4, [](FormDriver& f) {
              EXPECT_EQ(f["name"].text(), "Unknown");
              EXPECT_FALSE(f["use_pass"].checked());
              EXPECT_EQ(f["updown_1"].position(), 3);
              clear_name(f);
              f["name"].type("Centre");
              f["cb_2"].click();
            }),
            4);
  // The save appends the player; the record defaults checked below come from the editor, not the
  // form.
  ASSERT_EQ(count_players(), 5);
  const player_struct& p = player_array[4];
  EXPECT_EQ(name_of(4), "Centre");
  EXPECT_EQ(p.zoom_level, 1);
  EXPECT_EQ(p.last_view_hex, 0);
  EXPECT_EQ(p.default_stack_symbol, no_default_stack_symbol);
  EXPECT_EQ(p.reveal_range, 3);
  EXPECT_EQ(p.flags, 0);
  EXPECT_EQ(p.replay_delay, 10);
  // A fresh empty end record follows the new player.
  EXPECT_EQ(player_array.back().name[0], 0) << "the end record";
  // The matrix grows to five players; the new row is empty, and the existing alliances keep their
  // indices.
  EXPECT_EQ(allies(), (std::vector<std::vector<int>>{{3}, {2}, {1}, {0}, {}}));
}

TEST_F(PlayerEditorTest, ACancelledNewPlayerAddsNobodyAndSaysSo) {
  // Two rounds show that a cancelled add leaves nothing behind that changes the next attempt.
  // Closing the box behaves like cancel.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(run_editor(4, [](FormDriver& f) {
                f["name"].type("Ghost");
                f["cb_3"].click();
              }),
              -1);
    EXPECT_EQ(count_players(), 4);
    // player_name on index 4 still reads "Unknown" even though the player count stays 4.
    EXPECT_EQ(player_name(4), "Unknown");
  }
  EXPECT_EQ(run_editor(4, [](FormDriver& f) { f.close_box(); }), -1);
  EXPECT_EQ(count_players(), 4);
  EXPECT_EQ(allies(), (std::vector<std::vector<int>>{{3}, {2}, {1}, {0}}));
}

TEST_F(PlayerEditorTest, TheFirstPlayerMayBeTheGamemaster) {
  for (int answer : {Yes, No}) {
    SCOPED_TRACE(answer == Yes ? "Yes" : "No");
    reset_game_data();
    // A single default record means there are no players yet, which triggers the GAMEMASTER
    // question.
    player_array.assign(1, player_struct{});
    seam.answer(answer, WString("First Player GAMEMASTER Option"));
    if (answer == Yes) {
      // With Yes, the first answer is the password asked at once and the second is the old
      // password verified at the save.
      answer_password("boss");    // asked at once
      answer_password("BOSS");    // the old password at the save
    }
    EXPECT_EQ(run_editor(0, [answer](FormDriver& f) {
                // Cancel is disabled once the first player becomes the GAMEMASTER.
                EXPECT_EQ(f["cb_3"].enabled(), answer == No);
                EXPECT_EQ(f["name"].text(), answer == Yes ? "GAMEMASTER" : "Unknown");
                clear_name(f);
                f["name"].type("Umpire");
                f["cb_2"].click();
              }),
              0);
    // Password dialogs are forms, not message boxes, so the question is still the last box
    // recorded.
    const BoxRecord& question = seam.boxes().back();
    EXPECT_EQ(question.text,
              "The first player may be defined as a GAMEMASTER. \n\r\n\rThe GAMEMASTER is able to see and move every "
              "piece  \n\ron the board, irrespective of which player the \n\rpiece actually belongs to.  Only one "
              "GAMEMASTER\n\rcan be defined for a game\n\r\n\rDo you want to have the first player be set up\n\r\tas "
              "a GAMEMASTER?");
    EXPECT_EQ(question.icon, WMessageBox::Question);
    EXPECT_EQ(question.buttons, WMessageBox::YesNo);
    // Typing "Umpire" does not rename a GAMEMASTER.
    EXPECT_EQ(name_of(0), answer == Yes ? "GAMEMASTER" : "Umpire") << "the GAMEMASTER's name never changes";
    EXPECT_EQ(player_array[0].flags, answer == Yes ? 15 : 0);
    EXPECT_EQ(password_of(0), answer == Yes ? "BOSS" : "");
  }
}

TEST_F(PlayerEditorTest, AFailedEnlargementKeepsThePlayers) {
  // Every allocation is refused, so making room for a fifth player fails.
  refuse_allocation = [](std::size_t) { return true; };
  seam.answer(OK, WString("Memory Allacation Error!"));
  dialog_result = 4;
  // No script is registered, so the form is driven directly. It shows one Stop box and closes with
  // -1 before any script could run.
  player_info_form form;
  form.create_form(nullptr);  // closes at once: no script
  EXPECT_EQ(dialog_result, -1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Can not create player array.  Action Aborted.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Stop);
  // Names, password and alliances are all untouched after the failed enlargement.
  EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "South", "East", "West"}));
  EXPECT_EQ(password_of(0), "NORTH");
  EXPECT_EQ(allies(), (std::vector<std::vector<int>>{{3}, {2}, {1}, {0}}));
}

// ---- deleting, through the player list -------------------------------------------------------

TEST_F(PlayerEditorTest, DeletionIsRefusedWithItsMessages) {
  struct Case {
    const char* name;
    int player;
    std::function<void()> change;
    std::vector<int> answers;  // boxes and password dialogs after the click
    const char* caption;
    const char* text;
  } cases[] = {
      {"logged on", 0, [] {}, {OK}, "Can Not Delete Logged In Player",
       "Operation Cancelled.  You are logged-in as the player to be deleted.  \n\rPlease log-in as another player."},
      {"owns a class", 2, [] {}, {OK}, "Piece Class Condition Found",
       "This operation is being cancelled because one or  \n\rmore piece classes were found assigned to this player.   "
       "\n\rPlease edit the class defintions and try again.  \n\r( Armor )"},
      {"owns a stack definition", 3, [] { class_array[2].owner = owner_all_players; }, {OK},
       "Stack Symbol Condition Found",
       "This operation is being cancelled because one or  \n\rmore stack symbols were found assigned to this player.   "
       "\n\rPlease edit the stack defintions and try again.  \n\r( Unit 2 )"},
      {"not confirmed", 1, [] {}, {Cancel}, "Confirm Player Deletion",
       "Are you sure you want to remove this player?  \n\r(Note: Removing a player will automatically clear \n\r the "
       "turn replay.  Additionally, removing a player \n\rin a game with playing cards will likely \n\rcause the game "
       "to become unstable.)  \n\rThis Delete Action can not be UNDONE."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    arrange();
    c.change();
    // The pushed entry makes a cleared replay visible, because the buffer would then differ from
    // the copy.
    start_history();
    history_buffer.push_back(99);  // a recorded action, to show the replay is kept
    const auto history = history_buffer;
    // Each answer is matched to its box by caption. "not confirmed" cancels the confirmation; the
    // others just acknowledge the refusal.
    for (int a : c.answers) seam.answer(a, WString(c.caption));
    seam.on_form("select_player_form", [&](FormDriver& f) {
      f["playerbox"].pick_item(c.player);
      f["delete_player"].click();
      // Cancel closes the list so create_form returns.
      f["cancel"].click();
    });
    select_player_form list;
    list.create_form(nullptr);
    EXPECT_EQ(last_box().text, c.text);
    EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "South", "East", "West"}));
    EXPECT_EQ(history_buffer, history);
  }
  // No password, or three wrong ones, or a cancelled one: nothing is deleted.
  for (int wrong_then : {0, 1}) {
    arrange();
    // South gets a password, so a confirmed deletion still has to verify it.
    std::memcpy(player_array[1].password, "SOUTH", 5);
    seam.answer(OK, WString("Confirm Player Deletion"));
    if (wrong_then == 0) {
      // Three wrong answers, each followed by an acknowledged failure box, end the attempt. The
      // other round gives an empty answer instead.
      for (const char* a : {"x", "y", "z"}) answer_password(a);
      for (int i = 0; i < 3; ++i) seam.answer(OK, WString("Verification Failure"));
    } else {
      answer_password("");
    }
    seam.on_form("select_player_form", [&](FormDriver& f) {
      f["playerbox"].pick_item(1);
      f["delete_player"].click();
      f["cancel"].click();
    });
    select_player_form list;
    list.create_form(nullptr);
    EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "South", "East", "West"}));
  }
}

TEST_F(PlayerEditorTest, DeletingAPlayerRenumbersEveryoneAfterHim) {
  // West is logged on; South goes. East owns Armor, West owns Guns and a stack; the free
  // class slot names South; South's pool, West's hand and deck.
  current_player = 3;
  std::memcpy(player_array[1].password, "SOUTH", 5);
  start_history();
  history_buffer.push_back(99);
  seam.answer(OK, WString("Confirm Player Deletion"));
  // Verification is answered in lower case, "south", and matches as in the editor tests.
  answer_verification(seam, "south");
  seam.on_form("select_player_form", [](FormDriver& f) {
    f["playerbox"].pick_item(1);
    f["delete_player"].click();
    // The list refreshes at once: three rows, with West moved up to row 2.
    ASSERT_EQ(f["playerbox"].rows(), 3);
    EXPECT_EQ(f["playerbox"].row(2), "West");
    f["cancel"].click();
  });
  select_player_form list;
  list.create_form(nullptr);

  EXPECT_EQ(player_names(), (std::vector<std::string>{"North", "East", "West"}));
  // Three players plus the end record.
  EXPECT_EQ(player_array.size(), 4u) << "the end record moved down with the players";
  // Index 3 becomes 2, so the session follows West.
  EXPECT_EQ(current_player, 2) << "the session stays with West";
  EXPECT_EQ(player_name(current_player), "West");
  // Owners above South's index move down by one: East 2 becomes 1, West 3 becomes 2. North's 0 and
  // the all-players owner are unchanged.
  EXPECT_EQ(class_array[0].owner, 0);
  EXPECT_EQ(class_array[1].owner, 1) << "Armor stays East's";
  EXPECT_EQ(class_array[2].owner, 2) << "Guns stay West's";
  EXPECT_EQ(class_array[4].owner, owner_all_players);
  EXPECT_EQ(stack_def_array[0].owner, 2);
  EXPECT_EQ(stack_def_array[1].owner, owner_all_players);
  // South's own pool is not handed to anyone; it gets owner_no_players.
  EXPECT_EQ(pool_array[0].owner, owner_no_players) << "South's pool stays hidden";
  EXPECT_EQ(pool_array[1].owner, 2);
  EXPECT_EQ(pool_array[2].owner, 2);
  EXPECT_EQ(pool_array[3].owner, owner_all_players);
  // North–West becomes the pair 0–2, and East loses South as an ally, leaving an empty row.
  EXPECT_EQ(allies(), (std::vector<std::vector<int>>{{2}, {}, {0}}));
  // The replay starts afresh.
  const auto after = history_buffer;
  start_history();
  EXPECT_EQ(after, history_buffer);
  EXPECT_EQ(game_changed, 1);
}

// ---- pictures ----------------------------------------------------------------------------------

WBitmap flat_picture(int width, int height, WColor color) {
  // A single-colour picture means any one pixel tells which file was loaded.
  WBitmap b;
  b.create(width, height);
  b.fill(color);
  return b;
}

TEST_F(PlayerEditorTest, APictureFromElsewhereIsCopiedBesideTheGameAndKeptByName) {
  std::filesystem::create_directories(home / "elsewhere");
  // The file sits outside the game folder and has two dots before its extension.
  const WFilePath chosen((home / "elsewhere" / "Flag.Of.Gold.bmp").string().c_str());
  ASSERT_TRUE(flat_picture(40, 20, WColor(255, 0, 0)).save(chosen, 24));
  seam.answer_file(chosen.text());
  run_editor(1, [](FormDriver& f) {
    f["browse"].click();
    EXPECT_TRUE(f["pictb_1"].visible());
    EXPECT_FALSE(f["no_pic_label"].visible());
    f["cb_2"].click();
  });
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  const FileDialogRecord& dialog = seam.file_dialogs()[0];
  EXPECT_EQ(dialog.title, "Select Player Picture File");
  EXPECT_EQ(dialog.ok_text, "Select");
  ASSERT_EQ(dialog.filters.size(), 2u);
  EXPECT_EQ(dialog.filters[0].first, "Bitmap Picture Files (*.BMP)");
  EXPECT_EQ(dialog.filters[1].first, "All Files (*.*)");
  // The file dialog starts in the game's folder.
  EXPECT_EQ(dialog.start_folder, game_file_path.directory());
  // Only the final extension is dropped from the stored name, and the file is copied into the game
  // folder.
  EXPECT_EQ(picture_of(1), "Flag.Of.Gold");
  EXPECT_TRUE(std::filesystem::exists(home / "game" / "Flag.Of.Gold.bmp"));

  // Found there when the editor opens again; Clear Picture forgets it.
  run_editor(1, [](FormDriver& f) {
    EXPECT_TRUE(f["pictb_1"].visible());
    f["cb_1"].click();
    EXPECT_FALSE(f["pictb_1"].visible());
    EXPECT_TRUE(f["no_pic_label"].visible());
    f["cb_2"].click();
  });
  EXPECT_EQ(picture_of(1), "");
}

TEST_F(PlayerEditorTest, AMissingPictureOffersToBrowseAgain) {
  const WString missing = WFilePath((home / "nowhere" / "GONE.BMP").string().c_str()).text();
  seam.answer_file(missing);
  // The chosen file does not exist. Cancel declines the offer to browse again, so no picture is
  // set.
  seam.answer(Cancel, WString("Picture File Not Found"));
  run_editor(1, [this](FormDriver& f) {
    f["browse"].click();
    EXPECT_EQ(last_box().text,
              "The picture file for this player was not found in the game folder/directory. \n\rDo you want to "
              "browse all folders to try and find this file?");
    EXPECT_FALSE(f["pictb_1"].visible());
    f["cb_2"].click();
  });
  EXPECT_EQ(picture_of(1), "");
}

TEST_F(PlayerEditorTest, APictureIsScaledToFitItsBox) {
  ASSERT_TRUE(flat_picture(40, 20, WColor(0, 0, 255)).save(WFilePath((home / "game" / "wide.bmp").string().c_str()), 24));
  set_record_text(player_array[1].picture_file, "wide");
  struct Case {
    int width, height, out_width, out_height;
  } cases[] = {{100, 100, 100, 50}, {30, 30, 30, 15}, {40, 20, 40, 20}, {10, 50, 10, 5}, {81, 21, 42, 21}};
  for (const Case& c : cases) {
    const WBitmap b = player_picture_bitmap(1, c.width, c.height);
    EXPECT_EQ(b.width(), c.out_width) << c.width << "x" << c.height;
    EXPECT_EQ(b.height(), c.out_height) << c.width << "x" << c.height;
    EXPECT_EQ(b.pixel(b.width() / 2, b.height() / 2), WColor(0, 0, 255));
  }
  // No picture chosen: the built-in one; no player: nothing.
  const WBitmap built_in = player_picture_bitmap(2, 32, 48);
  EXPECT_EQ(built_in.width(), 32);
  EXPECT_EQ(built_in.height(), 32);
  // -1, the end record's index 4 and 255 all give an empty bitmap.
  for (int nobody : {-1, 4, 255}) EXPECT_TRUE(player_picture_bitmap(nobody, 32, 32).empty()) << nobody;
}

// A picture file of a few bytes that declares a giant is refused before it is decoded:
// the player's card shows the built-in picture, and the editor says why it shows none.
TEST_F(PlayerEditorTest, AGiantPictureIsRefusedBeforeItIsDecoded) {
  // Only the header declares 8000x8000, so the file stays small on disk.
  ASSERT_TRUE(write_giant_bmp(home / "game" / "giant.bmp", 8000, 8000));  // 256 MB once decoded
  set_record_text(player_array[1].picture_file, "giant");
  const WBitmap shown = player_picture_bitmap(1, 32, 32);
  const WBitmap built_in = player_picture_bitmap(2, 32, 32);
  ASSERT_EQ(shown.width(), built_in.width());
  // The refused picture falls back to the built-in one, compared at three sample pixels.
  for (WPoint at : {WPoint{1, 1}, WPoint{16, 8}, WPoint{16, 24}}) EXPECT_EQ(shown.pixel(at.x, at.y), built_in.pixel(at.x, at.y));

  set_record_text(player_array[1].picture_file, "");
  // Browsing to the same file shows a box naming the file and its size, and no picture name is
  // stored.
  seam.answer_file(WFilePath((home / "game" / "giant.bmp").string().c_str()).text());
  seam.answer(OK, WString("Memory Allocation Error"));
  run_editor(1, [this](FormDriver& f) {
    f["browse"].click();
    EXPECT_EQ(last_box().text, "Error Code: Bitmap not loaded: giant.bmp (8000 x 8000 pixels) is larger than a player "
                               "picture may be.");
    EXPECT_FALSE(f["pictb_1"].visible());
    f["cb_2"].click();
  });
  EXPECT_EQ(picture_of(1), "");
}

TEST_F(PlayerEditorTest, APictureNameNeverLeadsOutOfThePictureFolders) {
  // A picture of that name above the game's folder, and the one beside the game.
  ASSERT_TRUE(flat_picture(8, 8, WColor(0, 255, 0)).save(WFilePath((home / "flag.BMP").string().c_str()), 24));
  ASSERT_TRUE(flat_picture(8, 8, WColor(255, 0, 0)).save(WFilePath((home / "game" / "flag.BMP").string().c_str()), 24));
  // Both separator styles load the red picture beside the game, never the green one above it.
  set_record_text(player_array[1].picture_file, "..\\flag");
  EXPECT_EQ(player_picture_bitmap(1, 8, 8).pixel(4, 4), WColor(255, 0, 0));
  set_record_text(player_array[1].picture_file, "../flag");
  EXPECT_EQ(player_picture_bitmap(1, 8, 8).pixel(4, 4), WColor(255, 0, 0));

  // And a game file keeps only the name.
  map_file_path = WFilePath("/games/test/TEST.MAP");
  map_version = 2;
  terrain_symbol_count = 0;
  // After a write and read, a name with a drive and parent steps comes back as just "flag".
  set_record_text(player_array[1].picture_file, "C:\\..\\..\\secret/flag");
  ASSERT_EQ(write_game_file(), 1);
  reset_game_data();
  ASSERT_EQ(read_game_file(), 1);
  EXPECT_EQ(picture_of(1), "flag");
}

}  // namespace
