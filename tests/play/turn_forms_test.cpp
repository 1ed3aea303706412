// Turns and their names: growing and reading the name array, the turn form's proposals,
// arrows and options, and the grid of names with what "Save Changes" keeps.
#include "play/turn_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/turns.h"
#include "history/history_services.h"
#include "platform/wgrid.h"
#include "play/play_state.h"
#include "tests/play/small_board_game.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

using namespace small_board;

// Tests the turn name array and the two turn forms against the small board game. The name array
// holds fixed-width slots: ensure_turn_names grows it, turn_name and set_turn_name read and write
// it, and one end slot closes it. Each form test builds the game in SetUp, sets any globals the
// form reads, then opens the form with a script the seam runs while it is shown. The script checks
// and clicks controls and closes the form; the test then checks game_turn, the flags, the history
// bytes and the name array. The advance form's ticked options carry over from one opening to the
// next within a test.
turn_name_slot slot_of(const std::string& text) {
  turn_name_slot slot{};
  std::copy(text.begin(), text.end(), slot.begin());
  return slot;
}
// A slot holding only the byte 1 is how these tests expect an unnamed turn to be stored; the
// value-initialized slot is the end slot that closes the array.
const turn_name_slot unnamed = slot_of("\1");
const turn_name_slot end_slot{};

// The return codes checked here are 1 when an empty array is built, 2 when the turn already has a
// slot, 3 when the array grows, and 0 when it is full.
TEST(TurnNamesTest, EnsureGrowsTheArrayAndTurnNameReadsIt) {
  turn_name_array.clear();
  EXPECT_EQ(turn_name(0), "");
  // Turn 2 on an empty array gives slots 0 to 2, all unnamed, plus the end slot: four entries.
  EXPECT_EQ(ensure_turn_names(2), 1);
  EXPECT_EQ(turn_name_array, (std::vector<turn_name_slot>{unnamed, unnamed, unnamed, end_slot}));
  turn_name_array[0] = slot_of("Set-up");
  EXPECT_EQ(ensure_turn_names(1), 2);
  // A name for turn 10 leaves 3 to 9 unnamed and makes 11 the end slot.
  EXPECT_EQ(ensure_turn_names(10), 3);
  ASSERT_EQ(turn_name_array.size(), 12u);
  for (int t = 3; t <= 9; ++t) EXPECT_EQ(turn_name_array[static_cast<std::size_t>(t)], unnamed) << t;
  EXPECT_EQ(turn_name_array[11], end_slot);
  // The 60 characters are cut to the slot's 50, so turn_name must stop at the slot's width, not at
  // a zero byte.
  set_turn_name(10, WString(std::string(60, 'x')));
  EXPECT_EQ(turn_name(10), WString(std::string(50, 'x'))) << "50 characters fill the slot, no zero behind";
  EXPECT_EQ(turn_name(9), "");
  EXPECT_EQ(turn_name(11), "");
  EXPECT_EQ(turn_name(0), "Set-up");
  // Turns below 0 or past the end slot read as empty rather than failing.
  EXPECT_EQ(turn_name(-1), "");
  EXPECT_EQ(turn_name(500), "");
  // A full array takes no more turns.
  turn_name_array.assign(32000, unnamed);
  turn_name_array.push_back(end_slot);
  EXPECT_EQ(ensure_turn_names(5), 0);
  EXPECT_EQ(ensure_turn_names(40000), 0);
}

class TurnFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_game();
    reset_turn_options();
    turn_name_array = {slot_of("Set-up"), end_slot};
  }
  // The mode goes into dialog_result before create_form. Mode 0 is advancing to the next turn and
  // mode 1 is clearing the replay, as the proposal cases show.
  void advance(int mode, std::function<void(FormDriver&)> script) {
    dialog_result = mode;
    seam.on_form("advance_turn_form", std::move(script));
    advance_turn_form form;
    form.create_form(nullptr);
  }
};

TEST_F(TurnFormTest, NextTurnProposesTheFollowingTurnUpTo32000) {
  struct proposal_case {
    int mode, from, proposed;
  };
  // Mode 0 proposes the next turn but stops at 32000 (7 gives 8, 32000 stays 32000); mode 1
  // proposes the current turn.
  for (const proposal_case& c : {proposal_case{0, 7, 8}, proposal_case{0, 32000, 32000}, proposal_case{1, 7, 7}}) {
    SCOPED_TRACE(c.from);
    game_turn = c.from;
    advance(c.mode, [&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Advance Turn / Clear Replay Options");
      EXPECT_EQ(f["textb_1"].text(), WString::format("%d", c.proposed));
      // The current turn is shown with two trailing spaces; a named turn adds its name in
      // parentheses, as at the second opening below.
      EXPECT_EQ(f["cur_turn"].text(), WString::format("%d  ", c.from));
      f["ok"].click();
    });
    EXPECT_EQ(game_turn, c.proposed);
  }
}

TEST_F(TurnFormTest, OkSetsTheTurnClearsTheTickedFlagsRestartsTheHistoryAndStoresTheName) {
  game_turn = 3;
  // The history bytes are copied now to show that OK replaces them.
  record_bytes::bytes before_history(history_buffer.begin(), history_buffer.end());
  piece_array[alpha].flags |= flag_moved | flag_defended;
  // Move flags are cleared on every piece, pool pieces included.
  piece_array[reserve].flags |= flag_moved;  // in a pool: cleared too
  set_turn_name(0, "Set-up");
  advance(0, [&](FormDriver& f) {
    EXPECT_EQ(f["cur_turn"].text(), "3  ");
    f["textb_2"].type("Spring Offensive");
    // Only the combat box is unticked, so the move flags are cleared while the defended and
    // attacked flags stay.
    f["clear_combat_flags"].toggle();  // off: the combat flags stay
    save_form_picture(f.form(), "advance_turn_form-filled");
    f["ok"].click();
  });
  EXPECT_EQ(game_turn, 4);
  EXPECT_EQ(piece_array[alpha].flags & flag_moved, 0);
  EXPECT_NE(piece_array[alpha].flags & flag_defended, 0);
  EXPECT_EQ(piece_array[reserve].flags & flag_moved, 0);
  EXPECT_EQ(piece_array[charlie].flags & flag_attacked, flag_attacked);
  // The history is a fresh header, written at the new turn.
  const std::vector<std::uint8_t> restarted(history_buffer.begin(), history_buffer.end());
  // start_history writes a header at the current turn, 4. Equal bytes show the form restarted the
  // history at the new turn with no records after the header.
  start_history();
  EXPECT_EQ(restarted, std::vector<std::uint8_t>(history_buffer.begin(), history_buffer.end()));
  EXPECT_NE(restarted, before_history);
  EXPECT_TRUE(record_bytes::recorded_codes().empty());
  EXPECT_EQ(turn_name(4), "Spring Offensive");
  // The typed name belongs to the new turn, 4, not to the turn the form was opened at.
  EXPECT_EQ(turn_name(3), "");
  EXPECT_EQ(game_changed, 1) << "a new turn is asked about at exit";
  // The options are kept for the next opening.
  advance(1, [&](FormDriver& f) {
    EXPECT_EQ(f["cur_turn"].text(), "4  (Spring Offensive)");
    EXPECT_EQ(f["textb_2"].text(), "Spring Offensive");
    EXPECT_TRUE(f["clear_replay"].checked());
    EXPECT_FALSE(f["clear_combat_flags"].checked());
    f["cancel"].click();
  });
}

TEST_F(TurnFormTest, ClearReplayWithNothingTickedLeavesTheGameAsItWas) {
  game_turn = 5;
  piece_array[bravo].flags |= flag_moved;
  const std::vector<std::uint8_t> history(history_buffer.begin(), history_buffer.end());
  // With every box unticked, OK changes neither the turn, the history nor the flags, and
  // game_changed stays 0.
  advance(1, [&](FormDriver& f) {
    for (const char* box : {"clear_replay", "clear_move_flags", "clear_combat_flags"}) f[box].toggle();
    f["ok"].click();
  });
  EXPECT_EQ(game_turn, 5);
  EXPECT_EQ(std::vector<std::uint8_t>(history_buffer.begin(), history_buffer.end()), history);
  EXPECT_NE(piece_array[bravo].flags & flag_moved, 0);
  EXPECT_EQ(game_changed, 0);
  // The unticked state carries over, and closing the window's box leaves the form without saving.
  advance(1, [&](FormDriver& f) {
    for (const char* box : {"clear_replay", "clear_move_flags", "clear_combat_flags"}) EXPECT_FALSE(f[box].checked());
    f.close_box();
  });
}

TEST_F(TurnFormTest, TheArrowsStepTheTurnAndShowItsName) {
  game_turn = 0;
  ensure_turn_names(2);
  set_turn_name(2, "Night");
  advance(1, [&](FormDriver& f) {
    // Stepping down from 0 stays at 0.
    f["updown_1"].step(-1);
    EXPECT_EQ(f["textb_1"].text(), "0") << "no turn below 0";
    f["textb_2"].type("typed");
    // Stepping up by 2 reaches turn 2 and loads its name over the typed text.
    f["updown_1"].step(2);
    EXPECT_EQ(f["textb_2"].text(), "Night") << "the turn's name replaces what was typed";
    f["ok"].click();
  });
  EXPECT_EQ(game_turn, 2);
}

// The boxes start ticked, so a mouse user who cannot reach them can only clear the replay:
// every control takes a click where it shows, and a turn kept with its replay is named by
// clicking into the box and typing.
TEST_F(TurnFormTest, AMouseUserKeepsTheReplayAndNamesTheNextTurn) {
  game_turn = 2;
  piece_array[bravo].flags |= flag_moved;
  const std::vector<std::uint8_t> history(history_buffer.begin(), history_buffer.end());
  // Both modes must have every control reachable by a click.
  for (int mode : {0, 1})
    advance(mode, [](FormDriver& f) {
      EXPECT_EQ(f.unreachable_controls(), std::vector<std::string>{});
      f["cancel"].click();
    });
  // Mode 0 proposes 3 and the arrow makes it 4. With the replay and move boxes unticked, the turn
  // advances while the history and Bravo's move flag stay as they were.
  advance(0, [&](FormDriver& f) {
    f["clear_replay"].toggle();
    f["clear_move_flags"].toggle();
    f["updown_1"].step(1);
    // Clicking first puts the focus in the box, so the typing goes there.
    f["textb_2"].click();
    f["textb_2"].type("Dusk");
    f["ok"].click();
  });
  EXPECT_EQ(game_turn, 4);
  EXPECT_EQ(turn_name(4), "Dusk");
  EXPECT_EQ(std::vector<std::uint8_t>(history_buffer.begin(), history_buffer.end()), history);
  EXPECT_NE(piece_array[bravo].flags & flag_moved, 0);
}

class TurnNamesFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    make_game();
  }
  void edit(std::function<void(FormDriver&)> script) {
    seam.on_form("edit_turn_names_form", std::move(script));
    edit_turn_names_form form;
    form.create_form(nullptr);
  }
};

TEST_F(TurnNamesFormTest, EveryControlTakesAClickWhereItShows) {
  edit([](FormDriver& f) {
    EXPECT_EQ(f.unreachable_controls(), std::vector<std::string>{});
    // Row 1 is turn 1; column 1 holds the name.
    f.grid("grid_1").edit(1, 1, "Noon");
    f["ok"].click();
  });
  EXPECT_EQ(turn_name(1), "Noon");
}

TEST_F(TurnNamesFormTest, TheColumnsAreNamedOnceByTheLabelsAboveTheGrid) {
  edit([](FormDriver& f) {
    EXPECT_EQ(f["label_1"].text(), "Turn #");
    EXPECT_EQ(f["label_2"].text(), "Turn Name");
    EXPECT_TRUE(f["label_1"].visible());
    EXPECT_TRUE(f["label_2"].visible());
    const auto* grid = static_cast<const WGrid*>(f["grid_1"].control());
    // The labels above stand in for column headers, so the grid shows no header row.
    EXPECT_EQ(grid->header_height(), 0) << "no header row repeats the labels";
    for (int c = 0; c < grid->columns(); ++c) EXPECT_EQ(grid->header(c), "") << c;
    const WRect labels = f["label_1"].control()->rect();
    EXPECT_LE(labels.bottom(), grid->rect().top) << "the labels stand above the grid";
    save_form_picture(f.form(), "edit_turn_names_form-labels");
    f["cancel"].click();
  });
}

TEST_F(TurnNamesFormTest, SaveChangesKeepsSlotsUpToTheLastNamedRow) {
  turn_name_array = {slot_of("Set-up"), unnamed, slot_of("Dawn"), unnamed, unnamed, unnamed, end_slot};
  game_changed = 0;
  edit([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Add or Edit Turn Names");
    GridDriver g = f.grid("grid_1");
    // The grid always has 5000 rows, whatever the array's length; column 0 shows the turn number.
    EXPECT_EQ(g.rows(), 5000);
    EXPECT_EQ(g.cell(0, 1), "Set-up");
    EXPECT_EQ(g.cell(2, 1), "Dawn");
    EXPECT_EQ(g.cell(4999, 0), "4999");
    save_form_picture(f.form(), "edit_turn_names_form-filled");
    // Row 2 is cleared and row 3 gets 55 characters, which the save cuts to 50.
    g.edit(2, 1, "");
    g.edit(3, 1, std::string(55, 'L'));
    f["ok"].click();
  });
  // Names in rows 0 and 3 leave slots 0 to 3 and the end slot; row 3 keeps 50 characters.
  EXPECT_EQ(turn_name_array,
            (std::vector<turn_name_slot>{slot_of("Set-up"), unnamed, unnamed, slot_of(std::string(50, 'L')), end_slot}));
  EXPECT_EQ(game_changed, 1);

  // Clearing the last two names leaves no named turn, so only the end slot is kept.
  edit([](FormDriver& f) {
    f.grid("grid_1").edit(0, 1, "");
    f.grid("grid_1").edit(3, 1, "");
    f["ok"].click();
  });
  EXPECT_EQ(turn_name_array, (std::vector<turn_name_slot>{end_slot})) << "no names: the end slot alone";
}

TEST_F(TurnNamesFormTest, NamesOfTurnsPastTheGridAreKeptAndCancelChangesNothing) {
  // Turn 5500 lies past the grid's 5000 rows, so the save must keep it from the array.
  turn_name_array.assign(6001, unnamed);
  turn_name_array[0] = slot_of("Set-up");
  turn_name_array[5500] = slot_of("Late");
  turn_name_array[6000] = end_slot;
  edit([](FormDriver& f) {
    f.grid("grid_1").edit(0, 1, "Start");
    f["ok"].click();
  });
  // 5502 entries are slots 0 to 5500 plus the end slot: the unnamed slots after 5500 are dropped.
  ASSERT_EQ(turn_name_array.size(), 5502u);
  EXPECT_EQ(turn_name(0), "Start");
  EXPECT_EQ(turn_name(5500), "Late");
  EXPECT_EQ(turn_name_array[5501], end_slot);

  // After Cancel the array must still equal this copy, even though row 1 was edited.
  const std::vector<turn_name_slot> before = turn_name_array;
  edit([](FormDriver& f) {
    f.grid("grid_1").edit(1, 1, "Discarded");
    f["cancel"].click();
  });
  EXPECT_EQ(turn_name_array, before);
}

}  // namespace
