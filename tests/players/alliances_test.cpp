// Alliances: the matrix stays square and symmetric with nobody his own ally as players are
// added and deleted; the alliances form edits it through its controls; the alliances
// survive a save and a reload; and the main window's menu opens the form.
#include "players/allies_form.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/main_form.h"
#include "data/board_data.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/symbol_data.h"
#include "files/saved_game_commands.h"
#include "platform/qt/native.h"
#include "platform/qt/native_gui.h"
#include "players/players_services.h"
#include "tests/players/player_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

using pair_set = std::set<std::pair<int, int>>;

// The alliances the matrix holds, each pair once (lower player first), after checking that
// it is square, symmetric, without a player allied with himself, and that every ally
// count is the number of the row's flags.
::testing::AssertionResult alliances_are(const pair_set& expected, std::size_t rows) {
  if (alliance_matrix.size() != rows)
    return ::testing::AssertionFailure() << alliance_matrix.size() << " rows, not " << rows;
  pair_set found;
  for (std::size_t i = 0; i < rows; ++i) {
    const alliance_row_struct& row = alliance_matrix[i];
    if (row.allied.size() != rows)
      return ::testing::AssertionFailure() << "row " << i << " has " << row.allied.size() << " flags";
    int flags = 0;
    for (std::size_t j = 0; j < rows; ++j) {
      if (row.allied[j] == 0) continue;
      ++flags;
      if (i == j) return ::testing::AssertionFailure() << "player " << i << " is his own ally";
      if (alliance_matrix[j].allied[i] == 0)
        return ::testing::AssertionFailure() << i << " is allied with " << j << " but not " << j << " with " << i;
      found.insert({static_cast<int>(std::min(i, j)), static_cast<int>(std::max(i, j))});
    }
    if (row.ally_count != flags)
      return ::testing::AssertionFailure() << "row " << i << " counts " << row.ally_count << " allies for " << flags;
  }
  if (found != expected) {
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "allied:";
    for (const auto& [a, b] : found) failure << " " << a << "-" << b;
    return failure;
  }
  return ::testing::AssertionSuccess();
}

// The players named, then the end record; the matrix as a game read from a file has it,
// with one spare row.
void make_players(const std::vector<const char*>& names) {
  player_array.assign(names.size() + 1, player_struct{});
  for (std::size_t p = 0; p < names.size(); ++p) {
    set_text(player_array[p].name, names[p]);
    player_array[p].default_stack_symbol = 30001;
  }
  alloc_alliance_matrix(static_cast<int>(player_array.size()));
}

// ---- the matrix ------------------------------------------------------------------------

class AllianceMatrixTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_player_data(); }
  void TearDown() override { reset_player_data(); }
};

TEST_F(AllianceMatrixTest, AllianceIsMutualCountedOnceAndNeverWithOneself) {
  alloc_alliance_matrix(4);
  set_alliance(0, 2, true);
  set_alliance(2, 0, true);  // already allied: nothing counts twice
  set_alliance(1, 1, true);  // nobody is his own ally
  set_alliance(3, 2, true);
  EXPECT_TRUE(alliances_are({{0, 2}, {2, 3}}, 4));
  EXPECT_TRUE(players_allied(0, 2));
  EXPECT_TRUE(players_allied(2, 0));
  EXPECT_FALSE(players_allied(0, 3));

  set_alliance(2, 0, false);  // broken from the other side: gone for both
  set_alliance(1, 3, false);  // never allied: no count goes below what the flags say
  EXPECT_TRUE(alliances_are({{2, 3}}, 4));
  // Players outside the matrix are nobody's allies and change nothing.
  set_alliance(2, 7, true);
  set_alliance(-1, 2, true);
  EXPECT_FALSE(players_allied(7, 2));
  EXPECT_FALSE(players_allied(2, -1));
  EXPECT_TRUE(alliances_are({{2, 3}}, 4));
}

TEST_F(AllianceMatrixTest, AMatrixIsAlwaysSquareWithAtLeastOneRowAndStartsWithoutAlliances) {
  for (const auto& [asked, rows] : {std::pair{0, 1}, {-3, 1}, {1, 1}, {5, 5}}) {
    alloc_alliance_matrix(7);
    set_alliance(0, 1, true);
    alloc_alliance_matrix(asked);
    EXPECT_TRUE(alliances_are({}, static_cast<std::size_t>(rows))) << "for " << asked;
  }
}

TEST_F(AllianceMatrixTest, ANewPlayerGetsARowAndAFlagInEveryRowAlliedWithNobody) {
  // A game as read: two players and the spare row of the end record, which a stray
  // alliance in the file may have reached.
  alloc_alliance_matrix(3);
  set_alliance(0, 1, true);
  alliance_matrix[2].allied[0] = 1;
  alliance_matrix[2].ally_count = 1;
  alliance_matrix[0].allied[2] = 1;
  alliance_matrix[0].ally_count = 2;
  grow_alliance_matrix(2);
  ASSERT_EQ(alliance_matrix.size(), 3u);
  EXPECT_EQ(alliance_matrix[2].allied, (std::vector<std::int32_t>{0, 0, 0}));
  EXPECT_EQ(alliance_matrix[2].ally_count, 0);
  EXPECT_EQ(alliance_matrix[0].allied, (std::vector<std::int32_t>{0, 1, 0})) << "the new player's flag is clear";
  EXPECT_TRUE(alliances_are({{0, 1}}, 3));

  // Without a spare row the matrix grows by one; without a matrix one is made.
  alloc_alliance_matrix(2);
  set_alliance(0, 1, true);
  grow_alliance_matrix(2);
  EXPECT_TRUE(alliances_are({{0, 1}}, 3));
  grow_alliance_matrix(3);
  EXPECT_TRUE(alliances_are({{0, 1}}, 4));
  alliance_matrix.clear();
  grow_alliance_matrix(0);
  EXPECT_TRUE(alliances_are({}, 1));
}

TEST_F(AllianceMatrixTest, ADeletedPlayersAlliancesGoAndTheLaterPlayersKeepTheirsOnePlaceUp) {
  // Four players and the spare row: 0-1, 1-3 and 2-3 allied.
  const struct {
    int deleted;
    pair_set after;
  } cases[] = {
      {0, {{0, 2}, {1, 2}}},
      {1, {{1, 2}}},
      {2, {{0, 1}, {1, 2}}},
      {3, {{0, 1}}},
  };
  for (const auto& c : cases) {
    alloc_alliance_matrix(5);
    set_alliance(0, 1, true);
    set_alliance(1, 3, true);
    set_alliance(2, 3, true);
    remove_player_from_alliances(c.deleted);
    EXPECT_TRUE(alliances_are(c.after, 4)) << "player " << c.deleted << " deleted";
  }
  // A number outside the matrix changes nothing.
  alloc_alliance_matrix(3);
  set_alliance(0, 1, true);
  remove_player_from_alliances(3);
  remove_player_from_alliances(-1);
  EXPECT_TRUE(alliances_are({{0, 1}}, 3));
  // The last row gone, the matrix keeps one.
  alloc_alliance_matrix(1);
  remove_player_from_alliances(0);
  EXPECT_TRUE(alliances_are({}, 1));
}

// ---- the form --------------------------------------------------------------------------

class AlliesFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_player_data();
    allies_selected_player = 0;
    make_players({"Blue", "Red", "Green", "Black"});
  }
  void TearDown() override {
    reset_game_data();
    reset_player_data();
    allies_selected_player = 0;
    UiTest::TearDown();
  }
  void run_form(HeadlessDriver::FormScript script) {
    seam.on_form("allies_form", std::move(script));
    allies_form form;
    form.create_form(nullptr);
  }
};

TEST_F(AlliesFormTest, OpensOnTheFirstPlayerWithHisAlliesApartFromTheOthers) {
  set_alliance(0, 2, true);
  run_form([](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Set Player Alliances");
    EXPECT_EQ(rows_of(f["player_list"]), (std::vector<std::string>{"Blue", "Red", "Green", "Black"}));
    EXPECT_EQ(f["player_list"].selected(), 0);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Green"});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Black"})) << "never himself";
    EXPECT_EQ(f["label_3"].text(), "This Player is Currently Allied With:");
    EXPECT_EQ(f["label_4"].text(), "(Double click to de-select)");
    EXPECT_EQ(f["label_1"].text(), "(Double click to select)");
    EXPECT_EQ(f["groupb_1"].text(), "Select Player");
    EXPECT_EQ(f["groupb_2"].text(), "Add Players to Alliance");
    EXPECT_EQ(f["cb_4"].text(), "Done");
    EXPECT_EQ(f["cb_4"].control(), f.form().default_button());
    // The pictures take their frames' places.
    for (const auto& [picture, frame] : {std::pair{"pictb_1", "frame_1"}, std::pair{"pictb_2", "frame_2"}}) {
      const WRect p = f[picture].control()->rect(), r = f[frame].control()->rect();
      EXPECT_TRUE(p.left >= r.left && p.top >= r.top && p.left + p.width <= r.left + r.width &&
                  p.top + p.height <= r.top + r.height)
          << picture;
      EXPECT_GT(p.width, r.width - 8) << picture;
    }
    f["cb_4"].click();
  });
  EXPECT_TRUE(alliances_are({{0, 2}}, 5)) << "opening and closing changes nothing";
}

TEST_F(AlliesFormTest, ADoubleClickAlliesOrPartsBothPlayersAndEachSideShowsIt) {
  game_changed = 0;
  run_form([](FormDriver& f) {
    // Looking at another player's alliances changes nothing of the game.
    f["player_list"].pick_item(1);
    f["player_list"].pick_item(0);
    EXPECT_EQ(game_changed, 0);
    // Blue takes Green and Black as allies.
    f["avail_list"].double_click_row(1);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Green"});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Black"}));
    f["avail_list"].double_click_row(1);
    EXPECT_EQ(rows_of(f["allies_list"]), (std::vector<std::string>{"Green", "Black"}));
    EXPECT_EQ(rows_of(f["avail_list"]), std::vector<std::string>{"Red"});
    EXPECT_TRUE(alliances_are({{0, 2}, {0, 3}}, 5)) << "made at once";
    EXPECT_EQ(game_changed, 1) << "an alliance made is a change the game must offer to save";
    game_changed = 0;

    // Black sees Blue among his allies, and parting there parts them both.
    f["player_list"].pick_item(3);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Blue"});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Green"}));
    f["allies_list"].double_click_row(0);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Blue", "Red", "Green"}));
    EXPECT_EQ(game_changed, 1) << "and so is an alliance broken";
    // And Red joins Black.
    f["avail_list"].double_click_row(1);
    f["player_list"].pick_item(0);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Green"});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Black"}));
    save_form_picture(f.form(), "allies_form-edited");
    f["cb_4"].click();
  });
  EXPECT_TRUE(alliances_are({{0, 2}, {1, 3}}, 5));
}

// The colour at the middle of a control as it shows on the screen.
WColor middle_colour(const ControlDriver& control) {
  QWidget* widget = qt_widget(*control.control());
  if (!widget) return WColor();
  const QImage shot = widget->grab().toImage();
  const QColor c = shot.pixelColor(shot.width() / 2, shot.height() / 2);
  return WColor(c.red(), c.green(), c.blue());
}

TEST_F(AlliesFormTest, TheSelectedPlayerAndThePlayerLastClickedInAListShowTheirPictures) {
  // Each player's picture a flat colour, in the game's folder.
  game_file_path = WFilePath((home / "ALLIES.OPS").string().c_str());
  const struct {
    const char* file;
    WColor colour;
  } pictures[] = {{"BLUE", WColor(0, 0, 200)}, {"RED", WColor(200, 0, 0)}, {"GREEN", WColor(0, 160, 0)},
                  {"BLACK", WColor(20, 20, 20)}};
  for (int p = 0; p < 4; ++p) {
    WBitmap picture;
    ASSERT_TRUE(picture.create(40, 40));
    picture.fill(pictures[p].colour);
    ASSERT_TRUE(picture.save(WFilePath((home / (std::string(pictures[p].file) + ".BMP")).string().c_str()), 24));
    std::strcpy(player_array[static_cast<std::size_t>(p)].picture_file, pictures[p].file);
  }
  set_alliance(1, 2, true);
  allies_selected_player = 1;
  run_form([&](FormDriver& f) {
    EXPECT_EQ(middle_colour(f["pictb_1"]), pictures[1].colour) << "the selected player";
    EXPECT_NE(middle_colour(f["pictb_2"]), pictures[1].colour) << "empty until a list is clicked";
    f["allies_list"].select_row(0);
    EXPECT_EQ(middle_colour(f["pictb_2"]), pictures[2].colour);
    f["avail_list"].select_row(1);
    EXPECT_EQ(middle_colour(f["pictb_2"]), pictures[3].colour);
    EXPECT_EQ(middle_colour(f["pictb_1"]), pictures[1].colour);
    save_form_picture(f.form(), "allies_form-pictures");
    // Another player chosen: his picture, and the second one empty again.
    f["player_list"].pick_item(0);
    EXPECT_EQ(middle_colour(f["pictb_1"]), pictures[0].colour);
    EXPECT_NE(middle_colour(f["pictb_2"]), pictures[3].colour);
    f["cb_4"].click();
  });
  EXPECT_TRUE(alliances_are({{1, 2}}, 5)) << "clicks change no alliance";
}

TEST_F(AlliesFormTest, ReopensOnThePlayerShownLastAndOnTheFirstWhenHeHasLeft) {
  set_alliance(2, 3, true);
  run_form([](FormDriver& f) {
    f["player_list"].pick_item(2);
    f["cb_4"].click();
  });
  EXPECT_EQ(allies_selected_player, 2);
  run_form([](FormDriver& f) {
    EXPECT_EQ(f["player_list"].selected(), 2);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Black"});
    f["cb_4"].click();
  });

  allies_selected_player = 9;
  run_form([](FormDriver& f) {
    EXPECT_EQ(f["player_list"].selected(), 0);
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Green", "Black"}));
    f["cb_4"].click();
  });
  EXPECT_EQ(allies_selected_player, 0);
}

TEST_F(AlliesFormTest, AGameWithoutAMatrixGetsOneAndAGameWithoutPlayersAnEmptyForm) {
  alliance_matrix.clear();
  run_form([](FormDriver& f) {
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Red", "Green", "Black"}));
    f["avail_list"].double_click_row(2);
    f["cb_4"].click();
  });
  EXPECT_TRUE(alliances_are({{0, 3}}, 4));

  make_players({});
  run_form([](FormDriver& f) {
    EXPECT_EQ(f["player_list"].rows(), 0);
    EXPECT_EQ(f["allies_list"].rows(), 0);
    EXPECT_EQ(f["avail_list"].rows(), 0);
    f["cb_4"].click();
  });
}

// ---- saved with the game -----------------------------------------------------------------

TEST_F(AlliesFormTest, AlliancesMadeInTheFormSurviveASaveAndAReload) {
  terrain_symbol_count = 6;
  make_test_game();  // Blue and Red, allied
  game_file_path = WFilePath((home / "ALLIES.OPS").string().c_str());
  map_file_path = WFilePath("/games/test/TEST.MAP");
  map_version = 2;
  // Two more players join, allied with nobody.
  player_array.insert(player_array.end() - 1, 2, player_struct{});
  set_text(player_array[2].name, "Green");
  set_text(player_array[3].name, "Black");
  grow_alliance_matrix(2);
  grow_alliance_matrix(3);
  ASSERT_TRUE(alliances_are({{0, 1}}, 4));

  run_form([](FormDriver& f) {
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Red"});
    f["avail_list"].double_click_row(1);  // Blue and Black
    f["player_list"].pick_item(1);
    f["allies_list"].double_click_row(0);  // Red leaves Blue
    f["avail_list"].double_click_row(1);  // Red and Green
    f["cb_4"].click();
  });
  const pair_set made = {{0, 3}, {1, 2}};
  ASSERT_TRUE(alliances_are(made, 4));

  ASSERT_EQ(write_game_file(), 1);
  reset_game_data();
  reset_player_data();
  ASSERT_EQ(read_game_file(), 1);
  ASSERT_EQ(player_array.size(), 5u) << "four players and the end record";
  EXPECT_TRUE(alliances_are(made, 5)) << "with the spare row of the end record";
  run_form([](FormDriver& f) {
    EXPECT_EQ(f["player_list"].selected(), 1);
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Green"});
    EXPECT_EQ(rows_of(f["avail_list"]), (std::vector<std::string>{"Blue", "Black"}));
    f["cb_4"].click();
  });
}

// ---- from the main window ----------------------------------------------------------------

class AlliancesMenuTest : public MainWindowTest {
 protected:
  void TearDown() override {
    allies_selected_player = 0;
    MainWindowTest::TearDown();
  }
};

TEST_F(AlliancesMenuTest, SetPlayerAlliancesOpensTheFormOnTheGamesPlayers) {
  main_form& window = open_with_game();
  allies_selected_player = 0;
  seam.on_form("allies_form", [](FormDriver& f) {
    EXPECT_EQ(rows_of(f["player_list"]), (std::vector<std::string>{"Blue", "Red"}));
    EXPECT_EQ(rows_of(f["allies_list"]), std::vector<std::string>{"Red"});
    f["allies_list"].double_click_row(0);
    f["cb_4"].click();
  });
  FormDriver(window).menu_item(1131).click();
  EXPECT_TRUE(alliances_are({}, 3));
}

}  // namespace
