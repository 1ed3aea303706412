// Choosing the pieces to cycle through: each filter, the player and class limits kept
// together, the start piece handed to the main window, and what the form remembers.
#include "play/cycle_units_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/main_form.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "play/additional_instruction_form.h"
#include "play/play_state.h"
#include "tests/play/form_rows.h"
#include "tests/play/small_board_game.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"

namespace {

using namespace small_board;

// Reads cycle_list up to its first negative entry, which ends the listed pieces; after Cancel the
// first entry is -1 and this gives an empty vector.
std::vector<std::int32_t> listed_cycle() {
  std::vector<std::int32_t> pieces;
  for (std::int32_t p : cycle_list) {
    if (p < 0) break;
    pieces.push_back(p);
  }
  return pieces;
}

class CycleFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_preferences();
    // Cleared before and after each test so ticks and picks the form remembers from one opening do
    // not reach the next test.
    reset_cycle_form_state();
    make_game();
    unit_symbol_count = 4;  // both classes' symbol is in the set: the class list shows them
  }
  void TearDown() override {
    reset_cycle_form_state();
    UiTest::TearDown();
  }
  // The checks that follow each call read cycle_position and cycle_list, so they rely on the
  // script having run and closed the form by the time create_form returns.
  void cycle(std::function<void(FormDriver&)> script) {
    seam.on_form("cycle_units_form", std::move(script));
    cycle_units_form form;
    form.create_form(nullptr);
  }
};

TEST_F(CycleFormTest, EachFilterNarrowsTheFullyKnownPiecesOnTheBoard) {
  struct filter_case {
    const char* what;
    std::function<void(FormDriver&)> set;
    std::vector<std::int32_t> pieces;
  };
  // Spy (class only) and Ghost (unknown) are never listed, nor the pooled piece.
  const filter_case cases[] = {
      {"none", [](FormDriver&) {}, {alpha, nameless, bravo, charlie, delta, echo}},
      {"not moved", [](FormDriver& f) { f["not_moved"].toggle(); }, {alpha, nameless, charlie, delta, echo}},
      {"not in combat", [](FormDriver& f) { f["not_combat"].toggle(); }, {alpha, nameless, bravo, delta, echo}},
      {"Red's", [](FormDriver& f) { f["player_list"].pick_item(0); }, {alpha, nameless, bravo, charlie, echo}},
      {"Blue's", [](FormDriver& f) { f["player_list"].pick_item(1); }, {delta}},
      {"Armour", [](FormDriver& f) { f["classbox"].pick_item(0); }, {delta}},
      {"Infantry, not moved, not in combat",
       [](FormDriver& f) {
         f["classbox"].pick_item(1);
         f["not_moved"].toggle();
         f["not_combat"].toggle();
       },
       {alpha, nameless, echo}},
  };
  // Each case clears the remembered state first so the filters of earlier cases do not pile up;
  // the visible list and cycle_list must agree and the first row is selected.
  for (const filter_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_cycle_form_state();
    cycle([&](FormDriver& f) {
      c.set(f);
      EXPECT_EQ(listed_cycle(), c.pieces);
      EXPECT_EQ(f["unit_list"].rows(), static_cast<int>(c.pieces.size()));
      EXPECT_EQ(f["unit_list"].selected(), 0);
      f["cancel"].click();
    });
    // Cancel leaves no cycle running: position -1 and an empty list.
    EXPECT_EQ(cycle_position, -1);
    EXPECT_EQ(cycle_list[0], -1) << "cancel empties the list";
  }
  // A last opening with no filter checks the caption, the class and player lists, and the row
  // format of name, class and a number.
  cycle([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Cycle Through On-Map Pieces");
    EXPECT_EQ(rows_of(f, "classbox"), (std::vector<WString>{"Armour", "Infantry"}));
    EXPECT_EQ(rows_of(f, "player_list"), (std::vector<WString>{"Red", "Blue"}));
    EXPECT_EQ(f["unit_list"].row(0), "Alpha  Infantry  3");
    save_form_picture(f.form(), "cycle_units_form-filled");
    f["cancel"].click();
  });
}

TEST_F(CycleFormTest, ThePlayerAndClassLimitsStandTogetherOnlyForTheClassesOwner) {
  cycle([&](FormDriver& f) {
    // Picking a class ticks only_class; the steps below show that a player pick keeps the class
    // limit only when that player owns the class, and a class pick drops a player who does not own
    // it.
    f["classbox"].pick_item(0);  // Armour, Blue's
    EXPECT_TRUE(f["only_class"].checked());
    f["player_list"].pick_item(0);  // Red: the class limit goes
    EXPECT_TRUE(f["only_player"].checked());
    EXPECT_FALSE(f["only_class"].checked());
    f["classbox"].pick_item(0);  // and Armour again clears Red
    EXPECT_FALSE(f["only_player"].checked());
    f["player_list"].pick_item(1);  // Blue owns Armour: both stay
    EXPECT_TRUE(f["only_class"].checked());
    EXPECT_TRUE(f["only_player"].checked());
    EXPECT_EQ(listed_cycle(), (std::vector<std::int32_t>{delta}));
    f["ok"].click();
  });
  // OK with delta as the only listed piece starts the cycle at row 0.
  EXPECT_EQ(cycle_position, 0);
  // Remembered for the next opening.
  cycle([&](FormDriver& f) {
    EXPECT_TRUE(f["only_class"].checked());
    EXPECT_TRUE(f["only_player"].checked());
    EXPECT_EQ(f["player_list"].selected(), 1);
    f["cancel"].click();
  });
}

TEST_F(CycleFormTest, WithoutPlayersThePlayerLimitIsOffAndEveryClassMatches) {
  // With a single player record the form treats the game as having no players: the saved
  // only_player tick is overridden and both player controls are greyed.
  player_array.assign(1, player_struct{});
  cycle_form_state.only_player = true;
  cycle([&](FormDriver& f) {
    EXPECT_FALSE(f["only_player"].checked());
    EXPECT_FALSE(f["only_player"].enabled());
    EXPECT_FALSE(f["player_list"].enabled());
    // Without players nobody is logged on, and every piece on the board is known.
    EXPECT_EQ(f["unit_list"].rows(), 8);
    f["cancel"].click();
  });
}

TEST_F(CycleFormTest, OkStartsAtTheChosenPieceAndAnEmptyListStartsNothing) {
  cycle([&](FormDriver& f) {
    // OK hands the picked row index, here 3, to cycle_position.
    f["unit_list"].pick_item(3);
    f["ok"].click();
  });
  EXPECT_EQ(cycle_position, 3);
  // Marking every piece moved makes the not_moved filter list nothing, so OK has no piece to start
  // at and cycle_position stays -1.
  for (int p = 0; p < piece_count; ++p) piece_array[static_cast<std::size_t>(p)].flags |= flag_moved;
  cycle([&](FormDriver& f) {
    f["not_moved"].toggle();
    EXPECT_EQ(f["unit_list"].rows(), 0);
    f["ok"].click();
  });
  EXPECT_EQ(cycle_position, -1);
}

TEST_F(CycleFormTest, AtMostFiveThousandPiecesAreListedSoEveryStartRowIsInTheList) {
  // The end record is taken off and put back after the extras so the added pieces stay in front of
  // it; piece_count leaves it out.
  const piece_struct end_record = piece_array.back();
  piece_array.pop_back();
  for (int i = 0; i < 5100; ++i) piece_array.push_back(piece("Extra", infantry, 50));
  piece_array.push_back(end_record);
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  cycle([&](FormDriver& f) {
    // The 5100 extras plus the game's own pieces exceed cycle_list_limit, and the list is cut at
    // that limit.
    EXPECT_EQ(f["unit_list"].rows(), cycle_list_limit);
    f["unit_list"].pick_item(cycle_list_limit - 1);
    f["ok"].click();
  });
  EXPECT_EQ(cycle_position, cycle_list_limit - 1);
  // The last allowed row still maps to a real piece in cycle_list rather than to the negative
  // terminator.
  EXPECT_GE(cycle_list[static_cast<std::size_t>(cycle_position)], 0);
}

// Runs the form from the main window so the cycle buttons and the instruction form are exercised
// as well.
class CycleOnTheMapTest : public MainWindowTest {};

TEST_F(CycleOnTheMapTest, TheCycleButtonStartsAtTheChosenPieceWithItsInstructionsOnce) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  reset_cycle_form_state();
  reset_play_state();
  int last_row = -1;
  // Picking the last row means the next-piece button must wrap to the first.
  seam.on_form("cycle_units_form", [&](FormDriver& f) {
    last_row = f["unit_list"].rows() - 1;
    ASSERT_GE(last_row, 1);
    f["unit_list"].pick_item(last_row);
    f["ok"].click();
  });
  seam.on_form("additional_instruction_form", [](FormDriver& f) {
    EXPECT_EQ(f["label"].text().str().rfind("Use the cycle buttons", 0), 0u);
    // Clicking cb_1 leaves show_cycle_instructions at 0, which is why the second start registers
    // no handler for the instruction form.
    f["cb_1"].click();
  });
  FormDriver(form)["cycle_button"].click();
  EXPECT_EQ(cycle_position, last_row);
  // The cycle button shows gen_2 once a cycle is running.
  EXPECT_TRUE(form.gen_2->visible());
  EXPECT_EQ(show_cycle_instructions, 0);
  // Next on the last piece shows the first.
  FormDriver(form)["gen_2"].click();
  // gen_2 on the last row wraps to row 0, and gen_3 then leaves the position at -1.
  EXPECT_EQ(cycle_position, 0);
  FormDriver(form)["gen_3"].click();
  EXPECT_EQ(cycle_position, -1);

  // Started again: the instructions do not show a second time; an empty list starts nothing.
  seam.on_form("cycle_units_form", [](FormDriver& f) { f["cancel"].click(); });
  FormDriver(form)["cycle_button"].click();
  EXPECT_EQ(cycle_position, -1);
  // With the list cancelled no cycle runs and the cycle buttons are hidden again.
  EXPECT_FALSE(form.gen_2->visible());
}

}  // namespace
