// The main menu's commands, chosen as the user chooses them: the menu bar opened (so the
// menu-state refresh sets the check marks the commands read) and the item clicked.
#include "app/menu_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/application.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "app/main_form_menus.h"
#include "app/prompt.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/info_boxes.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "extras/extras_services.h"
#include "files/binary_encoding.h"
#include "files/board_file.h"
#include "files/saved_game.h"
#include "files/saved_game_bridge.h"
#include "files/settings_files.h"
#include "history/history_services.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "platform/wstatusbar.h"
#include "players/players_services.h"
#include "data/settings_lists.h"
#include "tests/support/board_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_set_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/symbol_fixture.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"
#include "tests/support/view_window.h"
#include "ui/dialog_values.h"
#include "ui/prog_bar.h"
#include "tests/support/source_tree.h"

namespace {

namespace fs = std::filesystem;

// Appends a slash to the native path, so the result reads as a folder and compares equal to the
// folder paths the program keeps, such as the saved-games folder and a picker's start folder.
WFilePath folder_of(const fs::path& p) { return WFilePath::from_native(p.string() + "/"); }

// Fixture for the menu tests. Each test drives the main window through FormDriver and scripts the
// dialogs and message boxes through `seam` before the click that shows them.
class MenuCommandsTest : public MainWindowTest {
 protected:
  // A board and a game in memory, shown as a load shows them.
  main_form& open_with_game() {
    // The steps run in order. The symbol set is made before the board, and the board's cell sizes
    // before the game. The per-hex piece counts are rebuilt last, so they match the game just made
    // and hold one entry per hex.
    main_form& form = open();
    loaded_symbol_set = make_fixture_symbol_set();
    make_test_board();
    set_board_cell_sizes();
    make_test_game();
    rebuild_hex_piece_counts();
    // With can_save set, the save commands and the save button are offered, as after a load that
    // may be saved.
    can_save = 1;
    enable_game_menus(form);
    show_game_view(form);
    return form;
  }

  // A game set on disk: the symbol set beside the program, the board and the game in
  // `folder`. Nothing of it stays in memory.
  void write_game_set(const fs::path& folder, const std::vector<std::string>& game_names) {
    // Each game name is joined to `folder`; an empty list writes the symbol set and the board
    // only. The qualified call below reaches the free function that this member shadows.
    std::vector<fs::path> games;
    for (const std::string& name : game_names) games.push_back(folder / name);
    game_set_options set;
    set.program_folder = home;
    set.board_folder = folder;
    set.games = games;
    ::write_game_set(set);
  }

  // Writes the recent-games list as the program reads it: each path followed by a NUL byte, in the
  // order given (the first entry is the newest). The file is binary, so the NULs are kept.
  static void write_recent_games(const fs::path& home, const std::vector<fs::path>& games) {
    std::string list;
    for (const fs::path& game : games) list += game.string() + '\0';
    std::ofstream(home / "LASTGAME.LST", std::ios::binary) << list;
  }
};

// ---- File ---------------------------------------------------------------------------

TEST_F(MenuCommandsTest, NewGameCancelledAtTheSaveQuestionChangesNothing) {
  // The prompt, path, change mark and hex count are set up first, so the test can see that none of
  // them moves.
  main_form& form = open_with_game();
  game_file_path = path_of(home / "KEEP.OPS");
  show_prompt(form, prompt_zoom_in);
  game_changed = 1;
  const int cells = hex_count;
  // The unsaved-changes question is asked only because game_changed is set; Cancel there ends the
  // command before any name form or picker.
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  FormDriver(form).menu_item(1001).click();
  EXPECT_EQ(form.current_prompt_code, prompt_zoom_in) << "not even the prompt changes";
  EXPECT_EQ(game_file_path, path_of(home / "KEEP.OPS"));
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(hex_count, cells);
  EXPECT_TRUE(seam.forms_run().empty()) << "no name is asked for";
}

TEST_F(MenuCommandsTest, NewGameWithoutANameStopsAndTheLoadedGameKeepsItsName) {
  // No game: the prompt goes back to "No game loaded".
  main_form& form = open();
  // The handler runs when the name form is shown. Cancel with the box empty leaves the program
  // with no game, so the prompt is the no-game one.
  seam.on_form("edit_text_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter New Game Name");
    EXPECT_EQ(f["textbox"].text(), "");
    f["cancel_button"].click();
  });
  FormDriver(form).menu_item(1001).click();
  EXPECT_EQ(form.current_prompt_code, prompt_no_game);
  // The window is destroyed so that the second half starts from a fresh main window with a game.
  destroy_main_form();

  // A loaded game stays loaded under its own name: the status line names it, and a save
  // writes its file, not a nameless ".OPS" beside it.
  main_form& with_game = open_with_game();
  // The folder exists so that the later save can write BATTLE.OPS into it.
  fs::create_directories(home / "games");
  game_file_path = path_of(home / "games" / "BATTLE.OPS");
  show_prompt(with_game, prompt_normal);
  game_changed = 0;
  const int pieces = piece_count;
  seam.on_form("edit_text_form", [](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Enter New Game Name") << "asked as for a game without a name";
    // OK with an empty name acts like Cancel: the loaded game keeps its path, its pieces and its
    // status text.
    f["ok_button"].click();  // OK with no name
  });
  FormDriver(with_game).menu_item(1001).click();
  EXPECT_EQ(with_game.current_prompt_code, prompt_normal);
  EXPECT_EQ(with_game.status_bar->text(1), "Game:  BATTLE");
  EXPECT_EQ(piece_count, pieces);
  EXPECT_EQ(game_file_path, path_of(home / "games" / "BATTLE.OPS"));
  // This item is the save that the comment above speaks of. It must write the old name and no
  // ".OPS" made from the empty name.
  FormDriver(with_game).menu_item(1005).click();
  EXPECT_TRUE(fs::exists(home / "games" / "BATTLE.OPS"));
  EXPECT_FALSE(fs::exists(home / "games" / ".OPS"));
}

TEST_F(MenuCommandsTest, NewGameAsksForTheBoardAndLivesBesideIt) {
  // Writes the symbol set and TESTMAP.MAP in "boards" with no games, so a new game can be built on
  // that board.
  write_game_set(home / "boards", {});
  fs::create_directories(home / "Games");
  main_form& form = open();
  // Set after open(), so the picker's start folder comes from this value and not from whatever the
  // start-up read.
  default_paths.saved_games_folder = folder_of(home / "Games");
  seam.on_form("edit_text_form", [](FormDriver& f) {
    f["textbox"].type("Kursk");
    f["ok_button"].click();
  });
  // Queues the board picker's answer; the name form runs first, then this picker.
  seam.answer_file(path_of(home / "boards" / "TESTMAP.MAP").text());
  FormDriver(form).menu_item(1001).click();

  // With no board loaded, the picker starts in the saved-games folder. The second new game, below,
  // starts in the loaded board's folder.
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(WFilePath(seam.file_dialogs()[0].start_folder), folder_of(home / "Games"))
      << "without a board the picker opens in the saved-games folder";
  EXPECT_GT(hex_count, 0);
  // The game's path takes the board's folder and the name as typed, with no extension. The save
  // adds the extension later.
  EXPECT_EQ(game_file_path.directory(), folder_of(home / "boards").directory());
  EXPECT_EQ(game_file_path.name(), "Kursk") << "the name as typed, no extension";
  EXPECT_EQ(game_file_path.extension(), "");
  // One piece count per hex, the same invariant that open_with_game keeps by rebuilding the
  // counts.
  EXPECT_EQ(hex_piece_counts.size(), static_cast<std::size_t>(hex_count));
  EXPECT_EQ(current_player, visitor_logged_on);
  EXPECT_EQ(zoom_level, 0);
  EXPECT_EQ(view_origin_hex, 0);
  EXPECT_EQ(piece_count, 0) << "a new game has no pieces";
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  // Twelve menu titles on the bar mean that the game menus were enabled.
  EXPECT_EQ(FormDriver(form).menu_titles().size(), 12u) << "the game menus are on the bar";
  EXPECT_EQ(can_save, 1);
  EXPECT_TRUE(form.save_button->enabled()) << "the new game can be saved";

  // A second new game: the picker opens in the loaded board's folder; cancelled, the
  // board stays and the path names the new game in the saved-games folder.
  seam.on_form("edit_text_form", [](FormDriver& f) {
    f["textbox"].type("Orel");
    f["ok_button"].click();
  });
  // The board picker is cancelled this time. The loaded board stays, and the new name is joined to
  // the saved-games folder instead of the board's folder.
  seam.cancel_file();
  FormDriver(form).menu_item(1001).click();
  ASSERT_EQ(seam.file_dialogs().size(), 2u);
  EXPECT_EQ(WFilePath(seam.file_dialogs()[1].start_folder), folder_of(home / "boards"));
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_GT(hex_count, 0);
  EXPECT_EQ(game_file_path, folder_of(home / "Games").joined("Orel"));
}

TEST_F(MenuCommandsTest, SaveAsEndsTheHistoryWithASavedRecordAndKeepsTheViewOfAPlayer) {
  // stores_view is true only for player 0: only then are the view hex, zoom and replay delay
  // copied into player_array[0] on save. Indices -1 and -2 leave that record as it was.
  struct Case {
    std::int32_t player;
    bool stores_view;
  };
  // Each case opens a fresh window and removes its files at the end, so the file checks of one
  // case do not see the last case's output.
  for (const Case c : {Case{0, true}, Case{-1, false}, Case{-2, false}}) {
    SCOPED_TRACE(c.player);
    main_form& form = open_with_game();
    game_file_path = path_of(home / "OLD.OPS");
    const player_struct before = player_array[0];
    current_player = c.player;
    view_origin_hex = 17;
    zoom_level = 2;
    replay_delay = 9;
    game_changed = 1;
    show_prompt(form, prompt_zoom_in);
    seam.answer_file(path_of(home / "NEW.OPS").text());
    FormDriver(form).menu_item(1006).click();

    EXPECT_TRUE(fs::exists(home / "NEW.OPS"));
    // A successful Save As appends three bytes to the end of the history; the test checks those
    // three bytes and nothing before them.
    ASSERT_GE(history_buffer.size(), 3u);
    EXPECT_EQ(std::vector<std::uint8_t>(history_buffer.end() - 3, history_buffer.end()),
              (std::vector<std::uint8_t>{253, 22, 254}));
    EXPECT_EQ(game_changed, 0);
    // Reads the list back from disk, so the check covers what was written and not only memory.
    read_recent_games();
    EXPECT_EQ(recent_game_paths[0], path_of(home / "NEW.OPS"));
    EXPECT_EQ(form.current_prompt_code, prompt_zoom_in);
    const player_struct& after = player_array[0];
    if (c.stores_view) {
      EXPECT_EQ(after.last_view_hex, 17);
      EXPECT_EQ(after.zoom_level, 2);
      EXPECT_EQ(after.replay_delay, 9);
    } else {
      EXPECT_EQ(after.last_view_hex, before.last_view_hex);
      EXPECT_EQ(after.zoom_level, before.zoom_level);
      EXPECT_EQ(after.replay_delay, before.replay_delay);
    }
    // NEW.OPS and LASTGAME.LST are removed so the next case must write them again.
    destroy_main_form();
    fs::remove(home / "NEW.OPS");
    fs::remove(home / "LASTGAME.LST");
  }
}

TEST_F(MenuCommandsTest, ASaveAsThatWroteNothingChangesNothing) {
  main_form& form = open_with_game();
  game_file_path = path_of(home / "OLD.OPS");
  game_changed = 1;
  // The history is copied so that a failed save can be shown to have appended no record.
  const std::vector<std::uint8_t> history = history_buffer;

  seam.cancel_file();  // the name picker cancelled
  FormDriver(form).menu_item(1006).click();
  EXPECT_EQ(history_buffer, history);
  EXPECT_EQ(game_changed, 1);
  // No recent-games file appears when nothing was saved, since the test never writes one itself.
  EXPECT_FALSE(fs::exists(home / "LASTGAME.LST"));

  // A folder that does not exist: the write fails, and says so.
  seam.answer_file(path_of(home / "gone" / "NEW.OPS").text());
  seam.answer(WMessageBox::IdOK, "Game File Error");
  FormDriver(form).menu_item(1006).click();
  EXPECT_EQ(history_buffer, history) << "no saved record for a game that was not saved";
  EXPECT_EQ(game_changed, 1);
  EXPECT_FALSE(fs::exists(home / "LASTGAME.LST")) << "the recent games are left as they were";
}

TEST_F(MenuCommandsTest, FileOpenClearsTheChangesButACancelledSaveQuestionKeepsThem) {
  // The game set gives KURSK.OPS a board and a symbol set beside it, so the later open can load
  // it.
  write_game_set(home / "games", {"KURSK.OPS"});
  main_form& form = open_with_game();
  game_changed = 1;
  // Cancel at the save question ends the open before the picker: no file dialog, and the mark
  // stays.
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  FormDriver(form).menu_item(1003).click();
  EXPECT_EQ(game_changed, 1) << "the game was not replaced: its changes are still unsaved";
  EXPECT_TRUE(seam.file_dialogs().empty());

  // No discards the changes. The picker then answers with KURSK.OPS, and the log-on form is
  // answered as the visitor.
  seam.answer(WMessageBox::IdNo, "Current Game Not Saved!");
  seam.answer_file(path_of(home / "games" / "KURSK.OPS").text());
  seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });
  FormDriver(form).menu_item(1003).click();
  // The loaded file's path replaces the old one and its load clears the change mark.
  EXPECT_EQ(game_file_path, path_of(home / "games" / "KURSK.OPS"));
  EXPECT_EQ(game_changed, 0);
  EXPECT_EQ(can_save, 1);
}

TEST_F(MenuCommandsTest, ARecentGameItemOpensItsEntryAndLeavesTheChangeMarkToTheLoad) {
  write_game_set(home / "games", {"NEWEST.OPS", "OLDER.OPS"});
  // NEWEST comes first in the list and OLDER second, and item 1011 opens the second entry. That
  // shows the item's offset into the list.
  write_recent_games(home, {home / "games" / "NEWEST.OPS", home / "games" / "OLDER.OPS"});
  main_form& form = open();
  seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });
  // The click goes through the bar's opening, which fills the recent-game items from the list just
  // written.
  FormDriver(form).menu_item(1011).click();  // opening the bar lists the recent games
  EXPECT_EQ(game_file_path, path_of(home / "games" / "OLDER.OPS"));
  EXPECT_TRUE(seam.file_dialogs().empty()) << "no picker for a recent game";
  // game_to_open is back at -1 once the load is done, as it is after the cancelled load below.
  EXPECT_EQ(game_to_open, -1);
  EXPECT_GT(hex_count, 0);

  // With unsaved changes and the save question cancelled, the mark stays.
  game_changed = 1;
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  // Item 1010 names NEWEST; Cancel at the save question keeps OLDER loaded and its mark set.
  FormDriver(form).menu_item(1010).click();
  EXPECT_EQ(game_file_path, path_of(home / "games" / "OLDER.OPS"));
  EXPECT_EQ(game_changed, 1);
  EXPECT_EQ(game_to_open, -1);
}

TEST_F(MenuCommandsTest, ExitAsksOnceTheMenuHasClosed) {
  main_form& form = open();
  // The click only posts the close. No box appears until the posted events are delivered, after
  // the menu handler has returned.
  FormDriver(form).menu_item(1008).click();
  EXPECT_TRUE(seam.boxes().empty()) << "the close request waits for the menu's handler to end";
  seam.answer(WMessageBox::IdCancel, "Confirmation");
  // Delivering the posted close shows the confirmation; Cancel keeps the window open.
  deliver_posted_events();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Really want to exit?");
  EXPECT_TRUE(form.is_open());

  // The second time OK is queued, and the window closes once the posted close is run.
  FormDriver(form).menu_item(1008).click();
  seam.answer(WMessageBox::IdOK, "Confirmation");
  deliver_posted_events();
  EXPECT_FALSE(form.is_open());
}

TEST_F(MenuCommandsTest, TheAcceleratorsRunTheirFileCommands) {
  main_form& form = open_with_game();
  // game_changed is 0, so Ctrl+S below writes at once, with no question.
  game_file_path = path_of(home / "ACC.OPS");
  game_changed = 0;
  FormDriver f(form);

  seam.cancel_file();
  // Each accelerator is a Ctrl chord. The picker titles tell Open from Save As, and the file on
  // disk shows Save.
  f.press_key('O', ControlFlag);
  ASSERT_EQ(seam.file_dialogs().size(), 1u);
  EXPECT_EQ(seam.file_dialogs()[0].title, "Select an VXO Saved Game to Load") << "Ctrl+O: Open";

  f.press_key('S', ControlFlag);
  EXPECT_TRUE(fs::exists(home / "ACC.OPS")) << "Ctrl+S: Save";

  seam.cancel_file();
  f.press_key('A', ControlFlag);
  ASSERT_EQ(seam.file_dialogs().size(), 2u);
  EXPECT_EQ(seam.file_dialogs()[1].title, "Save Game File As") << "Ctrl+A: Save As";

  seam.on_form("edit_text_form", [](FormDriver& entry) { entry["cancel_button"].click(); });
  f.press_key('N', ControlFlag);
  EXPECT_EQ(seam.forms_run(), (std::vector<std::string>{"edit_text_form"})) << "Ctrl+N: New Game";
  // N with Ctrl runs New Game; no pop-up menu opens, which shows that the chord was not taken as
  // the plain N key.
  EXPECT_TRUE(seam.menus().empty()) << "not the hammer menu of the N key";

  // The user comes back to the main window from the name form (the headless window system
  // does not hand the activation back by itself).
  f.open_menu(0);
  f.close_menus();
  seam.answer(WMessageBox::IdCancel, "Confirmation");
  // Exit posts its close like the menu item, so the box appears only once the posted events are
  // delivered.
  f.press_key('Q', ControlFlag);
  deliver_posted_events();
  ASSERT_FALSE(seam.boxes().empty());
  EXPECT_EQ(seam.boxes().back().text, "Really want to exit?") << "Ctrl+Q: Exit";
}

// ---- Edit and New -------------------------------------------------------------------

TEST_F(MenuCommandsTest, PlayersOpensTheListOrTheEditorOfANewPlayer) {
  // The player forms take their input from dialog_result: the list reads nothing, the
  // editor the index of the player to make.
  struct Case {
    // item is the menu item clicked. with_players picks the fixture's players or a single empty
    // record. dialog_result is the value the form must read on opening.
    int item;
    bool with_players;
    std::int32_t dialog_result;
  };
  // 77 is only a marker: the list form must see dialog_result untouched, while the editor must see
  // the index it will fill.
  constexpr std::int32_t untouched = 77;
  // The list with players expects 77. The list without players, and item 1022 either way, open the
  // editor. With the fixture's players the new index is 2; with only the empty record it is 0.
  for (const Case c : {Case{1016, true, untouched}, Case{1016, false, 0}, Case{1022, true, 2}, Case{1022, false, 0}}) {
    SCOPED_TRACE(c.item);
    SCOPED_TRACE(c.with_players);
    main_form& form = open_with_game();
    // With only one empty record the program finds no players. It asks about the first player,
    // answered No below, and goes to the editor.
    if (!c.with_players) player_array = {player_struct{}};
    dialog_result = untouched;
    const std::int32_t expected = c.dialog_result;
    if (c.item == 1016 && c.with_players) {
      seam.on_form("select_player_form", [expected](FormDriver& f) {
        EXPECT_EQ(dialog_result, expected);
        f["cancel"].click();
      });
    } else {
      if (!c.with_players) seam.answer(WMessageBox::IdNo, "First Player GAMEMASTER Option");
      seam.on_form("player_info_form", [expected](FormDriver& f) {
        EXPECT_EQ(dialog_result, expected);
        f["cb_3"].click();
      });
    }
    FormDriver(form).menu_item(c.item).click();
    // Fails if any scripted answer or form handler was left unused, so a form that never opened is
    // caught.
    seam.check_all_used();
    destroy_main_form();
  }
}

// ---- Game ---------------------------------------------------------------------------

TEST_F(MenuCommandsTest, SymbolsPerHexFollowTheOverlayItemAsTheMenuShowsIt) {
  // The cases run on one window in order. Each sets its own byte before the click, so no case
  // depends on the one before.
  main_form& form = open_with_game();
  struct Case {
    int zoom;
    std::uint8_t before;
    int item;
    std::uint8_t after;
  };
  // zoom is the index into symbols_per_hex; before and after are its byte. The hundreds follow the
  // overlay or the Centered choice: for example 101 with item 1040 becomes 104, and 1 becomes 4.
  const Case cases[] = {
      {0, 101, 1040, 104},  // 4 per Hex with the overlay checked
      {0, 1, 1040, 4},      // and without
      {0, 201, 1038, 101},  // 1 (Inside Hex) keeps the overlay
      {0, 1, 1039, 200},    // 1 (Centered)
      {0, 104, 1042, 4},    // the overlay off again
      {0, 4, 1042, 104},    // and on
      {0, 200, 1042, 201},
      {0, 201, 1042, 200},
      {0, 0, 1042, 0},      // no base item checked: the byte stays
      {1, 1, 1048, 101},
      {2, 104, 1054, 4},
      {2, 200, 1052, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SCOPED_TRACE(int(c.before));
    // The click goes through the menu refresh, which sets the check marks from this byte. The
    // command then reads those marks, so the byte before the click decides the outcome.
    symbols_per_hex[c.zoom] = c.before;
    FormDriver(form).menu_item(c.item).click();
    EXPECT_EQ(int(symbols_per_hex[c.zoom]), int(c.after));
    // Each symbol choice also turns map drawing on.
    EXPECT_EQ(map_drawing_enabled, 1);
  }
}

TEST_F(MenuCommandsTest, GridDisplayTakesTwoFromOneAndOneFromAnythingElse) {
  main_form& form = open_with_game();
  // The grid item is offered only when the symbol set has a grid, so grid_symbol is set first.
  grid_symbol = 0;  // a grid the symbol set has, so the item is offered
  // A value of 1 becomes 2, and every other value, including 0 and 7, becomes 1.
  for (const auto& [before, after] : {std::pair{1, 2}, std::pair{2, 1}, std::pair{0, 1}, std::pair{7, 1}}) {
    SCOPED_TRACE(before);
    grid_display = static_cast<std::uint8_t>(before);
    FormDriver(form).menu_item(1056).click();
    EXPECT_EQ(grid_display, after);
  }
}

TEST_F(MenuCommandsTest, TheSwitchesOfTheGameAndAdvancedMenus) {
  main_form& form = open_with_game();
  struct Case {
    int item;
    std::uint8_t* value;
    std::uint8_t before, after;
  };
  // Most switches turn a nonzero value to 0 and 0 to 1, as 5 turning to 0 shows. The
  // pieces/markers byte changes one bit: 3 becomes 2 when bit 0 is cleared, and 1 becomes 3 when
  // bit 1 is set.
  const Case cases[] = {
      {1057, &show_hexlines, 0, 1},
      {1057, &show_hexlines, 5, 0},
      {1058, &show_hexsides, 1, 0},
      {1059, &show_placenames, 0, 1},
      {1060, &show_pieces_markers, 3, 2},  // bit 0: pieces
      {1061, &show_pieces_markers, 1, 3},  // bit 1: markers hidden
      {1063, &draw_entire_screen, 0, 1},
      {1069, &sounds_on, 0, 1},
      {1070, &sounds_on, 1, 0},
      {1072, &fast_draw, 0, 1},
      {1073, &fast_draw, 1, 0},
      {1105, &info_bitmaps_real_size, 0, 1},
      {1121, &reveal_when_moving_range, 0, 1},
      {1122, &reveal_when_moving_los, 1, 0},
      {1123, &reveal_during_combat, 0, 1},
      {1126, &use_elevations, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    *c.value = c.before;
    // Elevations are left on for every case but their own, so the LOS reveal item is enabled; the
    // elevations case uses its own before value.
    use_elevations = c.value == &use_elevations ? c.before : 1;  // Auto-Reveal (LOS) needs them
    FormDriver(form).menu_item(c.item).click();
    EXPECT_EQ(int(*c.value), int(c.after));
  }
}

// The status-dot rules are saved with the game: a rule changed in their form is offered for
// saving when the program ends, not lost.
TEST_F(MenuCommandsTest, StatusDotRulesChangedInTheirFormAreOfferedForSavingAtExit) {
  // The mark starts clear, so the save question at close can only come from the rule changed in
  // the form.
  main_form& form = open_with_game();
  game_changed = 0;
  seam.on_form("StatusDotsForm", [](FormDriver& f) {
    // One step changes the first rule; the checkbox click then closes the form with the change.
    f["updown_1"].step(1);  // the first rule's size at zoom 1
    f["cb_1"].click();
  });
  FormDriver(form).menu_item(1067).click();  // Piece Status Dots
  seam.answer(WMessageBox::IdCancel, "Current Game Not Saved!");
  // Closing the window asks the save question because the form marked the game changed; Cancel
  // keeps the window open.
  FormDriver(form).close_box();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].caption, "Current Game Not Saved!");
  EXPECT_TRUE(form.is_open()) << "the save question was cancelled";
}

TEST_F(MenuCommandsTest, TheRightMouseButtonOptionsSetItsMode) {
  main_form& form = open_with_game();
  // Each item sets right_button_mode to its own number, and item 1084 sets it back to 0. The last
  // case leaves the mode at 0.
  for (const auto& [item, mode] : {std::pair{1086, 1}, std::pair{1087, 6}, std::pair{1089, 2}, std::pair{1090, 5},
                                  std::pair{1092, 3}, std::pair{1093, 4}, std::pair{1084, 0}}) {
    SCOPED_TRACE(item);
    FormDriver(form).menu_item(item).click();
    EXPECT_EQ(right_button_mode, mode);
  }
}

TEST_F(MenuCommandsTest, AutoSaveOnThroughItsFormOffAfterItsQuestion) {
  main_form& form = open_with_game();
  // The game needs a path so the timer can write its copy beside it as KURSK-AUTOSAVE.OPS.
  game_file_path = path_of(home / "KURSK.OPS");
  autosave_minutes = 0;
  seam.on_form("set_autosave_timer_form", [](FormDriver& f) {
    // One step up from 0 gives 10 minutes; the timer interval is 10 × 60,000 = 600,000 ms.
    f["updown_1"].step(+1);
    f["ok"].click();
  });
  FormDriver(form).menu_item(1075).click();
  EXPECT_EQ(autosave_minutes, 10);
  EXPECT_TRUE(form.autosave_timer->running());
  EXPECT_EQ(form.autosave_timer->interval(), 600'000);
  EXPECT_TRUE(FormDriver(form).menu_item(1075).checked());
  // Advancing the fake clock by one full interval fires the timer once, which writes the copy.
  seam.advance_ms(600'000);
  EXPECT_TRUE(fs::exists(home / "KURSK-AUTOSAVE.OPS")) << "the armed timer saves the copy";

  // On: Cancel in the question keeps it running.
  seam.answer(WMessageBox::IdCancel, "Auto-Save Change");
  FormDriver(form).menu_item(1075).click();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Do you really want to turn off the Auto-Save feature?");
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::OKCancel);
  EXPECT_EQ(seam.boxes()[0].owner, "") << "the question has no owner window";
  EXPECT_EQ(autosave_minutes, 10);
  EXPECT_TRUE(form.autosave_timer->running());
  EXPECT_TRUE(FormDriver(form).menu_item(1075).checked());

  // OK turns it off without the period form.
  seam.answer(WMessageBox::IdOK, "Auto-Save Change");
  // OK clears the minutes, stops the timer and clears the check. The list of forms run shows that
  // the period form did not open this time.
  FormDriver(form).menu_item(1075).click();
  EXPECT_EQ(autosave_minutes, 0);
  EXPECT_FALSE(form.autosave_timer->running());
  EXPECT_FALSE(FormDriver(form).menu_item(1075).checked());
  EXPECT_EQ(seam.forms_run(), (std::vector<std::string>{"set_autosave_timer_form"}));

  // The period form cancelled: still off.
  seam.on_form("set_autosave_timer_form", [](FormDriver& f) { f["cancel"].click(); });
  // When auto-save is off, the item opens the period form; Cancel there leaves it off.
  FormDriver(form).menu_item(1075).click();
  EXPECT_EQ(autosave_minutes, 0);
  EXPECT_FALSE(form.autosave_timer->running());
  EXPECT_FALSE(FormDriver(form).menu_item(1075).checked());
}

TEST_F(MenuCommandsTest, LoggingInAgainAsTheSamePlayerShowsTheOldViewWithoutARedraw) {
  main_form& form = open_with_game();
  // A mark drawn straight onto the view: only the view's own image still has it.
  const WColor mark(255, 0, 255);
  // The mark is drawn on the view's canvas only. A redraw would paint over it, so its survival
  // shows that no redraw took place.
  view_canvas->fill_rect({3, 3, 8, 8}, mark);
  const WBitmap view_before = surface_copy(*form.mapscreen_frame);
  const WBitmap saved_before = saved_view_bitmap;
  ASSERT_FALSE(view_before.empty());
  // The logged-on player is the visitor, and the log-on form picks the visitor again, so the
  // player does not change.
  current_player = visitor_logged_on;
  seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });  // the visitor again
  show_prompt(form, prompt_zoom_in);
  FormDriver(form).menu_item(1081).click();

  const WBitmap view_after = surface_copy(*form.mapscreen_frame);
  // The window shows the same pixels as before, mark included, and the saved view bitmap is
  // unchanged too. The prompt stays zoom-in.
  EXPECT_TRUE(region_equals(view_after, {0, 0, view_before.width(), view_before.height()}, view_before, {0, 0}));
  EXPECT_EQ(pixel(view_after, 5, 5), mark);
  EXPECT_TRUE(region_equals(saved_view_bitmap, {0, 0, saved_before.width(), saved_before.height()}, saved_before, {0, 0}))
      << "the next paint shows the board, not the cleared view";
  EXPECT_EQ(form.current_prompt_code, prompt_zoom_in);
}

TEST_F(MenuCommandsTest, LoggingInAsAnotherPlayerDrawsTheViewAgain) {
  main_form& form = open_with_game();
  const WColor mark(255, 0, 255);
  view_canvas->fill_rect({3, 3, 8, 8}, mark);
  // Player 0 is logged on and the form picks the visitor, so the change of player forces the view
  // to be drawn again.
  current_player = 0;
  seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });  // now the visitor
  show_prompt(form, prompt_zoom_in);
  FormDriver(form).menu_item(1081).click();
  EXPECT_EQ(current_player, visitor_logged_on);
  EXPECT_NE(pixel(surface_copy(*form.mapscreen_frame), 5, 5), mark);
  // The saved view holds a drawn board, not the face colour that a cleared view would show.
  EXPECT_NE(pixel(saved_view_bitmap, 5, 5), dialog_face_color) << "drawn, not left cleared";
  // The new log-on sets the normal prompt and puts the visitor's mode text in the status bar.
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_EQ(form.status_bar->text(0), "Normal Mode  (Visitor/No Player)");
}

// ---- Info-Pages ---------------------------------------------------------------------

TEST_F(MenuCommandsTest, AnOpenInfoPageIsOnlyRaised) {
  main_form& form = open_with_game();
  // A hidden form is put in slot 3, so item 1098 (1095 + 3) finds a window already open.
  auto* page = new prog_bar;
  page->create_form(nullptr);
  page->hide();
  info_page_windows[3] = page;
  // The caption and word_bytes[0] are set to markers; a page chosen anew would overwrite them.
  dialog_caption = "as it was";
  word_bytes[0] = 9;
  FormDriver(form).menu_item(1098).click();
  EXPECT_EQ(info_page_windows[3], page);
  EXPECT_TRUE(page->visible());
  EXPECT_EQ(dialog_caption, "as it was") << "no page is chosen for an open window";
  EXPECT_EQ(word_bytes[0], 9);
}

TEST_F(MenuCommandsTest, AnInfoPageOpensItsOwnFileElseATextElseAPicturePageElseAnEmptyOne) {
  // The answer is queued before anything runs, because the case that opens BATTLE.B5 shows an
  // error box: the file's text is not a picture.
  seam.answer(WMessageBox::IdOK, "Execution message:");  // BATTLE.B5 is no picture
  main_form& form = open_with_game();
  game_file_path = path_of(home / "BATTLE.OPS");
  // Every file the cases may choose is created here. missing.txt and NOSET.IPX are not, so those
  // cases must fall back.
  auto touch = [&](const char* name) { std::ofstream(home / name) << "page"; };
  touch("BATTLE.OPS");
  touch("orders.txt");
  touch("SET.IPX");
  touch("SET.T4");
  touch("BATTLE.T4");
  touch("BATTLE.B5");
  struct Case {
    int slot;
    std::uint8_t kind;
    const char* own_file;
    const char* set;
    const char* opened;  // "" for an empty page
  };
  // The order of choice is the slot's own file when the slot has a kind and the file exists, then
  // the set's text page, then a text page named after the game when there is no set, then the
  // game's picture page, else an empty page.
  const Case cases[] = {
      {4, 'T', "orders.txt", "SET.IPX", "orders.txt"},  // the slot's own page
      {4, 0, "orders.txt", "SET.IPX", "SET.T4"},        // no kind: the set's text page
      {4, 'T', "missing.txt", "", "BATTLE.T4"},         // no set: named after the game
      {4, 'B', "", "NOSET.IPX", "BATTLE.T4"},           // a set that is not there counts as none
      {5, 0, "", "SET.IPX", ""},                        // the set has no page 5: not the game's
      {5, 0, "", "", "BATTLE.B5"},                      // a picture page when no text page
      {6, 0, "", "", ""},                               // nothing: an empty page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    SCOPED_TRACE(c.own_file);
    SCOPED_TRACE(c.set);
    ip_array_struct& slot = info_page_array[static_cast<std::size_t>(c.slot)];
    slot.kind = c.kind;
    // An empty name gives an empty path, so the slot has no file of its own and no set.
    slot.page_file = *c.own_file ? path_of(home / c.own_file) : WFilePath();
    info_page_set_path = *c.set ? path_of(home / c.set) : WFilePath();
    dialog_caption = "unchosen";
    // -1 marks word_bytes[0] as unset; the command must write the slot number there.
    word_bytes[0] = -1;
    // The info-page items start at 1095 and run one per slot, so slot 4 is item 1099.
    FormDriver(form).menu_item(1095 + c.slot).click();
    EXPECT_EQ(dialog_caption, *c.opened ? path_of(home / c.opened).text() : WString());
    EXPECT_EQ(word_bytes[0], c.slot);
    auto* page = static_cast<info_page*>(info_page_windows[static_cast<std::size_t>(c.slot)]);
    ASSERT_NE(page, nullptr) << "the page's window is kept";
    EXPECT_EQ(page->slot, c.slot);
    EXPECT_EQ(page->page_file, *c.opened ? path_of(home / c.opened) : WFilePath());
    // The windows are closed, so the next case on the same slot opens a page and does not just
    // raise the old one.
    close_info_page_windows();  // the next case opens the slot anew
  }
}

// ---- Advanced -----------------------------------------------------------------------

TEST_F(MenuCommandsTest, HideAllButTopPiecesKeepsOnePieceShownInEveryCell) {
  main_form& form = open_with_game();
  // Builds a piece of class 0 at a location with the given flags and hidden byte; a card gets the
  // card value kind in its first value.
  auto piece = [](std::int32_t location, std::uint8_t flags, std::uint8_t hidden, bool card = false) {
    piece_struct p{};
    p.class_index = 0;
    p.location = location;
    p.flags = flags;
    p.hidden = hidden;
    if (card) p.value_kinds[0] = card_value_kind;
    return p;
  };
  piece_struct end{};
  // A record at location_end marks the end of the array; piece_count below counts only the ten
  // pieces before it.
  end.location = location_end;
  piece_array = {
      piece(5, 0, 0),                 // 0: under an on-top piece: hidden
      piece(5, flag_on_top, 2),       // 1: on top: shown
      piece(5, 0, 0, true),           // 2: a card: hidden like the others
      piece(6, 0, 2),                 // 3: first of a cell without an on-top piece: shown
      piece(6, 0, 0),                 // 4: hidden
      piece(7, flag_on_top, 1),       // 5: the first on-top piece wins
      piece(7, flag_on_top, 0),       // 6: hidden
      piece(0, flag_in_pool, 1),      // 7: in pool 0: untouched
      piece(location_free, 0, 1),     // 8: a free record: untouched
      piece(9, 0, 2),                 // 9: alone: shown
      end,
  };
  piece_count = 10;
  // The per-hex counts are rebuilt from the new array, so the command sees these pieces in their
  // cells.
  rebuild_hex_piece_counts();
  game_changed = 0;
  const std::vector<std::uint8_t> history = history_buffer;
  FormDriver(form).menu_item(1124).click();
  std::vector<int> hidden;
  for (int p = 0; p < piece_count; ++p) hidden.push_back(piece_array[static_cast<std::size_t>(p)].hidden);
  // Hidden pieces get 2 and shown ones 0. Pieces 7 (in a pool) and 8 (free) keep their 1, and the
  // card at index 2 is hidden like any other piece.
  EXPECT_EQ(hidden, (std::vector<int>{2, 0, 2, 0, 2, 0, 2, 1, 1, 0}));
  EXPECT_EQ(game_changed, 0) << "a one-time change: not recorded, not marked";
  EXPECT_EQ(history_buffer, history);
}

TEST_F(MenuCommandsTest, RunLosAutoRevealNowNeedsTheElevations) {
  main_form& form = open_with_game();
  // A reference to the real item lets the test raise its click directly, bypassing the greyed
  // state that a menu click would respect.
  WMenuItem& item = *form.main_menu->item(1120);
  // Without elevations the menu greys the item; chosen all the same (the menu as it was
  // last shown), it does nothing: not even the wait cursor comes and goes.
  use_elevations = 0;
  FormDriver f(form);
  // Opening and closing the first menu runs the refresh, which greys the item while elevations are
  // off.
  f.open_menu(0);
  f.close_menus();
  EXPECT_FALSE(f.menu_item(1120).enabled());
  // The cursor is set to the zoom cursor first. If the command ran, it would swap in the wait
  // cursor and then restore another one.
  map_cursor = zoom_cursor;
  item.raise(ClickEvent);
  EXPECT_EQ(map_cursor, zoom_cursor);

  use_elevations = 1;
  f.open_menu(0);
  f.close_menus();
  f.menu_item(1120).click();
  // The reveal ends by setting the hand cursor, so that cursor shows that it ran.
  EXPECT_EQ(map_cursor, hand_cursor) << "the reveal ran inside the wait cursor";
}

TEST_F(MenuCommandsTest, CheckLineOfSightStartsWithNoCellsChosen) {
  main_form& form = open_with_game();
  // The old spotter and target are set so that the command can be seen to clear both to -1.
  los_spotter_hex = 12;
  los_target_hex = 40;
  show_prompt(form, prompt_normal);
  seam.on_form("get_los_check_values_form", [](FormDriver& f) { f["cancel"].click(); });
  FormDriver(form).menu_item(1129).click();
  EXPECT_EQ(los_spotter_hex, -1);
  EXPECT_EQ(los_target_hex, -1);
  EXPECT_LE(los_mode, 0);
  // Cancel in the value form starts no check: los_mode stays at most 0 and the prompt stays
  // normal.
  EXPECT_EQ(form.current_prompt_code, prompt_normal) << "no check was set up: no spotter prompt";
}

// ---- Replay -------------------------------------------------------------------------

TEST_F(MenuCommandsTest, ShowAllRecordsTheWindowsEdgesAndGivesTheToolbarBack) {
  main_form& form = open_with_game();
  // The window is moved and sized first. The recorded edges are compared with rect(): left, left +
  // width, top, then top + height.
  form.move(40, 30, 700, 500);
  // can_save is 0 so that the save button can be seen to stay disabled when the toolbar is given
  // back.
  can_save = 0;
  seam.on_form("set_replay_delay_form", [](FormDriver& f) { f["cancel_button"].click(); });
  // No to the follow-up question ends the command; the replay is no longer running, and the open,
  // redraw and go-to buttons are enabled again.
  seam.answer(WMessageBox::IdNo, "Further Actions");
  FormDriver(form).menu_item(1028).click();
  const WRect r = form.rect();
  EXPECT_EQ(main_window_edges[0], r.left);
  EXPECT_EQ(main_window_edges[1], r.left + r.width);
  EXPECT_EQ(main_window_edges[2], r.top);
  EXPECT_EQ(main_window_edges[3], r.top + r.height);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "Do you want to clear the replay and/or reset \n\rpiece flags, or adjust the current turn?");
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::YesNo);
  EXPECT_EQ(replay_running, 0);
  EXPECT_EQ(form.current_prompt_code, prompt_normal);
  EXPECT_TRUE(form.open_button->enabled());
  EXPECT_FALSE(form.save_button->enabled()) << "a game that may not be saved";
  EXPECT_TRUE(form.redraw_button->enabled());
  EXPECT_TRUE(form.goto_button->enabled());
}

// The information boxes name a cell with pieces. After the replay, the turn form (which
// may reset the pieces' flags) and the players' list, they show that cell as it now is,
// as a fresh look at it (the pointer away and back) shows it: not what the replay showed
// last, not the flags reset, not a blank piece box.
TEST_F(MenuCommandsTest, AfterTheReplayTheTurnFormAndThePlayersTheBoxesShowTheirCellAsItNowIs) {
  // The fixture's piece 4 has both combat flags set, so a reset changes what the piece box draws.
  constexpr int heavy_guns = 4;  // attacked and defended: a reset of the flags shows in the box
  // These are the items of the four commands the cases run: Show All, Clear Replay, Next Turn and
  // Players.
  constexpr int show_all = 1028, clear_replay = 1030, next_turn = 1032, players = 1016;
  // Scripts a replay with no delay and steps the fake clock one millisecond at a time, up to
  // 60,000, until the replay form closes. The follow-up question is then answered Yes or No.
  const auto replay_to_its_end = [this](bool further_actions) {
    seam.on_form("set_replay_delay_form", [](FormDriver& f) {
      f["no_delay_button"].pick();
      f["ok_button"].click();
    });
    seam.on_form("control_replay_form", [this](FormDriver& f) {
      for (int ms = 0; ms < 60000 && f.form().is_open(); ++ms) seam.advance_ms(1);
      EXPECT_FALSE(f.form().is_open()) << "the replay came to its end";
    });
    seam.answer(further_actions ? WMessageBox::IdYes : WMessageBox::IdNo, "Further Actions");
  };
  // Ticks any of the three options that are not already ticked, so all of them are on, then
  // confirms the turn form.
  const auto reset_flags = [this] {
    seam.on_form("advance_turn_form", [](FormDriver& f) {
      for (const char* option : {"clear_replay", "clear_move_flags", "clear_combat_flags"})
        if (!f[option].checked()) f[option].toggle();
      f["ok"].click();
    });
  };
  struct command_case {
    const char* what;
    int item;
    std::function<void()> answers;
    bool flags_reset;
  };
  // Show All is run with No, and also with Yes followed by the reset. Clear Replay and Next Turn
  // are run with the reset. Players is run with the list closed at once. flags_reset tells which
  // cases must clear the combat flags.
  const command_case cases[] = {
      {"Replay > Show All", show_all, [&] { replay_to_its_end(false); }, false},
      {"Replay > Show All, then the replay cleared and the flags reset", show_all,
       [&] {
         replay_to_its_end(true);
         reset_flags();
       },
       true},
      {"Replay > Clear Replay, the flags reset", clear_replay, reset_flags, true},
      {"Game > Next Turn, the flags reset", next_turn, reset_flags, true},
      {"Edit > Players > Done", players,
       [this] { seam.on_form("select_player_form", [](FormDriver& f) { f["cancel"].click(); }); }, false},
  };
  for (const command_case& c : cases) {
    SCOPED_TRACE(c.what);
    main_form& form = open_with_game();
    // The pointer is moved to piece 4's cell, so the boxes show it. Piece 0's cell is the place to
    // move away to later.
    const std::int32_t cell = piece_array[heavy_guns].location, elsewhere = piece_array[0].location;
    ControlDriver map = FormDriver(form)["mapscreen_frame"];
    map.mouse_move(point_in_cell(cell));
    ASSERT_EQ(shown_info_cell(), cell);
    // The piece box as it looked before the command, for the reset cases to differ from.
    const WBitmap looked = surface_copy(*form.unit_info_box);
    const WRect whole{0, 0, looked.width(), looked.height()};

    c.answers();
    FormDriver(form).menu_item(c.item).click();
    seam.check_all_used();
    EXPECT_EQ(shown_info_cell(), cell);
    // The combat flags are clear exactly when the case resets them, and left set otherwise.
    EXPECT_EQ((piece_array[heavy_guns].flags & (flag_attacked | flag_defended)) == 0, c.flags_reset);
    const WBitmap unit_shown = surface_copy(*form.unit_info_box), hex_shown = surface_copy(*form.hex_info_box);
    if (c.flags_reset) {
      EXPECT_FALSE(region_equals(unit_shown, whole, looked, {0, 0})) << "the flags gone from the box";
    }

    // Moving away and back makes the boxes draw the cell afresh; the command's result must equal
    // that fresh drawing.
    map.mouse_move(point_in_cell(elsewhere));
    map.mouse_move(point_in_cell(cell));
    EXPECT_TRUE(region_equals(unit_shown, whole, surface_copy(*form.unit_info_box), {0, 0}))
        << "the piece box shows the cell as a fresh look at it does";
    EXPECT_TRUE(region_equals(hex_shown, {0, 0, hex_shown.width(), hex_shown.height()}, surface_copy(*form.hex_info_box),
                              {0, 0}))
        << "the hex box shows the cell";
    destroy_main_form();
  }
}

// ---- Cards --------------------------------------------------------------------------

TEST_F(MenuCommandsTest, RemoveHandsAndDecksAsksFirst) {
  main_form& form = open_with_game();
  // Cancel keeps the cards; the test checks only the box: its text, its OK and Cancel buttons, its
  // exclamation icon and its owner.
  seam.answer(WMessageBox::IdCancel, "Confirm Deletion");
  FormDriver(form).menu_item(1136).click();
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text,
            "Are you sure you want to delete all of the decks, hands and cards in the game?  \n\r(Note: this will not "
            "delete card BMP files in your game folder,  \n\ronly cards, decks and hands in play)");
  EXPECT_EQ(seam.boxes()[0].buttons, WMessageBox::OKCancel);
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);
  EXPECT_EQ(seam.boxes()[0].owner, "main_form");
}

// ---- Preferences --------------------------------------------------------------------

TEST_F(MenuCommandsTest, SomePreferencesAreWrittenAtOnceTheOthersAtExit) {
  main_form& form = open();
  const fs::path file = home / "VXO_DFLT.LST";
  struct Case {
    int item;
    std::uint8_t* value;
    std::uint8_t before, after;
    bool written;
  };
  // written tells whether the item saves the preference file at once. Three of these items and the
  // colour form below leave it to exit, or to the next item that writes it.
  const Case cases[] = {
      {1138, &auto_load_last_game, 0, 1, false},
      {1140, &ask_place_from_pools, 0, 1, true},
      {1141, &ask_remove_to_pool, 1, 0, true},
      {1142, &auto_place_from_pool, 0, 1, true},
      {1143, &auto_remove_to_pool, 4, 0, true},
      {1145, &sort_classes_alphabetically, 1, 0, true},
      {1145, &sort_classes_alphabetically, 0, 1, true},
      {1145, &sort_classes_alphabetically, 9, 1, true},
      {1147, &roll_dice_automatically, 3, 1, true},  // bit 1 only; bit 0 stays
      {1147, &roll_dice_automatically, 4, 6, true},
      {1149, &default_comment_to_text, 0, 1, false},
      {1155, &resizable_forms, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    SCOPED_TRACE(int(c.before));
    *c.value = c.before;
    // The file is removed before each click, so its presence shows that this click wrote it.
    fs::remove(file);
    FormDriver(form).menu_item(c.item).click();
    EXPECT_EQ(int(*c.value), int(c.after));
    EXPECT_EQ(fs::exists(file), c.written);
  }

  fs::remove(file);
  seam.on_form("set_form_back_color_form", [](FormDriver& f) { f["cancel"].click(); });
  FormDriver(form).menu_item(1151).click();  // Set Form Background Color
  EXPECT_TRUE(fs::exists(file)) << "written after the colour form, whatever it did";

  // One left for the exit reaches the file with the next preference that is written at once.
  auto_load_last_game = 1;
  ask_place_from_pools = 0;
  FormDriver(form).menu_item(1140).click();
  FormDriver(form).menu_item(1138).click();
  ASSERT_EQ(auto_load_last_game, 0);
  EXPECT_EQ(decode_preferences(read_bytes(file)).values.auto_load_last_game, 1) << "not yet written";
  // Ask: Remove To Pool writes every current value, so the 0 left for the exit reaches the file
  // with it.
  FormDriver(form).menu_item(1141).click();
  EXPECT_EQ(decode_preferences(read_bytes(file)).values.auto_load_last_game, 0) << "written with Ask: Remove To Pool";
}

// ---- Help ---------------------------------------------------------------------------

TEST_F(MenuCommandsTest, TheHelpItemsOpenTheirPagesAndQuickHelpFallsBack) {
  fs::create_directories(home / "help");
  // The help folder gets the index, the manual and the .doc quick help, but no quick-help.html
  // yet.
  for (const char* page : {"index.html", "manual.html", "quick-help.doc"}) std::ofstream(home / "help" / page) << "help";
  main_form& form = open();
  FormDriver f(form);
  const WFilePath help = folder_of(home / "help");

  // Quick help first tries the .html page and, with it missing, falls back to the .doc page. The
  // flag in each pair recorded by the seam is false for that missing page and true for the pages
  // handed on.
  f.menu_item(1157).click();  // no quick-help page: the document
  f.menu_item(1159).click();
  f.menu_item(1160).click();
  // Once quick-help.html exists, quick help opens it directly, with no fall-back.
  std::ofstream(home / "help" / "quick-help.html") << "help";
  f.menu_item(1157).click();
  const std::vector<std::pair<WFilePath, bool>> expected = {
      {help.joined("quick-help.html"), false}, {help.joined("quick-help.doc"), true},
      {help.joined("index.html"), true},       {help.joined("manual.html"), true},
      {help.joined("quick-help.html"), true},
  };
  EXPECT_EQ(seam.documents(), expected);

  EXPECT_TRUE(seam.boxes().empty()) << "a page that opened is not reported";

  fs::remove(home / "help" / "quick-help.html");
  fs::remove(home / "help" / "quick-help.doc");
  // Both quick-help pages are removed. Both are tried, which adds two records, and one box reports
  // the .html page, as its text begins with that page's path.
  seam.answer(WMessageBox::IdOK, WString("Help"));
  f.menu_item(1157).click();
  EXPECT_EQ(seam.documents().size(), expected.size() + 2) << "both tried";
  ASSERT_EQ(seam.boxes().size(), 1u) << "a quick help that is not there is reported";
  EXPECT_EQ(seam.boxes()[0].text.str().find("The help page is not there:  \n\r" +
                                             help.joined("quick-help.html").text().str()),
            0u);
}

// Where the desktop has no browser or opener, every Help item says which page could not be
// opened and what Help needs, rather than doing nothing visible.
TEST_F(MenuCommandsTest, AHelpPageTheDesktopCannotOpenIsReportedWithWhatHelpNeeds) {
  fs::create_directories(home / "help");
  for (const char* page : {"quick-help.html", "index.html", "manual.html"})
    std::ofstream(home / "help" / page) << "help";
  main_form& form = open();
  FormDriver f(form);
  const WFilePath help = folder_of(home / "help");
  // With no opener at all, every item reports its page, one box per item, and the text names
  // xdg-open.
  seam.set_document_opener(false);

  const struct {
    int item;
    const char* page;
  } cases[] = {{1157, "quick-help.html"}, {1159, "index.html"}, {1160, "manual.html"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    // An answer is queued for each box, since every click in the loop shows one.
    seam.answer(WMessageBox::IdOK, WString("Help"));
    f.menu_item(c.item).click();
    ASSERT_FALSE(seam.boxes().empty());
    const std::string text = seam.boxes().back().text.str();
    EXPECT_EQ(text.find("The desktop could not open the help page:  \n\r" + help.joined(c.page).text().str()), 0u);
    EXPECT_NE(text.find("xdg-open"), std::string::npos) << "what Help needs";
  }
  EXPECT_EQ(seam.boxes().size(), 3u);
  EXPECT_EQ(seam.boxes()[0].owner, "main_form");
}

// An opener that starts and then finds no browser it can use (xdg-open with no graphical
// browser) ends with an error: the page is reported when it ends, as when there is no
// opener, and the menu does not wait for it meanwhile. One that ends after the main window
// has gone reports nothing.
TEST_F(MenuCommandsTest, AHelpPageWhoseOpenerFailsAfterStartingIsReportedWhenItEnds) {
  fs::create_directories(home / "help");
  for (const char* page : {"quick-help.html", "quick-help.doc", "index.html", "manual.html"})
    std::ofstream(home / "help" / page) << "help";
  main_form& form = open();
  FormDriver f(form);
  const WFilePath help = folder_of(home / "help");
  // The opener starts and then fails. The menu does not wait for it, so no box appears until the
  // openers end.
  seam.set_document_opener_fails(true);

  f.menu_item(1157).click();
  f.menu_item(1159).click();
  EXPECT_TRUE(seam.boxes().empty()) << "nothing is known while the openers run";
  const std::vector<std::pair<WFilePath, bool>> started = {{help.joined("quick-help.html"), true},
                                                           {help.joined("index.html"), true}};
  // A started opener counts as opened, so quick help does not go on to its .doc page; there are
  // two records only.
  EXPECT_EQ(seam.documents(), started) << "a started opener is not followed by the quick help's second page";

  // One answer is queued for each of the two boxes that come when the openers end.
  seam.answer(WMessageBox::IdOK, WString("Help"));
  seam.answer(WMessageBox::IdOK, WString("Help"));
  seam.end_document_openers();
  ASSERT_EQ(seam.boxes().size(), 2u);
  const char* const pages[] = {"quick-help.html", "index.html"};
  for (std::size_t b = 0; b < 2; ++b) {
    SCOPED_TRACE(pages[b]);
    const std::string text = seam.boxes()[b].text.str();
    EXPECT_EQ(text.find("The desktop could not open the help page:  \n\r" + help.joined(pages[b]).text().str()), 0u);
    EXPECT_NE(text.find("graphical web browser"), std::string::npos) << "what Help needs";
    EXPECT_NE(text.find("xdg-open"), std::string::npos);
    EXPECT_EQ(seam.boxes()[b].owner, "main_form");
  }

  // An opener that ends well says nothing.
  seam.set_document_opener_fails(false);
  // An opener that ends well adds no box; the count stays at 2.
  f.menu_item(1160).click();
  seam.end_document_openers();
  EXPECT_EQ(seam.boxes().size(), 2u);

  // The main window goes while an opener still runs: its failure finds no window to tell.
  seam.set_document_opener_fails(true);
  // The window is destroyed before the failing opener ends, so its end finds no window and shows
  // no box.
  f.menu_item(1160).click();
  destroy_main_form();
  seam.end_document_openers();
  EXPECT_EQ(seam.boxes().size(), 2u);
}

TEST_F(MenuCommandsTest, HelpIndexAndManualAreGreyedWithoutTheirPages) {
  fs::create_directories(home / "help");
  // Only the manual is written, so the index item is greyed and the manual item is not.
  std::ofstream(home / "help" / "manual.html") << "help";
  // The refresh checks for the pages only once a game is shown, hence open_with_game.
  main_form& form = open_with_game();  // the refresh looks for them once a game is shown
  FormDriver f(form);
  // Opening and closing the first menu runs the refresh that sets the items' enabled state.
  f.open_menu(0);
  f.close_menus();
  EXPECT_FALSE(f.menu_item(1159).enabled());
  EXPECT_TRUE(f.menu_item(1160).enabled());
  EXPECT_TRUE(f.menu_item(1157).enabled()) << "the quick help has its own fall-back";
}

TEST(HelpPages, TheShippedPagesAreTheOnesTheMenuOpensAndTheirLinksHold) {
  // The three pages the menu opens are checked in the source tree's resources, using the same
  // constants that the menu uses for their names.
  const fs::path shipped = source_tree() / "resources";
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  for (const std::string& page : {std::string(quick_help_page) + ".html", std::string(help_index_page),
                                 std::string(help_manual_page)}) {
    SCOPED_TRACE(page);
    const fs::path file = shipped / page;
    ASSERT_TRUE(fs::exists(file)) << "the Help menu opens a page that is not shipped";
    const std::string text = read(file);
    // Every link to a page of the help, and to a place in it, leads somewhere.
    for (std::size_t at = text.find("href=\""); at != std::string::npos; at = text.find("href=\"", at + 1)) {
      // 6 is the length of `href="`; the target runs from there to the next double quote.
      const std::size_t from = at + 6;
      const std::string target = text.substr(from, text.find('"', from) - from);
      SCOPED_TRACE(target);
      const std::size_t hash = target.find('#');
      const std::string linked_page = target.substr(0, hash);
      // A target with an empty page part, such as "#top", points into this same file.
      const fs::path linked = linked_page.empty() ? file : file.parent_path() / linked_page;
      ASSERT_TRUE(fs::exists(linked));
      if (hash != std::string::npos) {
        // An anchor must match an id attribute in the linked page.
        EXPECT_NE(read(linked).find("id=\"" + target.substr(hash + 1) + "\""), std::string::npos);
      }
    }
  }
}

// The pages describe the program as it is: none of them says that a part of it is missing,
// and the manual names every item of the menu bar and of the three pop-up menus as the menu
// shows it, so an item added to a menu without a word in the manual is caught here.
TEST(HelpPages, ThePagesDescribeTheWholeProgram) {
  auto read = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  const fs::path help = source_tree() / "resources" / "help";
  // Every file in the help folder is lower-cased, so the phrases match in any case.
  for (const auto& entry : fs::directory_iterator(help)) {
    SCOPED_TRACE(entry.path().filename().string());
    const std::string text = lower(read(entry.path()));
    for (const char* missing : {"not there yet", "nothing yet", "not written yet", "being built"})
      EXPECT_EQ(text.find(missing), std::string::npos) << missing;
  }

  // The manual's words as a reader sees them: no tags, the entities read, one space between words.
  const std::string page = read(help / "manual.html");
  std::string words;
  bool in_tag = false;
  // Tag text is dropped. '>' turns into a space so the words on either side of a tag stay apart,
  // and runs of white space fold into a single space, with none at the start.
  for (char c : page) {
    if (c == '<') in_tag = true;
    else if (c == '>') in_tag = false, c = ' ';
    if (in_tag) continue;
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (space && (words.empty() || words.back() == ' ')) continue;
    words += space ? ' ' : c;
  }
  // &amp; is replaced last, so "&amp;gt;" becomes "&gt;" and is not read again as ">". Each search
  // resumes at the replaced character.
  for (const auto& [entity, character] : std::vector<std::pair<std::string, std::string>>{
           {"&gt;", ">"}, {"&lt;", "<"}, {"&quot;", "\""}, {"&amp;", "&"}})
    for (std::size_t at = words.find(entity); at != std::string::npos; at = words.find(entity, at))
      words.replace(at, entity.size(), character);

  std::vector<std::string> unnamed;
  // Walks a menu tree and lists each item name that is not found in the manual's words. A
  // sub-menu's items are checked, and so is the sub-menu's own name.
  std::function<void(const std::vector<wres::MenuItem>&)> look = [&](const std::vector<wres::MenuItem>& items) {
    for (const wres::MenuItem& item : items) {
      if (item.separator()) continue;
      if (item.sub_menu) look(item.items);
      // The recent games and the info pages are named when the menu opens.
      if ((item.id >= 1010 && item.id <= 1014) || (item.id >= 1095 && item.id <= 1104)) continue;
      std::string name;
      // '&' marks are dropped, and trailing spaces and dots are cut, so "&Open..." is looked for
      // as "Open".
      for (const char* c = item.text; *c; ++c)
        if (*c != '&') name += *c;
      while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
      if (words.find(name) == std::string::npos) unnamed.push_back(name);
    }
  };
  // The main menu bar, the hammer menu, the right-button options and the card menu are all
  // checked.
  for (const wres::Menu* menu : {&ID_main_form_Mainmenu, &ID_main_form_hammer_menu, &ID_main_form_rmb_options,
                                 &ID_main_form_card_menu})
    look(menu->items);
  EXPECT_EQ(unnamed, std::vector<std::string>{}) << "menu items the manual does not name";
}

}  // namespace
