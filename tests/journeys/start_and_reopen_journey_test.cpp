// Opening games: at start-up, a digit on the command line opens that entry of the recent
// games, and the game it opened stays; anything else opens nothing, and the newest saved
// game is loaded two seconds after the window shows, as on any start, unless the user has
// begun to open or make a game by then. The game that load opens joins the user's recent
// games. Then a game with a deck opened again by every road: the status line shows the
// game, its turn and the player each time. Whichever road took the game, the keys rest on
// the map.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "cards/cards_services.h"
#include "data/current_files.h"
#include "platform/qt/native.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "platform/wstatusbar.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/v1_fixture.h"

namespace {

namespace fs = std::filesystem;

class CommandLineJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    // A first run opens the demo game: it becomes the newest recent game (entry 0).
    run_program([&](main_form& form) {
      auto_load_and_log_on(form);
      ASSERT_EQ(game_file_path, path_of(demo));
      exit_program(form);
    });
    // Then a newer saved game appears in the saved-games folder.
    newer = saved_games / "NEWER.OPS";
    fs::copy_file(demo, newer);
    fs::last_write_time(newer, fs::last_write_time(demo) + std::chrono::hours(1));
  }

  // Whether an auto-load notice was shown since the box `from`.
  bool auto_load_notice_since(std::size_t from) const {
    for (std::size_t b = from; b < seam.boxes().size(); ++b)
      if (seam.boxes()[b].caption == auto_load_caption) return true;
    return false;
  }

  fs::path newer;
};

class MapKeysJourney : public DemoJourney {
 protected:
  // Where the keys go once the window has taken a game, wherever they were: to the map,
  // where the keyboard's commands act on it (N: the hammer menu at the pointer) and the
  // space bar presses no button of the toolbar, the user's next key as likely as any.
  void expect_keys_on_the_map(main_form& form, const std::string& road) {
    SCOPED_TRACE(road);
    FormDriver f(form);
    EXPECT_EQ(f.focused_control(), "mapscreen_frame");
    const std::size_t forms = seam.forms_run().size(), menus = seam.menus().size();
    const int state = interaction_state, zoom = zoom_level;
    f.press_key(VK_SPACE);
    EXPECT_EQ(seam.forms_run().size(), forms) << "the space bar opened a form";
    EXPECT_EQ(interaction_state, state);
    EXPECT_EQ(zoom_level, zoom);
    seam.dismiss();
    f.press_key('N');
    ASSERT_EQ(seam.menus().size(), menus + 1) << "N showed no hammer menu";
    EXPECT_EQ(seam.menus().back().name, "ID_main_form_hammer_menu");
    // The user goes on to the toolbar, where the next road may begin: the focus does not
    // rest on the map by chance.
    f.press_key(VK_TAB);
    EXPECT_EQ(f.focused_control(), "open_button") << "Tab from the map goes round to the toolbar";
  }
};

}  // namespace

TEST_F(CommandLineJourney, TheRecentGameItOpenedIsNotReplacedByTheAutoLoad) {
  log_on_next(1);  // the log-on of the game the command line opens, before the window shows
  run_program(
      [&](main_form& form) {
        ASSERT_EQ(game_file_path.text(), path_of(demo).text()) << "opened from the command line";
        EXPECT_EQ(form.status_bar->text(1), "Game:  DEMO");
        const std::size_t boxes = seam.boxes().size();
        form.repaint_window();
        seam.advance_ms(2000);
        seam.advance_ms(2000);
        EXPECT_FALSE(auto_load_notice_since(boxes)) << "no auto-load after the command line's game";
        EXPECT_EQ(game_file_path.text(), path_of(demo).text()) << "the game asked for stays";
        EXPECT_EQ(form.status_bar->text(1), "Game:  DEMO");
        exit_program(form);
      },
      "0");
}

TEST_F(CommandLineJourney, AnArgumentThatOpensNothingLeavesTheAutoLoadAsItIs) {
  // A path is not among what the command line opens; nor is a digit with no such entry.
  for (const std::string& argument : {path_of(demo).text().str(), std::string("4")}) {
    SCOPED_TRACE(argument);
    run_program(
        [&](main_form& form) {
          EXPECT_TRUE(game_file_path.empty()) << "nothing opened at start-up";
          auto_load_and_log_on(form);
          EXPECT_EQ(game_file_path.text(), path_of(newer).text()) << "the newest saved game was loaded";
          exit_program(form);
        },
        argument.c_str());
  }
}

// The start-up auto-load is for a start at which the user opens nothing. A game opened or
// made while it falls due (a form of its opening still waiting for the user when the two
// seconds have passed) is neither replaced by the newest saved game nor opened a second
// time over it, whichever way its opening began.
TEST_F(CommandLineJourney, AGameOpenedOrMadeWhileTheAutoLoadFallsDueIsNotReplacedByIt) {
  // The user takes three seconds over a form: the auto-load falls due meanwhile.
  const auto slowly = [this](std::function<void(FormDriver&)> act) {
    return [this, act](FormDriver& f) {
      seam.advance_ms(3000);
      act(f);
    };
  };
  const auto log_on_slowly = [&] {
    seam.on_form("log_on_form", slowly([](FormDriver& f) {
                   f["playerbox"].pick_item(1);
                   f["log_in"].click();
                 }));
  };
  const struct {
    const char* what;
    const char* argument;
    std::function<void(main_form&)> open;  // none: the command line opens it
    fs::path game;
  } roads[] = {
      {"the command line", "0", nullptr, demo},
      {"the toolbar's folder button", nullptr,
       [&](main_form& form) {
         seam.answer_file(path_of(demo).text());
         log_on_slowly();
         FormDriver(form)["open_button"].click();
       },
       demo},
      {"File > Open", nullptr,
       [&](main_form& form) {
         seam.answer_file(path_of(demo).text());
         log_on_slowly();
         FormDriver(form).menu_item(1003).click();
       },
       demo},
      {"the recent games' first entry", nullptr,
       [&](main_form& form) {
         log_on_slowly();
         FormDriver(form).menu_item(1010).click();
       },
       demo},
      {"File > New Game", nullptr,
       [&](main_form& form) {
         seam.on_form("edit_text_form", slowly([](FormDriver& f) {
                        f["textbox"].type("FRESH");
                        f["ok_button"].click();
                      }));
         seam.answer_file(path_of(saved_games / "DEMO.MAP").text());
         FormDriver(form).menu_item(1001).click();
       },
       saved_games / "FRESH"},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.what);
    if (!road.open) log_on_slowly();
    run_program(
        [&](main_form& form) {
          const std::size_t boxes = seam.boxes().size();
          form.repaint_window();  // the window shows: the auto-load falls due two seconds on
          if (road.open) road.open(form);
          seam.advance_ms(4000);
          EXPECT_FALSE(auto_load_notice_since(boxes));
          EXPECT_EQ(game_file_path.text(), path_of(road.game).text()) << "the game the user asked for stays";
          exit_program(form);
        },
        road.argument);
  }
}

// A menu or a form the user has open when the auto-load falls due is neither closed by its
// notice nor given a game under it: the load waits, and comes once they have closed.
TEST_F(CommandLineJourney, TheAutoLoadWaitsForAMenuOrFormTheUserHasOpen) {
  const struct {
    const char* what;
    std::function<void(main_form&, std::size_t boxes)> hold_open_past_due;  // returns with all closed again
  } held[] = {
      {"the File menu, the pointer on a recent game",
       [&](main_form& form, std::size_t boxes) {
         FormDriver(form).menu_item(1010).hover();
         seam.advance_ms(4000);
         EXPECT_FALSE(auto_load_notice_since(boxes)) << "the menu is still open";
         EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the menu stays open";
         FormDriver(form).close_menus();
       }},
      {"Preferences > File Directories/Folders",
       [&](main_form& form, std::size_t boxes) {
         seam.on_form("set_default_dirs_form", [&](FormDriver& f) {
           seam.advance_ms(4000);
           EXPECT_FALSE(auto_load_notice_since(boxes)) << "the form is still open";
           EXPECT_TRUE(game_file_path.empty()) << "no game loaded under the form";
           f.close_box();
         });
         FormDriver(form).menu_item(1153).click();
       }},
  };
  for (const auto& h : held) {
    SCOPED_TRACE(h.what);
    run_program([&](main_form& form) {
      const std::size_t boxes = seam.boxes().size();
      form.repaint_window();  // the auto-load falls due two seconds on
      h.hold_open_past_due(form, boxes);
      EXPECT_TRUE(game_file_path.empty());
      seam.answer(WMessageBox::IdOK, auto_load_caption);
      log_on_next(0);
      seam.advance_ms(250);
      EXPECT_TRUE(auto_load_notice_since(boxes)) << "the load came once all had closed";
      EXPECT_EQ(game_file_path.text(), path_of(newer).text());
      exit_program(form);
    });
  }
}

namespace {

// The texts of the status line's panels as they show, left to right; a hint over them
// shows as its text alone.
std::vector<std::string> panels_shown(main_form& form) {
  std::vector<std::pair<int, std::string>> shown;
  for (QLabel* label : qt_widget(*form.status_bar)->findChildren<QLabel*>()) {
    if (!label->isVisible()) continue;
    if (label->objectName() == "hint") return {"hint: " + label->text().toStdString()};
    if (label->width() > 0) shown.emplace_back(label->x(), label->text().toStdString());
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> texts;
  for (const auto& [x, text] : shown) texts.push_back(text);
  return texts;
}

class ReopenJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    write_army_set(5);
  }
};

}  // namespace

// The recent games survive a start at which the auto-load opens the newest saved game: it
// goes first and the user's entries follow, also when the preferences file is damaged
// (its defaults have the auto-load on) or missing.
TEST_F(DemoJourney, TheRecentGamesKeepTheirEntriesWhenTheAutoLoadOpensAGame) {
  const fs::path campaign = home / "campaign";
  fs::create_directories(campaign);
  const fs::path first = campaign / "FIRST.OPS", second = campaign / "SECOND.OPS";
  fs::copy_file(demo, first);
  fs::copy_file(demo, second);
  const std::string listed = first.string() + '\0' + second.string() + '\0';
  const struct {
    const char* what;
    std::optional<std::string> preferences;  // none: no file
  } starts[] = {{"no preferences file", std::nullopt}, {"a damaged preferences file", std::string("\xff\x01")}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.what);
    write_bytes(home / "LASTGAME.LST", listed);
    fs::remove(home / "VXO_DFLT.LST");
    if (start.preferences) write_bytes(home / "VXO_DFLT.LST", *start.preferences);
    run_program([&](main_form& form) {
      auto_load_and_log_on(form);
      ASSERT_EQ(game_file_path, path_of(demo));
      exit_program(form);
    });
    EXPECT_EQ(read_bytes(home / "LASTGAME.LST"), demo.string() + '\0' + listed);
  }
}

TEST_F(ReopenJourney, EveryRoadToAGameWithCardsShowsItsNameTurnAndPlayer) {
  const std::vector<std::string> as_red = {"Normal Mode  (Red)", "Game:  DEMO", "Turn:  1  Day 1, Morning"};
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_NO_FATAL_FAILURE(make_army_deck(form));
    FormDriver(form).press_key('S', ControlFlag);
    ASSERT_EQ(game_changed, 0);

    // File > Open of the game that is open, its deck window open.
    seam.answer_file(path_of(demo).text());
    log_on_next(1);
    FormDriver(form).menu_item(1003).click();
    EXPECT_EQ(panels_shown(form), as_red) << "File > Open";

    // The recent games' first entry.
    log_on_next(1);
    FormDriver(form).menu_item(1010).click();
    EXPECT_EQ(panels_shown(form), as_red) << "the recent game";

    // Save As under another name in the same folder: the status line names the copy.
    seam.answer_file(path_of(saved_games / "COPY.OPS").text());
    seam.answer(WMessageBox::IdNo, "Copy Card Symbol Files?");
    FormDriver(form).menu_item(1006).click();
    EXPECT_EQ(panels_shown(form),
              (std::vector<std::string>{"Normal Mode  (Red)", "Game:  COPY", "Turn:  1  Day 1, Morning"}))
        << "Save As";

    // The toolbar's folder button back to the first game, as the visitor.
    seam.answer_file(path_of(demo).text());
    seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });
    FormDriver(form)["open_button"].click();
    EXPECT_EQ(panels_shown(form),
              (std::vector<std::string>{"Normal Mode  (Visitor/No Player)", "Game:  DEMO", "Turn:  1  Day 1, Morning"}))
        << "the toolbar's open";
    exit_program(form);
  });
}

TEST_F(MapKeysJourney, EveryRoadToAGameLeavesTheKeysOnTheMap) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    expect_keys_on_the_map(form, "the start-up's auto-load");
    FormDriver(form).press_key('S', ControlFlag);
    ASSERT_EQ(game_changed, 0);
    expect_keys_on_the_map(form, "Ctrl+S");

    seam.answer_file(path_of(demo).text());
    log_on_next(1);
    FormDriver(form).menu_item(1003).click();
    expect_keys_on_the_map(form, "File > Open");

    log_on_next(0);
    FormDriver(form).menu_item(1010).click();
    expect_keys_on_the_map(form, "the recent game");

    // The toolbar's folder button, which Tab has just reached.
    seam.answer_file(path_of(demo).text());
    seam.on_form("log_on_form", [](FormDriver& f) { f["visitor_b"].click(); });
    FormDriver(form)["open_button"].click();
    expect_keys_on_the_map(form, "the toolbar's open, as the visitor");

    ASSERT_NO_FATAL_FAILURE(make_fresh_game(form));
    expect_keys_on_the_map(form, "File > New Game");
    exit_program(form, game_changed != 0);
  });

  log_on_next(1);
  run_program([&](main_form& form) {
    ASSERT_EQ(game_file_path.text(), path_of(demo).text());
    expect_keys_on_the_map(form, "the command line");
    exit_program(form);
  }, "0");
}

// The toolbar's Undo arrow follows the history of the game just opened or made, whichever
// road opened it and whatever game was open before: lit for the demo, whose history holds
// actions, grey for a new game and for a version-1 game with no history.
TEST_F(DemoJourney, EveryRoadToAGameLightsUndoByItsHistory) {
  v1_game_fixture old;
  old.board = "DEMO.MAP";
  old.classes = {{0, "Rifles", {4, 3, 2, 0, 0, 0}, 0}};
  old.pieces = {{1, 0, {4, 3, 0, 0, 0, 0}, 0, 0, 13, 0}};
  old.players = {"Blue", "Red"};
  const fs::path old_file = saved_games / "OLDWAR.OPS", converted = saved_games / "OLDWAR2.OPS";
  write_bytes(old_file, old.bytes());
  fs::last_write_time(old_file, fs::last_write_time(demo) - std::chrono::hours(1));  // the demo stays the newest

  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(game_file_path, path_of(demo));
    EXPECT_TRUE(form.undo_button->enabled()) << "the start-up's auto-load";

    ASSERT_NO_FATAL_FAILURE(make_fresh_game(form));
    EXPECT_FALSE(form.undo_button->enabled()) << "File > New Game";

    seam.answer_file(path_of(demo).text());
    log_on_next(0);
    FormDriver(form).menu_item(1003).click();
    ASSERT_EQ(game_file_path, path_of(demo));
    EXPECT_TRUE(form.undo_button->enabled()) << "File > Open";

    // A version-1 game opened from File > Open is converted on the way.
    seam.answer_file(path_of(old_file).text());
    seam.on_form("RenameVersion1FileForm", [](FormDriver& f) { f["ok_button"].click(); });
    seam.answer(WMessageBox::IdYes, "Clear the VXO-1 Replay");
    seam.answer_file(path_of(converted).text());
    seam.answer(WMessageBox::IdOK, "VXO Version 1 File Converion");
    log_on_next(0);
    FormDriver(form).menu_item(1003).click();
    ASSERT_EQ(game_file_path, path_of(converted));
    EXPECT_FALSE(form.undo_button->enabled()) << "a version-1 game converted";

    // The demo among the recent games, as the File menu lists them.
    FormDriver(form).open_menu(0);
    int demo_item = 0;
    for (int item = 1010; item <= 1014 && demo_item == 0; ++item)
      if (FormDriver(form).menu_item(item).shown() && FormDriver(form).menu_item(item).text() == path_of(demo).text())
        demo_item = item;
    FormDriver(form).close_menus();
    ASSERT_NE(demo_item, 0);
    log_on_next(0);
    FormDriver(form).menu_item(demo_item).click();
    ASSERT_EQ(game_file_path, path_of(demo));
    EXPECT_TRUE(form.undo_button->enabled()) << "the recent games";
    exit_program(form);
  });

  log_on_next(0);
  run_program(
      [&](main_form& form) {
        ASSERT_EQ(game_file_path, path_of(demo));
        EXPECT_TRUE(form.undo_button->enabled()) << "the command line";
        exit_program(form);
      },
      "0");
}

// A game kept deep in the folders is listed among the recent games shortened in its
// middle, so that the File menu stays narrow; while the pointer is on it the status line
// shows as much of its path as the line holds, the file name kept, and it opens from there.
// A listed path too long for the system is shortened alike, and opening it is refused with
// a box.
TEST_F(DemoJourney, ALongRecentGamePathIsShortenedInTheFileMenuAndOpensFromIt) {
  const fs::path deep_folder = home / std::string(90, 'f') / "campaigns";
  fs::create_directories(deep_folder);
  const fs::path deep = deep_folder / "DEEP.OPS";
  std::string too_long = "/tmp/long/";
  while (too_long.size() < 4170) too_long += std::string(200, 'e') + "/";
  too_long += "LONG.OPS";
  write_bytes(home / "LASTGAME.LST", too_long + '\0');

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    save_as_and_exit(form, deep);
  });
  ASSERT_TRUE(fs::exists(deep));

  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    FormDriver menu(form);
    // The list: the demo the auto-load opened, the game saved deep, the path too long.
    int deep_item = 0, long_item = 0;
    menu.open_menu(0);
    for (int item = 1010; item <= 1014; ++item) {
      if (!menu.menu_item(item).shown()) continue;
      const WString text = menu.menu_item(item).text();
      EXPECT_LE(text.length(), recent_item_letters) << text.substr(0, 60);
      if (text.ends_with("/.../DEEP.OPS")) deep_item = item;
      if (text == "/tmp/long/.../LONG.OPS") long_item = item;
    }
    menu.close_menus();
    ASSERT_NE(deep_item, 0) << "the deep game, shortened";
    ASSERT_NE(long_item, 0) << "the path too long, shortened";
    menu.menu_item(deep_item).hover();
    const WString hint = form.status_bar->hint();
    EXPECT_TRUE(hint.ends_with("/DEEP.OPS")) << hint << ": the file name in the status line";
    EXPECT_TRUE(form.status_bar->hint_fits(hint)) << hint;
    menu.close_menus();

    log_on_next(1);
    menu.menu_item(deep_item).click();
    EXPECT_EQ(game_file_path, path_of(deep));
    EXPECT_EQ(current_player, 1);

    seam.answer(WMessageBox::IdOK, "Path Too Long");
    menu.menu_item(long_item).click();
    EXPECT_EQ(game_file_path, path_of(deep)) << "the game open stays";
    exit_program(form);
  });
}
