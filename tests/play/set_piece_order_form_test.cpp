// The stacking order of a cell: what the two lists show, picking pieces into the new
// order and back, and what "Save New Order" does to the piece array and the history.
#include "play/set_piece_order_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_data.h"
#include "data/preferences.h"
#include "platform/wkeys.h"
#include "tests/play/form_rows.h"
#include "tests/play/small_board_game.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_bytes.h"
#include "tests/support/ui_test.h"

namespace {

using namespace small_board;
using namespace record_bytes;

std::vector<WString> names_at(std::int32_t cell) {
  std::vector<WString> names;
  for (int p = 0; p < piece_count; ++p)
    if (piece_array[static_cast<std::size_t>(p)].location == cell && !(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool))
      names.push_back(record_text(piece_array[static_cast<std::size_t>(p)].name));
  return names;
}

class PieceOrderFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_preferences();
    make_game();
  }
  void order(std::function<void(FormDriver&)> script) {
    seam.on_form("set_piece_order_form", std::move(script));
    set_piece_order_form form;
    form.cell = cell;
    form.create_form(nullptr);
  }
  std::int32_t cell = 12;
};

TEST_F(PieceOrderFormTest, PickingTheThirdOfFivePutsItFirstAndRecordsEachMove) {
  piece_array[charlie].flags |= flag_on_top;
  const std::size_t mark = history_mark();
  order([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Sorting Pieces: Location North C02");
    EXPECT_EQ(rows_of(f, "oldlist"),
              (std::vector<WString>{"   Alpha  Infantry", "   Bravo  Infantry", "<DOT> Charlie  Infantry",
                                    "   Delta  Armour", "   Echo  Infantry"}));
    EXPECT_EQ(rows_of(f, "newlist"),
              (std::vector<WString>{"** PLACE PIECE HERE **", "Open", "Open", "Open", "Open"}));
    f["oldlist"].double_click_row(2);
    EXPECT_EQ(rows_of(f, "oldlist"), (std::vector<WString>{"   Alpha  Infantry", "   Bravo  Infantry",
                                                          "   Delta  Armour", "   Echo  Infantry"}));
    EXPECT_EQ(rows_of(f, "newlist"), (std::vector<WString>{"<DOT> Charlie  Infantry", "** PLACE PIECE HERE **",
                                                          "Open", "Open", "Open"}));
    save_form_picture(f.form(), "set_piece_order_form-filled");
    f["ok"].click();
  });
  EXPECT_EQ(names_at(12), (std::vector<WString>{"Charlie", "Alpha", "Bravo", "Delta", "Echo"}));
  EXPECT_EQ(codes_since(mark), (std::vector<int>(5, 18))) << "one record per piece moved to the end";
  EXPECT_EQ(game_changed, 1);
  // The cell's pieces stand last in the array; the others keep their order before them.
  EXPECT_EQ(record_text(piece_array[3].name), "Reserve");
  EXPECT_EQ(record_text(piece_array[8].name), "Echo");
}

TEST_F(PieceOrderFormTest, EveryControlTakesAClickWhereItShows) {
  order([&](FormDriver& f) {
    EXPECT_EQ(f.unreachable_controls(), std::vector<std::string>{});
    f["oldlist"].select_row(1);
    f["oldlist"].double_click_row(1);
    f["ok"].click();
  });
  EXPECT_EQ(names_at(12), (std::vector<WString>{"Bravo", "Alpha", "Charlie", "Delta", "Echo"}));
}

TEST_F(PieceOrderFormTest, TabGoesFromTheListsToTheButtonsAndRound) {
  bool ran = false;
  order([&](FormDriver& f) {
    ran = true;
    ASSERT_EQ(f.focused_control(), "oldlist");
    for (const char* next : {"newlist", "ok", "cancel", "oldlist"}) {
      f.press_key(VK_TAB);
      EXPECT_EQ(f.focused_control(), next);
    }
    f["cancel"].click();
  });
  EXPECT_TRUE(ran);
}

TEST_F(PieceOrderFormTest, AReturnedPieceGoesToTheEndOfTheCurrentList) {
  const std::vector<piece_struct> before(piece_array.begin(), piece_array.end());
  order([&](FormDriver& f) {
    f["oldlist"].double_click_row(0);  // Alpha
    f["oldlist"].double_click_row(0);  // Bravo
    f["newlist"].double_click_row(0);  // Alpha back, behind Echo
    EXPECT_EQ(rows_of(f, "oldlist"), (std::vector<WString>{"   Charlie  Infantry", "   Delta  Armour",
                                                          "   Echo  Infantry", "   Alpha  Infantry"}));
    EXPECT_EQ(rows_of(f, "newlist"), (std::vector<WString>{"   Bravo  Infantry", "** PLACE PIECE HERE **", "Open",
                                                          "Open", "Open"}));
    f["newlist"].double_click_row(2);  // an open row: nothing
    EXPECT_EQ(f["newlist"].rows(), 5);
    f["cancel"].click();
  });
  EXPECT_EQ(names_at(12), (std::vector<WString>{"Alpha", "Bravo", "Charlie", "Delta", "Echo"})) << "cancel keeps the order";
}

TEST_F(PieceOrderFormTest, APickPastTheEighthPlaceScrollsTheNewListToShowIt) {
  // Forty pieces on the cell: both lists have more rows than they show.
  piece_array.pop_back();
  for (int k = 0; k < 35; ++k) piece_array.push_back(piece("More", infantry, 12));
  piece_array.push_back(piece("", 0, location_end));
  piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
  hex_piece_counts[12] = 40;
  order([&](FormDriver& f) {
    auto& old_rows = static_cast<WListBox&>(*f["oldlist"].control());
    auto& new_rows = static_cast<WListBox&>(*f["newlist"].control());
    struct Step {
      int old_top;  // where the old list is scrolled before the pick, and stays
      int new_top;  // after the pick, which fills the next place
    };
    const Step steps[] = {
        {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
        {4, 0},  // place 7: still from the top
        {5, 2},  // place 8 shows as the seventh row
        {3, 3},
    };
    for (std::size_t place = 0; place < std::size(steps); ++place) {
      SCOPED_TRACE(testing::Message() << "place " << place);
      old_rows.set_top_row(steps[place].old_top);
      f["oldlist"].double_click_row(steps[place].old_top);  // the row shown first
      EXPECT_EQ(old_rows.top_row(), steps[place].old_top);
      EXPECT_EQ(new_rows.top_row(), steps[place].new_top);
    }
    f["cancel"].click();
  });
}

TEST_F(PieceOrderFormTest, HiddenAndPooledPiecesAreNotListedAndAClassOnlyPieceIsNotNamed) {
  cell = 7;
  piece_array[reserve].location = 7;  // a pool whose index is the cell's: not on the cell
  piece_array[reserve].flags = flag_in_pool;
  order([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Sorting Pieces: Location South 0103");
    // Spy, known only by its class, is shown as the information boxes show it; Ghost not at all.
    EXPECT_EQ(rows_of(f, "oldlist"), (std::vector<WString>{"   Unknown Piece  Armour"}));
    f["cancel"].click();
  });
  // A cell whose pieces are all unknown: empty lists, and saving changes nothing.
  piece_array[spy].hidden = fully_hidden;
  const std::size_t mark = history_mark();
  order([&](FormDriver& f) {
    EXPECT_EQ(f["oldlist"].rows(), 0);
    EXPECT_EQ(f["newlist"].rows(), 0);
    f["ok"].click();
  });
  EXPECT_TRUE(codes_since(mark).empty());
}

}  // namespace
