// The command line at start-up: a digit opens that entry of the recent games, and the
// game it opened stays; anything else opens nothing, and the newest saved game is loaded
// two seconds after the window shows, as on any start.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/main_form.h"
#include "data/current_files.h"
#include "platform/wmessagebox.h"
#include "platform/wstatusbar.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"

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
