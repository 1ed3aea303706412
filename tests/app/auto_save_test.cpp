// The timed work of the main window: the auto-save copy, the auto-load at start-up and
// the auto-save period form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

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
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "platform/wmessagebox.h"
#include "ui/dialog_values.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/moves.h"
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

  // The fixture game on the board as the file KURSK.OPS names it, with its history: a move
  // and a save.
  main_form& open_replayable_game() {
    main_form& form = open_with_game();
    game_file_path = path_of(home / "KURSK.OPS");
    // The menu bar's first opening brings the game's grid setting in line with the set:
    // done here, it is no change of the replay's.
    FormDriver(form).open_menu(1);
    FormDriver(form).close_menus();
    return form;
  }

  // Replay > Show All with "STOP after each move": the playback on the test clock, `at_pause`
  // run at the first pause, which then continues with OK; the second pause quits.
  void replay_stopping_after_each(main_form& form, const std::function<void()>& at_pause) {
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["stop_button"].pick();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    seam.on_form("replay_paused_form", [&](FormDriver& f) {
      at_pause();
      f["cb_1"].click();
    });
    seam.on_form("replay_paused_form", [this](FormDriver& f) {
      seam.answer(WMessageBox::IdNo, "Further Actions");  // asked once the replay is over
      f["cb_2"].click();
    });
    FormDriver(form).menu_item(1028).click();
  }

  // Undo with "view the action first" (the playback hidden, on the test clock, `during` run
  // once the playback has begun) and "No" to undoing it after all.
  void view_last_action_and_keep_it(main_form& form, const std::function<void()>& during) {
    seam.on_form("control_replay_form", [&](FormDriver& f) {
      seam.advance_ms(500);
      during();
      for (int ms = 0; ms < 20000 && f.form().is_open(); ++ms) seam.advance_ms(1);
    });
    seam.answer(WMessageBox::IdYes, "Last Action Information");
    seam.answer(WMessageBox::IdNo, "Undo Last Action");
    undo_command(form);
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

TEST_F(AutoSaveTest, ATickDuringAReplayOrUndosViewWritesTheGameNotTheReplaysPieces) {
  const fs::path copy = home / "KURSK-AUTOSAVE.OPS";
  struct replay_case {
    const char* name;
    std::function<void(main_form&, const std::function<void()>&)> run;
  };
  const replay_case cases[] = {
      {"a replay paused after its first action",
       [this](main_form& form, const std::function<void()>& tick) { replay_stopping_after_each(form, tick); }},
      {"undo's view of the last action",
       [this](main_form& form, const std::function<void()>& tick) { view_last_action_and_keep_it(form, tick); }},
  };
  for (const replay_case& c : cases) {
    SCOPED_TRACE(c.name);
    main_form& form = open_replayable_game();
    finish_move_of({1}, {30});  // the last action, which undo shows again
    fs::remove(copy);
    autosave_minutes = 5;
    arm_autosave(form);
    const std::string game = game_file_bytes(current_game());
    c.run(form, [&] {
      seam.advance_ms(5 * 60'000);  // the period ends while the replay holds the pieces
      EXPECT_EQ(game_set_aside, 1) << "the tick fell during the replay";
    });
    EXPECT_EQ(game_set_aside, 0);
    ASSERT_TRUE(fs::exists(copy)) << "the copy is written once the replay is over";
    EXPECT_TRUE(read_bytes(copy) == game) << "the copy holds the game as it stands, names, pools and marks";
    EXPECT_TRUE(game_file_bytes(current_game()) == game) << "the replay put the game back";
    EXPECT_TRUE(form.autosave_timer->running()) << "and the next period runs";
    form.autosave_timer->stop();
    destroy_main_form();  // the next case opens a window of its own
  }
}

TEST_F(AutoSaveTest, EverySaveAskedForDuringAReplayIsRefusedAndTheGameStays) {
  main_form& form = open_replayable_game();
  const fs::path file = home / "KURSK.OPS";
  struct save_path {
    const char* name;
    std::function<void(main_form&)> ask;
  };
  const save_path paths[] = {
      // Show All holds the button and so File > Save; undo's view holds the whole window.
      {"the toolbar's save, were its button reached",
       [](main_form& f) {
         WEventData none;
         f.save_click(f, *f.save_button, none);
       }},
      {"File > Save As", [](main_form& f) { FormDriver(f).menu_item(1006).click(); }},
      {"a direct write, as board resizing makes", [](main_form&) { EXPECT_EQ(write_game_file(), 0); }},
      {"the question before the game is replaced",
       [](main_form&) {
         query_save_game();
         EXPECT_EQ(dialog_result, 0) << "the caller stops: the game stays";
       }},
      {"a close of the window with the game changed",
       [](main_form& f) {
         game_changed = 1;
         WEventData none;
         EXPECT_TRUE(f.query_close(f, f, none)) << "the window stays";
       }},
      {"a close of the window with the game saved",
       [](main_form& f) {
         game_changed = 0;
         WEventData none;
         EXPECT_TRUE(f.query_close(f, f, none)) << "the window stays";
       }},
  };
  const std::vector<std::uint8_t> history = history_buffer;
  replay_stopping_after_each(form, [&] {
    for (const save_path& p : paths) {
      SCOPED_TRACE(p.name);
      const std::size_t boxes = seam.boxes().size();
      seam.answer(WMessageBox::IdOK, "Replay In Progress");
      p.ask(form);
      ASSERT_EQ(seam.boxes().size(), boxes + 1);
      EXPECT_EQ(seam.boxes().back().caption, "Replay In Progress");
      EXPECT_FALSE(fs::exists(file)) << "nothing is written";
      EXPECT_EQ(game_set_aside, 1) << "the replay still holds the game";
      EXPECT_TRUE(history_buffer == history) << "no game-saved record is added";
    }
  });
  EXPECT_EQ(app_main_form, &form) << "the program is still running";
  EXPECT_GT(piece_count, 0);
  // Once the replay is over the game saves as ever.
  FormDriver(form)["save_button"].click();
  EXPECT_TRUE(fs::exists(file));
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
