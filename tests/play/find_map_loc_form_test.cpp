// Finding a place through the find form: what it lists and in which order, the three
// searches and their failures, what it remembers from one opening to the next, and the
// main window's find button bringing the found cell into view with its blink.
#include "play/find_map_loc_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/main_form.h"
#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/preferences.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "players/players_services.h"
#include "tests/play/form_rows.h"
#include "tests/play/small_board_game.h"
#include "tests/support/image_checks.h"
#include "tests/support/main_window_test.h"
#include "tests/support/ui_test.h"

namespace {

using namespace small_board;

class FindFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_preferences();
    reset_find_form_state();
    make_game();
  }
  void TearDown() override {
    reset_find_form_state();
    UiTest::TearDown();
  }
  // Opens the form as the main window does, with the script acting in it; the cell found.
  std::int32_t find(std::function<void(FormDriver&)> script) {
    found_location = 63000;
    seam.on_form("find_map_loc_form", std::move(script));
    find_map_loc_form form;
    form.create_form(nullptr);
    return found_location;
  }
};

const std::vector<WString> class_first_in_order = {
    "Infantry (Alpha)  North C02",  "Infantry (No ID)  North D01",   "Armour (Unknown Piece)  South 0103",
    "Infantry (Bravo)  North C02",  "Infantry (Charlie)  North C02", "Armour (Delta)  North C02",
    "Infantry (Echo)  North C02"};
const std::vector<WString> class_first_sorted = {
    "Armour (Delta)  North C02",     "Armour (Unknown Piece)  South 0103", "Infantry (Alpha)  North C02",
    "Infantry (Bravo)  North C02",   "Infantry (Charlie)  North C02",      "Infantry (Echo)  North C02",
    "Infantry (No ID)  North D01"};

TEST_F(FindFormTest, ListsPlacesAndTheKnownPiecesOnTheBoardInBothOrders) {
  find([&](FormDriver& f) {
    EXPECT_EQ(f.caption(), "Find/Goto Board Location");
    EXPECT_EQ(f["city_b"].text(), "Find a Placename:");
    EXPECT_EQ(f["unit_b"].text(), "Find a Piece:");
    EXPECT_EQ(f["loc_b"].text(), "Find a Location:");
    EXPECT_EQ(f["go"].text(), "GO!");
    EXPECT_TRUE(f["alphacheck"].checked());
    EXPECT_TRUE(f["class_first"].checked());
    EXPECT_TRUE(f["city_b"].checked()) << "the place-name search comes first";
    EXPECT_EQ(rows_of(f, "name_cb"), (std::vector<WString>{"Abbey", "Ford", "Ford"}));
    // Ghost (unknown to Red) and the pooled piece are not listed; Spy, whose class alone
    // Red knows, is named as the information boxes name it.
    EXPECT_EQ(rows_of(f, "unit_cb"), class_first_sorted);
    EXPECT_EQ(rows_of(f, "mapsheet_cb"), (std::vector<WString>{"North", "South"}));
    EXPECT_EQ(f["range_text"].text(), "Style: [xyy]   Format: [ann]   Range: (A01 - D09)");
    save_form_picture(f.form(), "find_map_loc_form-filled");

    f["alphacheck"].toggle();
    EXPECT_EQ(rows_of(f, "name_cb"), (std::vector<WString>{"Ford", "Abbey", "Ford"}));
    EXPECT_EQ(rows_of(f, "unit_cb"), class_first_in_order);
    f["class_first"].toggle();
    EXPECT_EQ(f["unit_cb"].row(0), "Alpha (Infantry)  North C02");
    EXPECT_EQ(f["unit_cb"].row(2), "Unknown Piece (Armour)  South 0103");
    f["cancel"].click();
  });
}

TEST_F(FindFormTest, EachSearchFindsItsCell) {
  struct search_case {
    const char* what;
    std::function<void(FormDriver&)> pick;
    std::int32_t cell;
  };
  const search_case cases[] = {
      // Of two places spelled alike the first in the board's order is found, from either row.
      {"the first Ford", [](FormDriver& f) { f["name_cb"].pick_item(1); }, 40},
      {"the second Ford row", [](FormDriver& f) { f["name_cb"].pick_item(2); }, 40},
      {"Abbey", [](FormDriver& f) { f["name_cb"].pick_item(0); }, 5},
      // The piece of the selected row of the sorted list.
      {"Spy by its sorted row", [](FormDriver& f) { f["unit_cb"].pick_item(1); }, 7},
      {"the nameless piece, sorted last", [](FormDriver& f) { f["unit_cb"].pick_item(6); }, 3},
      {"the nameless piece in array order",
       [](FormDriver& f) {
         f["alphacheck"].toggle();
         f["unit_cb"].pick_item(1);
       },
       3},
      {"a North label", [](FormDriver& f) { f["hex_text"].type("C04"); }, 32},
      {"a South label",
       [](FormDriver& f) {
         f["mapsheet_cb"].pick_item(1);
         EXPECT_EQ(f["range_text"].text(), "Style: [yyxx]   Format: [nnnn]   Range: (0101 - 0904)");
         f["hex_text"].type("0302");
       },
       26},
  };
  for (const search_case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_find_form_state();
    EXPECT_EQ(find([&](FormDriver& f) {
                c.pick(f);
                f["go"].click();
              }),
              c.cell);
  }
}

TEST_F(FindFormTest, ALabelNamingNoCellKeepsTheFormOpenAndCancelFindsNothing) {
  EXPECT_EQ(find([&](FormDriver& f) {
              for (const char* label : {"Z99", "C4", ""}) {
                SCOPED_TRACE(label);
                f["hex_text"].type(std::string(10, '\b'));
                f["hex_text"].type(label);
                EXPECT_TRUE(f["loc_b"].checked());
                seam.answer(WMessageBox::IdOK, "Location Not Found!");
                f["go"].click();
                ASSERT_FALSE(seam.boxes().empty());
                EXPECT_EQ(seam.boxes().back().text, "The location you entered could not be found!\n\rPlease try again.");
                EXPECT_TRUE(f.form().visible()) << "the form stays open for another try";
              }
              f["cancel"].click();
            }),
            63000);
  EXPECT_EQ(find([&](FormDriver& f) { f.close_box(); }), 63000);
}

TEST_F(FindFormTest, ABoardWithoutPlacesOrPiecesShowsNoneDefined) {
  placename_array = {place("", 63000)};
  for (int p = 0; p < piece_count; ++p) piece_array[static_cast<std::size_t>(p)].flags |= flag_in_pool;
  find([&](FormDriver& f) {
    for (const char* combo : {"name_cb", "unit_cb"}) {
      SCOPED_TRACE(combo);
      EXPECT_EQ(rows_of(f, combo), (std::vector<WString>{"None defined"}));
      EXPECT_FALSE(f[combo].enabled());
    }
    EXPECT_FALSE(f["city_b"].enabled());
    EXPECT_FALSE(f["unit_b"].enabled());
    EXPECT_TRUE(f["loc_b"].checked()) << "the search that is left";
    f["cancel"].click();
  });
}

TEST_F(FindFormTest, RemembersTheSearchAndItsChoicesForTheNextOpening) {
  EXPECT_EQ(find([&](FormDriver& f) {
              f["unit_cb"].pick_item(3);  // Bravo
              f["alphacheck"].toggle();   // the remembered piece stays selected
              EXPECT_EQ(f["unit_cb"].text(), "Infantry (Bravo)  North C02");
              f["go"].click();
            }),
            12);
  find([&](FormDriver& f) {
    EXPECT_TRUE(f["unit_b"].checked());
    EXPECT_FALSE(f["alphacheck"].checked());
    EXPECT_EQ(f["unit_cb"].text(), "Infantry (Bravo)  North C02");
    f["mapsheet_cb"].pick_item(1);
    f["hex_text"].type("0101");
    f["go"].click();
  });
  // Bravo has gone: the first row is selected instead.
  piece_array[bravo].location = location_end;
  find([&](FormDriver& f) {
    EXPECT_TRUE(f["loc_b"].checked());
    EXPECT_EQ(f["mapsheet_cb"].selected(), 1);
    EXPECT_EQ(f["hex_text"].text(), "0101");
    EXPECT_EQ(f["unit_cb"].selected(), 0);
    f["cancel"].click();
  });
  // A board of one section: the remembered second one is not there, the first stands in.
  map_section_array = {map_section_array[0], map_section_struct{}};
  find([&](FormDriver& f) {
    EXPECT_EQ(f["mapsheet_cb"].selected(), 0);
    EXPECT_EQ(f["range_text"].text(), "Style: [xyy]   Format: [ann]   Range: (A01 - D09)");
    f["cancel"].click();
  });
  // Without sections no label names a cell: the location search is off.
  board_has_sections = 0;
  find([&](FormDriver& f) {
    EXPECT_FALSE(f["loc_b"].enabled());
    EXPECT_FALSE(f["hex_text"].enabled());
    EXPECT_TRUE(f["city_b"].checked());
    f["cancel"].click();
  });
}

class FindOnTheMapTest : public MainWindowTest {};

TEST_F(FindOnTheMapTest, TheFoundCellComesIntoViewAndBlinks) {
  main_form& form = open_with_game();
  form.resize(620, 440);
  zoom_level = 0;
  view_origin_hex = 0;
  reset_find_form_state();
  // A cell a little way into the board, found by its piece.
  int piece = -1;
  for (int p = 0; p < piece_count && piece < 0; ++p)
    if (!(piece_array[static_cast<std::size_t>(p)].flags & flag_in_pool) &&
        piece_array[static_cast<std::size_t>(p)].location < hex_count && piece_visibility(p) == visible_all)
      piece = p;
  ASSERT_GE(piece, 0);
  const std::vector<ustruct> entries = sorted_find_entries(find_form_piece_entries(true));
  int row = 0;
  while (entries[static_cast<std::size_t>(row)].piece != piece) ++row;
  seam.on_form("find_map_loc_form", [&](FormDriver& f) {
    f["unit_cb"].pick_item(row);
    f["go"].click();
  });
  FormDriver(form)["goto_button"].click();
  EXPECT_EQ(found_location, piece_array[static_cast<std::size_t>(piece)].location);
  EXPECT_EQ(seam.pauses(), (std::vector<int>(6, 200))) << "three blinks of 200 ms on the test clock";
  EXPECT_EQ(seam.pointer_moves().size(), 3u);

  // Cancelled: the view stays where it is.
  const std::int32_t origin = view_origin_hex;
  seam.on_form("find_map_loc_form", [](FormDriver& f) { f["cancel"].click(); });
  FormDriver(form)["goto_button"].click();
  EXPECT_EQ(view_origin_hex, origin);
  EXPECT_EQ(seam.pauses().size(), 6u);
}

}  // namespace
