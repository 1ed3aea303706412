// Moving pieces along a path on the map, as a player does it: the group taken with the
// right-button menu's Move All Pieces, steps clicked on the view and taken back with
// Undo, the move made with OK; what the history, the pieces, the cell counts and the
// view show afterwards; the limit of the path; and the undo refused once the path has
// revealed pieces.
#include "play/move_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/app_state.h"
#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/interaction_marks.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "platform/wmessagebox.h"
#include "play/play_services.h"
#include "play/play_state.h"
#include "tests/play/fixture_game_places.h"
#include "tests/support/view_window.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"

namespace {

// The fixture game has two pieces on the stack cell, 1 (class 0, whose symbol is 0) and 8
// (class 5, symbol 4), neither hidden nor moved; the cells of the paths hold nothing.
constexpr int path_a = 74, path_b = 134, path_c = 135, path_d = 136;
constexpr int move_all_pieces = 10000;            // the right-button menu's item

class MovePathTest : public MainWindowTest {
 protected:
  main_form& open_with_game() {
    main_form& form = open_with_game_at_corner();
    right_button_mode = 0;  // a right click drops the menu
    start_history();
    game_changed = 0;
    std::filesystem::create_directories(home / "game-sounds");
    for (const char* name : {"move.wav", "movedone.wav", "delete.wav"}) std::ofstream(home / "game-sounds" / name) << "RIFF";
    sounds_on = 1;
    return form;
  }

  static WPoint point_in(std::int32_t cell) { return point_in_cell(cell); }

  void left_click(main_form& form, std::int32_t cell) { FormDriver(form)["mapscreen_frame"].click_at(point_in(cell)); }

  // Move All Pieces from the menu a right click on the cell drops.
  void start_move_from(main_form& form, std::int32_t cell) {
    seam.choose(move_all_pieces);
    FormDriver(form)["mapscreen_frame"].click_at(point_in(cell), ControlDriver::Right);
    ASSERT_EQ(interaction_state, moving);
  }

  static std::vector<std::int32_t> path() {
    std::vector<std::int32_t> steps;
    for (std::size_t k = 1; k < move_path.size() && move_path[k] != 63000; ++k) steps.push_back(move_path[k]);
    return steps;
  }

  // Where the history's end mark stands.
  static std::size_t history_end() {
    return static_cast<std::size_t>(std::find(history_buffer.begin(), history_buffer.end(), 254) -
                                    history_buffer.begin());
  }
  static std::vector<std::uint8_t> history_from(std::size_t at) {
    return {history_buffer.begin() + static_cast<std::ptrdiff_t>(at),
            history_buffer.begin() + static_cast<std::ptrdiff_t>(history_end()) + 1};
  }

  // The marker box of the cell on the view.
  static WRect step_box(std::int32_t cell) {
    marker_box(cell);
    return WRect{hex_draw_pos[2], hex_draw_pos[3], hex_draw_pos[4], hex_draw_pos[4]};
  }
  static int step_fill_pixels(std::int32_t cell) { return count(saved_view_bitmap, step_box(cell), palette_color(2)); }

  int sounds_named(const char* name) const {
    return static_cast<int>(std::count_if(seam.sounds().begin(), seam.sounds().end(),
                                          [name](const WString& path) { return path.ends_with(name); }));
  }
};

// ---- a move on the map ------------------------------------------------------------------

TEST_F(MovePathTest, AMoveAlongThreeCellsWithOneStepUndoneIsRecordedAndShown) {
  main_form& form = open_with_game();
  ASSERT_EQ(hex_piece_counts[stack_cell], 2);
  const std::size_t history_before = history_end();
  for (std::int32_t cell : {path_a, path_b, path_c, path_d})
    ASSERT_EQ(step_fill_pixels(cell), 0) << "the fixture draws nothing in the step colour on " << cell;

  start_move_from(form, stack_cell);
  for (std::int32_t cell : {path_a, path_b, path_c, path_d}) {
    left_click(form, cell);
    EXPECT_GT(step_fill_pixels(cell), 0) << "the step's box is drawn on " << cell;
  }
  EXPECT_EQ(path(), (std::vector<std::int32_t>{path_a, path_b, path_c, path_d}));
  EXPECT_EQ(sounds_named("move.wav"), 4) << "a sound for every step";
  EXPECT_TRUE(form.undo_button->enabled());

  FormDriver(form)["undo_button"].click();
  EXPECT_EQ(path(), (std::vector<std::int32_t>{path_a, path_b, path_c}));
  EXPECT_EQ(step_fill_pixels(path_d), 0) << "the step taken back leaves no box";
  EXPECT_GT(step_fill_pixels(path_c), 0);
  EXPECT_EQ(history_end(), history_before) << "nothing is recorded before OK";
  EXPECT_EQ(piece_array[1].location, stack_cell) << "the pieces wait at the origin";

  FormDriver(form)["ok_button"].click();
  const std::vector<std::uint8_t> move_record = {
      253, 0,                  // the record mark, a move
      0,                       // the lowest hidden state of the group
      0,   2, 0, 3, 0, 14,     // two pieces, three steps, from cell 14
      0,   1, 0, 0, 0, 0,      // piece 1, class 0, symbol 0
      0,   8, 0, 5, 0, 4,      // piece 8, class 5, symbol 4
      0,   74, 0, 134, 0, 135, // the steps
      254};
  EXPECT_EQ(history_from(history_before), move_record);

  for (int p : {1, 8}) {
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, path_c) << p;
    EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags, flag_moved) << p;
  }
  EXPECT_EQ(piece_array[0].flags, 0) << "a piece of another cell stays as it was";
  EXPECT_EQ(hex_piece_counts[stack_cell], 0);
  EXPECT_EQ(hex_piece_counts[path_c], 2);
  for (std::int32_t cell : {path_a, path_b, path_d}) EXPECT_EQ(hex_piece_counts[cell], 0) << cell;
  EXPECT_EQ(sounds_named("movedone.wav"), 1);
  EXPECT_EQ(interaction_state, normal);
  EXPECT_TRUE(path().empty());
  EXPECT_EQ(moving_pieces[1], -1);

  // The piece box lists the destination's pieces.
  std::vector<std::int32_t> listed;
  for (std::size_t i = 0; i < listed_pieces.size() && listed_pieces[i] != -1; ++i) listed.push_back(listed_pieces[i]);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 8}));

  // The view shows the board as a fresh drawing of it does: no step boxes, no inverted
  // pieces, the group on its new cell.
  for (std::int32_t cell : {path_a, path_b}) EXPECT_EQ(step_fill_pixels(cell), 0) << cell;
  const WBitmap shown = saved_view_bitmap;
  draw_board_view();
  EXPECT_TRUE(region_equals(shown, WRect{0, 0, shown.width(), shown.height()}, saved_view_bitmap, {0, 0}));
  dump_on_failure(shown, "after-move");
}

TEST_F(MovePathTest, ARightClickAsTheFirstClickMovesTheGroupThereInOneStep) {
  main_form& form = open_with_game();
  start_move_from(form, stack_cell);
  FormDriver(form)["mapscreen_frame"].click_at(point_in(path_b), ControlDriver::Right);
  EXPECT_EQ(interaction_state, normal);
  for (int p : {1, 8}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, path_b) << p;
  EXPECT_EQ(hex_piece_counts[path_b], 2);
  EXPECT_EQ(hex_piece_counts[stack_cell], 0);
}

TEST_F(MovePathTest, OkWithoutAStepGivesUpTheMoveAndAOneStepPathToTheOriginStillCounts) {
  main_form& form = open_with_game();
  const struct {
    const char* what;
    std::vector<std::int32_t> steps;
    bool recorded;
  } cases[] = {
      {"no step", {}, false},
      {"one step onto the origin", {stack_cell}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int p : {1, 8}) piece_array[static_cast<std::size_t>(p)].flags = 0;
    const std::size_t history_before = history_end();
    start_move_from(form, stack_cell);
    for (std::int32_t cell : c.steps) left_click(form, cell);
    FormDriver(form)["ok_button"].click();
    EXPECT_EQ(interaction_state, normal);
    EXPECT_EQ(history_end() > history_before, c.recorded);
    if (c.recorded) {
      EXPECT_EQ(history_buffer[history_before + 1], 0) << "a move record";
    }
    for (int p : {1, 8}) {
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, stack_cell) << p;
      EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].flags, c.recorded ? flag_moved : 0) << p;
    }
    EXPECT_EQ(hex_piece_counts[stack_cell], 2) << "the group stands where it stood";
  }
}

// ---- the path's limit ----------------------------------------------------------------------

TEST_F(MovePathTest, ClicksBeyondAHundredStepsAreIgnored) {
  main_form& form = open_with_game();
  start_move_from(form, stack_cell);
  auto step_cell = [](int k) { return k % 2 ? path_a : path_b; };
  for (int k = 1; k <= most_move_steps; ++k) left_click(form, step_cell(k));
  ASSERT_EQ(move_path_steps(), 100);
  EXPECT_EQ(move_path[100], step_cell(100));
  EXPECT_EQ(move_path[101], 63000);

  for (int extra = 0; extra < 3; ++extra) left_click(form, path_c);
  EXPECT_EQ(move_path_steps(), 100);
  EXPECT_EQ(move_path[100], step_cell(100)) << "the last step stays";
  EXPECT_EQ(move_path[101], 63000) << "nothing is written past the steps";
  EXPECT_EQ(sounds_named("move.wav"), 100) << "an ignored click plays nothing";
  EXPECT_EQ(step_fill_pixels(path_c), 0) << "nor marks its cell";

  // The full path still takes back a step and is recorded whole.
  FormDriver(form)["undo_button"].click();
  EXPECT_EQ(move_path_steps(), 99);
  left_click(form, path_c);
  const std::size_t history_before = history_end();
  FormDriver(form)["ok_button"].click();
  const std::vector<std::uint8_t> record = history_from(history_before);
  ASSERT_EQ(record.size(), 2u + 7 + 12 + 200 + 1);
  EXPECT_EQ(record[5], 0);
  EXPECT_EQ(record[6], 100) << "a hundred steps";
  EXPECT_EQ(record[record.size() - 2], path_c) << "the last step is the destination";
  for (int p : {1, 8}) EXPECT_EQ(piece_array[static_cast<std::size_t>(p)].location, path_c) << p;
}

// ---- reveals along the path ----------------------------------------------------------------

TEST_F(MovePathTest, APathThatRevealedPiecesKeepsEveryStepAndTakesItsRevealRecordsBehindTheMove) {
  main_form& form = open_with_game();
  start_move_from(form, stack_cell);
  left_click(form, path_a);
  left_click(form, path_b);
  // At the second step the group discovers two enemy pieces, one by range and one by line
  // of sight: two reveal records, as auto-reveal writes them.
  const std::size_t reveals_at = history_end();
  const int owners[] = {1};
  const int first[] = {2}, second[] = {3};
  const int records = record_move_reveals(11, 0, 1, owners, first) + record_move_reveals(11, 0, 1, owners, second);
  ASSERT_EQ(records, 2);
  const std::vector<std::uint8_t> reveal_records(history_buffer.begin() + static_cast<std::ptrdiff_t>(reveals_at),
                                                 history_buffer.begin() + static_cast<std::ptrdiff_t>(history_end()));
  count_move_reveals({2, records});

  const char* refusal = "This movement path has revealed enemy pieces. None of the steps may be undone.";
  for (std::int32_t next : {path_c, -1}) {
    seam.answer(WMessageBox::IdOK, "Undo Command Error");
    const std::vector<std::int32_t> before = path();
    FormDriver(form)["undo_button"].click();
    ASSERT_FALSE(seam.boxes().empty());
    EXPECT_EQ(seam.boxes().back().text, refusal);
    EXPECT_EQ(seam.boxes().back().icon, WMessageBox::Stop);
    EXPECT_EQ(seam.boxes().back().owner, "") << "an error box has no owner";
    EXPECT_EQ(path(), before) << "no step is taken back";
    EXPECT_GT(step_fill_pixels(before.back()), 0) << "its box stays";
    if (next >= 0) left_click(form, next);  // a later step is refused as well
  }
  EXPECT_EQ(path(), (std::vector<std::int32_t>{path_a, path_b, path_c}));

  FormDriver(form)["ok_button"].click();
  const std::vector<std::uint8_t> after = history_from(reveals_at);
  const std::size_t move_size = 2 + 7 + 12 + 6;
  ASSERT_EQ(after.size(), move_size + reveal_records.size() + 1);
  EXPECT_EQ(after[0], 253);
  EXPECT_EQ(after[1], 0) << "the move record comes first";
  EXPECT_EQ(after[8], stack_cell) << "from the origin";
  EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + move_size, after.end() - 1), reveal_records)
      << "both reveal records follow the move that made them";
}

TEST_F(MovePathTest, APathStartsWithoutTheRevealsOfAnEarlierOneAndACheckWithoutRevealsAllowsUndo) {
  main_form& form = open_with_game();
  path_reveal_flags = 1;  // left by a path that revealed pieces
  path_reveal_count = 5;
  start_move_from(form, stack_cell);
  left_click(form, path_a);
  EXPECT_EQ(path_reveal_flags, 0);
  EXPECT_EQ(path_reveal_count, 0);
  left_click(form, path_b);
  count_move_reveals({0, 0});  // a check that found nothing
  const std::size_t boxes = seam.boxes().size();
  FormDriver(form)["undo_button"].click();
  EXPECT_EQ(seam.boxes().size(), boxes) << "no refusal";
  EXPECT_EQ(path(), (std::vector<std::int32_t>{path_a}));
  FormDriver(form)["undo_button"].click();
  EXPECT_TRUE(path().empty());
  EXPECT_FALSE(form.undo_button->enabled()) << "nothing left to take back";
}

}  // namespace
