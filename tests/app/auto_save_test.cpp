// The timed work of the main window: the auto-save copy, the auto-load at start-up and
// the auto-save period form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_form.h"
#include "app/map_commands.h"
#include "app/set_autosave_timer_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "platform/wmessagebox.h"
#include "tests/support/board_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"

namespace {

namespace fs = std::filesystem;


class AutoSaveTest : public MainWindowTest {
 protected:
  // The test set: its symbol set beside the program, board and game in `folder`.
  void write_game_set(const fs::path& folder, const char* game_name) {
    game_set_options set;
    set.program_folder = home;
    set.board_folder = folder;
    set.games = {folder / game_name};
    ::write_game_set(set);
  }
};

}  // namespace

TEST_F(AutoSaveTest, ATickWritesACopyBesideTheGameAndArmsTheTimerAgain) {
  main_form& form = *create_main_form();
  make_test_game();
  game_file_path = path_of(home / "KURSK.OPS");
  can_save = 1;
  autosave_minutes = 10;
  run_autosave(form);
  EXPECT_TRUE(fs::exists(home / "KURSK-AUTOSAVE.OPS"));
  EXPECT_FALSE(fs::exists(home / "KURSK.OPS")) << "the game's own file is not touched";
  EXPECT_EQ(game_file_path, path_of(home / "KURSK.OPS")) << "the path is put back";
  EXPECT_TRUE(form.autosave_timer->running());
  EXPECT_EQ(form.autosave_timer->interval(), 600'000);

  // While a game is being opened no copy is written, and the timer keeps going.
  fs::remove(home / "KURSK-AUTOSAVE.OPS");
  form.autosave_timer->stop();
  game_load_in_progress = 1;
  run_autosave(form);
  EXPECT_FALSE(fs::exists(home / "KURSK-AUTOSAVE.OPS"));
  EXPECT_TRUE(form.autosave_timer->running());
  game_load_in_progress = 0;

  // Without a game that may be saved the timer is left to stop.
  form.autosave_timer->stop();
  can_save = 0;
  run_autosave(form);
  EXPECT_FALSE(form.autosave_timer->running());
}

TEST_F(AutoSaveTest, TheStartUpLoadsTheNewestSavedGameAfterItsNotice) {
  write_game_set(home / "Saved Games", "NEWEST.OPS");
  main_form& form = *create_main_form();
  seam.answer(WMessageBox::IdOK, "Ready To Auto-Load Most Current Game Found:");
  seam.on_form("log_on_form", [](FormDriver& f) {  // the game has players: one of them logs on
    f["playerbox"].pick_item(1);
    f["log_in"].click();
  });
  form.repaint_window();  // the first paint starts the start-up timer
  seam.advance_ms(2000);
  EXPECT_EQ(current_player, 1);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "The game file:  NEWEST   is the most recent found.  \n\rIt will automatically be loaded now.  \n\r\n\rTo "
            "toggle this auto-load feature, go to 'Main Menu | Preferences'.  ");
  EXPECT_EQ(game_file_path.file_name(), "NEWEST.OPS");
  EXPECT_GT(hex_count, 0);
  EXPECT_EQ(can_save, 1);
  EXPECT_FALSE(form.splash_screen->visible());
  EXPECT_EQ(form.current_prompt_code, 1);
  EXPECT_EQ(game_to_open, -1);
}

TEST_F(AutoSaveTest, WithAutoLoadOffTheStartUpLoadsNothing) {
  write_game_set(home / "Saved Games", "NEWEST.OPS");
  main_form& form = *create_main_form();
  auto_load_last_game = 0;
  form.repaint_window();
  seam.advance_ms(2000);
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(hex_count, 0);
}

TEST_F(AutoSaveTest, ThePeriodFormShowsTheKeptPeriodInStepsOfFive) {
  autosave_minutes = 17;
  seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Auto-Save Game File");
    EXPECT_EQ(f["textb_1"].text(), "15");
    f["updown_1"].step(+1);
    EXPECT_EQ(f["textb_1"].text(), "20");
    f["ok"].click();
  });
  set_autosave_timer_form form;
  form.create_form(nullptr);
  EXPECT_EQ(autosave_minutes, 20);

  seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
    f["updown_1"].step(-1);
    f["cancel"].click();
  });
  set_autosave_timer_form again;
  again.create_form(nullptr);
  EXPECT_EQ(autosave_minutes, 20) << "Cancel changes nothing";
}
