// Two players share one saved game from two copies of the program, each at a screen of
// its own: Blue opens the game, Red (who opened it too) saves a turn first, and Blue's
// save then asks before it replaces Red's. Blue keeps Red's file and saves the game under
// a name of its own; both files are read back as they were saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>

#include "data/turns.h"
#include "files/file_bytes.h"
#include "platform/wfilepath.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;

class SharedGameJourney : public DemoJourney {
 protected:
  // Game > Next Turn, the new turn named as it starts.
  void next_turn_named(main_form& form, const std::string& name) {
    seam.on_form("advance_turn_form", [&](FormDriver& f) {
      f["textb_2"].press_key('A', ControlFlag);
      f["textb_2"].type(name);
      f["ok"].click();
    });
    FormDriver(form).menu_item(1032).click();
  }
};

std::string turn_name_saved(const saved_game_contents& game) {
  const turn_name_slot& slot = game.turn_names.at(static_cast<std::size_t>(game.turn));
  return std::string(slot.data(), strnlen(slot.data(), slot.size()));
}

}  // namespace

TEST_F(SharedGameJourney, TheSecondCopyToSaveIsAskedAndKeepsBothGames) {
  const std::string as_opened = read_bytes(demo);

  // Red's copy: the game as both opened it, a turn played, saved.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 1);
    next_turn_named(form, "Red Dawn");
    FormDriver(form).menu_item(save_item).click();
    exit_program(form);
  });
  const std::string reds = read_bytes(demo);
  ASSERT_NE(reds, as_opened);
  // Blue's copy opened the game before Red saved.
  write_bytes(demo, as_opened);

  const fs::path blues = saved_games / "BLUE.OPS";
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    next_turn_named(form, "Blue Dawn");
    // Meanwhile Red's copy saves, as the program saves: a whole new file in its place.
    ASSERT_TRUE(save_file_safely(path_of(demo), reds));

    seam.answer(WMessageBox::IdNo, "Game File Changed Since Opened");
    FormDriver(form).menu_item(save_item).click();
    EXPECT_EQ(read_bytes(demo), reds) << "No leaves Red's save";

    seam.answer_file(path_of(blues).text());
    FormDriver(form).menu_item(save_as_item).click();
    ASSERT_TRUE(fs::exists(blues));
    exit_program(form);
  });

  const saved_game_contents red = decoded(demo), blue = decoded(blues);
  EXPECT_EQ(turn_name_saved(red), "Red Dawn");
  EXPECT_EQ(turn_name_saved(blue), "Blue Dawn");
  EXPECT_EQ(red.turn, blue.turn);

  // Blue opens its own game again: saved over by nobody since, it saves without a question.
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, 0);
    ASSERT_EQ(game_file_path, path_of(blues)) << "the newest saved game";
    next_turn_named(form, "Blue Noon");
    FormDriver(form).menu_item(save_item).click();
    exit_program(form);
  });
  EXPECT_EQ(turn_name_saved(decoded(blues)), "Blue Noon");
  EXPECT_EQ(read_bytes(demo), reds);
}
