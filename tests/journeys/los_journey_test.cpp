// Journey: from start-up on the demo game, Blue checks a line of sight on the map through
// Advanced > "Check Line Of Sight (LOS)", runs the line-of-sight auto-reveal over the board,
// saves, and the saved game holds the reveal and the pieces as it left them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "app/prompt.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/line_of_sight.h"
#include "demo/demo_board.h"
#include "files/saved_game.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/record_reading.h"
#include "tests/support/view_window.h"

namespace {

class LosJourney : public DemoJourney {};

TEST_F(LosJourney, ACheckOnTheMapThenARevealSavedAndReadBack) {
  std::vector<std::uint8_t> hidden_after;
  run_program([&](main_form& form) {
    auto_load_and_log_on(form);
    ASSERT_EQ(game_file_path.file_name(), "DEMO.OPS");

    seam.on_form("get_los_check_values_form", [](FormDriver& f) {
      f["single_check"].pick();
      f["ok"].click();
    });
    FormDriver(form).menu_item(1129).click();
    EXPECT_EQ(interaction_state, los_spotter);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(demo_cell(6, 3)));
    EXPECT_EQ(interaction_state, los_target);
    WString caption;
    seam.on_form("show_los_xsection_form", [&](FormDriver& f) {
      caption = f.caption();
      f["done"].click();
    });
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(demo_cell(9, 5)));
    EXPECT_EQ(caption.str().rfind(" LOS Results: ", 0), 0u) << caption.str();
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(form.current_prompt_code, prompt_normal);

    FormDriver(form).menu_item(1120).click();
    for (int p = 0; p < piece_count; ++p) hidden_after.push_back(piece_array[static_cast<std::size_t>(p)].hidden);

    save_and_exit(form);
  });

  saved_game_contents saved;
  ASSERT_NO_FATAL_FAILURE(decode_saved(demo, saved));
  ASSERT_EQ(hidden_after.size() + 1, saved.pieces.size());
  for (std::size_t p = 0; p < hidden_after.size(); ++p) EXPECT_EQ(saved.pieces[p].hidden, hidden_after[p]) << p;

  // The history ends with the reveal (every piece's hidden state) and the save.
  namespace reveal = records::auto_reveal;
  const std::vector<record_reading::read_record> records = record_reading::read_records(saved.history);
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records.back().code, 22);
  const record_reading::read_record& last_reveal = records[records.size() - 2];
  ASSERT_EQ(last_reveal.code, 19);
  EXPECT_EQ(last_reveal.fields.get(reveal::by), 0) << "Blue reveals";
  ASSERT_EQ(last_reveal.fields.get(reveal::piece_count), static_cast<int>(hidden_after.size()));
  for (std::size_t p = 0; p < hidden_after.size(); ++p)
    EXPECT_EQ(last_reveal.fields.get(reveal::hidden, p), hidden_after[p]) << p;
}

}  // namespace
