// The placing form through the seam, as a user composes a group: the classes it offers
// and their order, the 100-piece limit, editing and removing entries, the buttons that
// follow the list, each way out, the preselected class, and the double click that adds to
// the list or places one piece at once.
#include "play/get_units_to_place_form.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/preferences.h"
#include "data/symbol_data.h"
#include "history/history_services.h"
#include "data/history_walk.h"
#include "pieces/pieces_services.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/play_state.h"
#include "tests/play/form_rows.h"
#include "tests/play/placing_reset.h"
#include "tests/support/record_bytes.h"
#include "tests/support/image_checks.h"
#include "tests/support/ui_test.h"
#include "ui/dialog_values.h"

namespace {

using record_bytes::recorded_codes;

const WString limit_text =
    "You have selected to place more than 100 pieces in this single action.  \n\r"
    "The piece quantities have been adjusted to meet this limit.  \n\r"
    "If you need to place more than 100 pieces, please use multiple placement actions.  ";

constexpr std::int32_t cell = 5;

struct entry {
  std::int32_t count, item;
  friend bool operator==(const entry&, const entry&) = default;
};

void PrintTo(const entry& e, std::ostream* os) { *os << "{" << e.count << ", " << e.item << "}"; }

// The entries of placement_list before its end entry; a list with no end entry fails.
std::vector<entry> entries() {
  std::vector<entry> out;
  for (const placement_entry& e : placement_list) {
    if (e.count == -1) return out;
    out.push_back({e.count, e.item});
  }
  if (!placement_list.empty()) ADD_FAILURE() << "the placement list has no end entry";
  return out;
}

// Replaces what the quantity box holds with the text, typed.
void set_quantity(FormDriver& f, const std::string& text) {
  ControlDriver box = f["qty_to_place_box"];
  box.press_key(VK_END);
  for (int i = box.text().length(); i > 0; --i) box.press_key(VK_BACK);
  box.type(text);
}

// Picks the class row, types the quantity and adds it.
void add(FormDriver& f, int row, const std::string& quantity) {
  f["lb_1"].select_row(row);
  set_quantity(f, quantity);
  f["add_to_list_button"].click();
}

// Two players, Red and Blue; eight piece symbols. Classes by index: 0 Infantry (Red, 3-4),
// 1 Armor (Blue, 5), 2 supply (all players, 1), 3 a free slot, 4 Ghost (a symbol the set
// lacks), 5 Event (a card known to no player), 6 artillery (Red, 2), 7 a symbol past the
// end marker. Listed in class order: Infantry, Armor, supply, Event, artillery.
class PlacingFormTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    reset_game_data();
    reset_player_data();
    reset_play_state();
    reset_board_state();
    reset_dialog_values();
    reset_pieces_state();
    reset_placing_form_memory();
    unit_symbol_count = 8;
    struct spec {
      const char* name;
      std::int32_t symbol;
      std::uint8_t owner;
      int first, second;  // number values of slots 0 and 1; -1 none
    };
    const spec specs[] = {{"Infantry", 0, 0, 3, 4},      {"Armor", 1, 1, 5, -1},
                          {"supply", 2, owner_all_players, 1, -1}, {"Deleted", class_free, 0, 7, -1},
                          {"Ghost", 8, 0, 6, -1},        {"Event", 3, owner_no_players, -1, -1},
                          {"artillery", 4, 0, 2, -1},    {"Beyond", 30005, 1, 9, -1}};
    class_array.assign(std::size(specs) + 1, class_struct{});
    for (std::size_t k = 0; k < std::size(specs); ++k) {
      class_struct& c = class_array[k];
      name_record(c.name, specs[k].name);
      c.symbol = specs[k].symbol;
      c.owner = specs[k].owner;
      c.hidden_symbol = no_hidden_symbol;
      if (specs[k].first >= 0) {
        c.value_kinds[0] = value_kind_number;
        c.values[0][3] = static_cast<std::uint8_t>(specs[k].first);
      }
      if (specs[k].second >= 0) {
        c.value_kinds[1] = value_kind_number;
        c.values[1][3] = static_cast<std::uint8_t>(specs[k].second);
      }
    }
    class_array[5].value_kinds[0] = card_value_kind;
    class_array.back().symbol = class_end;
    player_array.assign(3, player_struct{});
    name_record(player_array[0].name, "Red");
    name_record(player_array[1].name, "Blue");
    hex_count = 20;
    hex_piece_counts.assign(20, 0);
    sort_classes_alphabetically = 0;
    form_back_color = WColor(76, 181, 232);
    placement_location = 63000;
    dialog_result = -1;
    game_changed = 0;
    start_history();
  }
  void TearDown() override {
    sort_classes_alphabetically = 0;
    form_back_color = WColor();
    loaded_symbol_set = symbol_set_state{};
    reset_placing_and_game();
    UiTest::TearDown();
  }

  // Opens the form with the script as the user; it must have closed.
  void open(std::function<void(FormDriver&)> script) {
    run_scripted<get_units_to_place_form>("get_units_to_place_form", std::move(script));
  }
};

TEST_F(PlacingFormTest, OffersClassesWithAShownSymbolInClassOrderOrSorted) {
  struct table_case {
    std::uint8_t sorted;
    std::vector<WString> rows;
    std::vector<std::int32_t> classes;  // the class of each row
  };
  const table_case cases[] = {
      {0,
       {"Infantry   (3-4)  Red", "Armor   (5)  Blue", "supply   (1)  ", "Event   ()  ", "artillery   (2)  Red"},
       {0, 1, 2, 5, 6}},
      {1,
       {"Armor   (5)  Blue", "artillery   (2)  Red", "Event   ()  ", "Infantry   (3-4)  Red", "supply   (1)  "},
       {1, 6, 5, 0, 2}},
  };
  for (const table_case& c : cases) {
    SCOPED_TRACE(c.sorted ? "sorted" : "class order");
    sort_classes_alphabetically = c.sorted;
    open([&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Add New Pieces to the Game");
      EXPECT_EQ(rows(f["lb_1"]), c.rows);
      // Each row leads back to its own class.
      for (int r = 0; r < f["lb_1"].rows(); ++r) {
        f["lb_1"].select_row(r);
        EXPECT_EQ(last_placed_class, c.classes[static_cast<std::size_t>(r)]) << "row " << r;
      }
      f["cancel_button"].click();
    });
  }
}

TEST_F(PlacingFormTest, OpensWithOneToAddAndNothingToPlace) {
  auto_edit_new_pieces = 1;
  place_group_once = 1;
  placement_list = {{3, 0, 0}, {-1, -1, 0}};  // a group chosen before
  open([this](FormDriver& f) {
    EXPECT_TRUE(f["units_selected_box"].rows() == 0);
    EXPECT_EQ(f["qty_to_place_box"].text(), "1");
    EXPECT_EQ(f["updown"].position(), 1);
    for (const char* button : {"ok_button", "remove_last_button", "clear_all_button"}) {
      EXPECT_FALSE(f[button].enabled()) << button;
      EXPECT_TRUE(f[button].visible()) << button << ": greyed, not gone";
    }
    EXPECT_TRUE(f["auto_edit_checkbox"].checked());
    EXPECT_TRUE(f["place_one_only"].checked());
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");
    EXPECT_EQ(f["label_4"].text(), "(Maximum of 100 pieces at a time)");
    f.close_box();
  });
  // The group chosen before is gone, even though the close box keeps what was composed.
  EXPECT_TRUE(entries().empty());
}

TEST_F(PlacingFormTest, TheDoubleClickHintFollowsTheLocation) {
  const struct {
    std::int32_t location;
    const char* hint;
  } cases[] = {{cell, "(double-click to place piece directly on the board)"},
               {59999, "(double-click to place piece directly on the board)"},
               {60000, "(double-click to add piece to the placement list)"},
               {63000, "(double-click to add piece to the placement list)"}};
  for (const auto& c : cases) {
    placement_location = c.location;
    open([&](FormDriver& f) {
      EXPECT_EQ(f["label_3"].text(), c.hint) << c.location;
      f["cancel_button"].click();
    });
  }
}

TEST_F(PlacingFormTest, SixtyThenFiftyIsCutToFortyWithTheNotice) {
  open([this](FormDriver& f) {
    add(f, 0, "60");
    EXPECT_TRUE(seam.boxes().empty());
    seam.answer(WMessageBox::IdOK);
    add(f, 1, "50");
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].caption, "Placement Piece Limit Exceeded");
    EXPECT_EQ(seam.boxes()[0].text, limit_text);
    EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Information);
    // The first player's name is not shown in these rows; the others' are.
    EXPECT_EQ(rows(f["units_selected_box"]),
              (std::vector<WString>{"[ 60 ]    Infantry  (3-4) ", "[ 40 ]    Armor  (5) Blue"}));
    EXPECT_EQ(f["units_selected_box"].selected(), -1);
    EXPECT_EQ(entries(), (std::vector<entry>{{60, 0}, {40, 1}}));
    // A full list takes nothing more: the notice, and no entry of no pieces.
    seam.answer(WMessageBox::IdOK);
    add(f, 2, "1");
    ASSERT_EQ(seam.boxes().size(), 2u);
    EXPECT_EQ(seam.boxes()[1].caption, "Placement Piece Limit Exceeded");
    EXPECT_EQ(entries(), (std::vector<entry>{{60, 0}, {40, 1}}));
    EXPECT_EQ(rows(f["units_selected_box"]),
              (std::vector<WString>{"[ 60 ]    Infantry  (3-4) ", "[ 40 ]    Armor  (5) Blue"}));
    f["ok_button"].click();
  });
  EXPECT_EQ(entries(), (std::vector<entry>{{60, 0}, {40, 1}}));
  EXPECT_EQ(game_changed, 1);
}

// An edited entry's new quantity takes the place of its old one in the total: only the
// other entries limit it.
TEST_F(PlacingFormTest, EditingAnEntryOfAFullListCountsItsNewQuantityInPlaceOfItsOld) {
  struct edit_case {
    int edited;
    const char* quantity;
    bool notice;
    std::vector<entry> after;
    WString row_after;
  };
  const edit_case cases[] = {
      {0, "50", false, {{50, 0}, {40, 1}}, "[ 50 ]    Infantry  (3-4) "},
      {0, "60", false, {{60, 0}, {40, 1}}, "[ 60 ]    Infantry  (3-4) "},
      {0, "70", true, {{60, 0}, {40, 1}}, "[ 60 ]    Infantry  (3-4) "},
      {1, "10", false, {{60, 0}, {10, 1}}, "[ 10 ]    Armor  (5) Blue"},
      {1, "100", true, {{60, 0}, {40, 1}}, "[ 40 ]    Armor  (5) Blue"},
  };
  for (const edit_case& c : cases) {
    SCOPED_TRACE(std::string("entry ") + std::to_string(c.edited) + " to " + c.quantity);
    const std::size_t boxes = seam.boxes().size();
    open([&](FormDriver& f) {
      add(f, 0, "60");
      add(f, 1, "40");
      EXPECT_EQ(seam.boxes().size(), boxes);
      // Clicking an entry shows its quantity and its class.
      f["units_selected_box"].select_row(c.edited);
      EXPECT_EQ(f["qty_to_place_box"].text(), c.edited == 0 ? "60" : "40");
      EXPECT_EQ(f["lb_1"].selected(), c.edited);
      set_quantity(f, c.quantity);
      if (c.notice) seam.answer(WMessageBox::IdOK);
      f["add_to_list_button"].click();
      ASSERT_EQ(seam.boxes().size(), boxes + (c.notice ? 1 : 0));
      if (c.notice) {
        EXPECT_EQ(seam.boxes().back().caption, "Placement Piece Limit Exceeded");
      }
      EXPECT_EQ(entries(), c.after);
      EXPECT_EQ(f["units_selected_box"].row(c.edited), c.row_after);
      EXPECT_EQ(f["units_selected_box"].selected(), -1);
      f["cancel_button"].click();
    });
  }
}

TEST_F(PlacingFormTest, AnEditBelowTheLimitTakesTheNewQuantityAndMayChangeTheClass) {
  open([this](FormDriver& f) {
    add(f, 0, "10");
    add(f, 1, "20");
    f["units_selected_box"].select_row(1);
    f["lb_1"].select_row(4);
    set_quantity(f, "7");
    f["add_to_list_button"].click();
    EXPECT_TRUE(seam.boxes().empty());
    EXPECT_EQ(entries(), (std::vector<entry>{{10, 0}, {7, 6}}));
    EXPECT_EQ(f["units_selected_box"].row(1), "[ 7 ]    artillery  (2) ");
    f["cancel_button"].click();
  });
}

// A quantity of 0, or below it, removes the selected entry and otherwise does nothing;
// numbers are read as far as they go.
TEST_F(PlacingFormTest, ZeroOrANegativeQuantityRemovesTheSelectedEntryOrNothing) {
  struct table_case {
    const char* quantity;
    int selected_entry;  // -1 none
    std::vector<entry> after;
    std::vector<WString> rows_after;
  };
  const std::vector<entry> three{{5, 0}, {6, 1}, {7, 2}};
  const std::vector<WString> three_rows{"[ 5 ]    Infantry  (3-4) ", "[ 6 ]    Armor  (5) Blue", "[ 7 ]    supply  (1) "};
  const table_case cases[] = {
      {"0", -1, three, three_rows},
      {"-1", -1, three, three_rows},
      {"-50", -1, three, three_rows},
      {"abc", -1, three, three_rows},
      {"0", 1, {{5, 0}, {7, 2}}, {three_rows[0], three_rows[2]}},
      {"-1", 0, {{6, 1}, {7, 2}}, {three_rows[1], three_rows[2]}},
      {"  -3", 2, {{5, 0}, {6, 1}}, {three_rows[0], three_rows[1]}},
      {" +4x", -1, {{5, 0}, {6, 1}, {7, 2}, {4, 6}},
       {three_rows[0], three_rows[1], three_rows[2], "[ 4 ]    artillery  (2) "}},
  };
  for (const table_case& c : cases) {
    SCOPED_TRACE(std::string("quantity \"") + c.quantity + "\", entry " + std::to_string(c.selected_entry));
    open([&](FormDriver& f) {
      add(f, 0, "5");
      add(f, 1, "6");
      add(f, 2, "7");
      f["lb_1"].select_row(4);
      if (c.selected_entry >= 0) f["units_selected_box"].select_row(c.selected_entry);
      set_quantity(f, c.quantity);
      f["add_to_list_button"].click();
      EXPECT_EQ(entries(), c.after);
      EXPECT_EQ(rows(f["units_selected_box"]), c.rows_after);
      EXPECT_EQ(f["units_selected_box"].selected(), -1);
      EXPECT_TRUE(seam.boxes().empty());
      if (c.selected_entry >= 0) {
        EXPECT_EQ(f["updown"].position(), 1);
        EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");
      }
      f["cancel_button"].click();
    });
  }
}

TEST_F(PlacingFormTest, NegativeQuantitiesNeitherEndTheListNorDefeatTheLimit) {
  open([this](FormDriver& f) {
    add(f, 0, "60");
    add(f, 1, "-1");
    add(f, 1, "-30");
    EXPECT_EQ(entries(), (std::vector<entry>{{60, 0}}));
    seam.answer(WMessageBox::IdOK);
    add(f, 1, "50");
    EXPECT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(entries(), (std::vector<entry>{{60, 0}, {40, 1}}));
    f["ok_button"].click();
  });
  std::int32_t total = 0;
  for (const entry& e : entries()) total += e.count;
  EXPECT_EQ(total, 100);
}

TEST_F(PlacingFormTest, RemoveLastAndClearAllFollowTheEntries) {
  open([this](FormDriver& f) {
    auto states = [&f] {
      return std::vector<bool>{usable(f["ok_button"]), usable(f["remove_last_button"]),
                               usable(f["clear_all_button"])};
    };
    using states_t = std::vector<bool>;
    add(f, 0, "1");
    EXPECT_EQ(states(), (states_t{true, true, false}));
    add(f, 1, "2");
    EXPECT_EQ(states(), (states_t{true, true, true}));
    add(f, 2, "3");
    f["remove_last_button"].click();
    EXPECT_EQ(entries(), (std::vector<entry>{{1, 0}, {2, 1}}));
    EXPECT_EQ(f["units_selected_box"].rows(), 2);
    EXPECT_EQ(states(), (states_t{true, true, true}));
    f["remove_last_button"].click();
    EXPECT_EQ(states(), (states_t{true, true, false}));
    f["remove_last_button"].click();
    EXPECT_EQ(states(), (states_t{false, false, false}));
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(f["units_selected_box"].rows(), 0);

    add(f, 0, "1");
    add(f, 1, "2");
    add(f, 2, "3");
    f["clear_all_button"].click();
    EXPECT_EQ(states(), (states_t{false, false, false}));
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(f["units_selected_box"].rows(), 0);

    // Removing entries one by one by quantity 0 ends the same way.
    add(f, 0, "1");
    add(f, 1, "2");
    f["units_selected_box"].select_row(0);
    set_quantity(f, "0");
    f["add_to_list_button"].click();
    EXPECT_EQ(states(), (states_t{true, true, false}));
    f["units_selected_box"].select_row(0);
    set_quantity(f, "0");
    f["add_to_list_button"].click();
    EXPECT_EQ(states(), (states_t{false, false, false}));
    EXPECT_TRUE(entries().empty());
    f["cancel_button"].click();
  });
}

TEST_F(PlacingFormTest, StepsDownFromOneWithAnEntrySelectedOfferRemoval) {
  open([this](FormDriver& f) {
    add(f, 0, "3");
    set_quantity(f, "1");
    f["updown"].step(-1);
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");  // no entry selected
    f["units_selected_box"].select_row(0);
    EXPECT_EQ(f["qty_to_place_box"].text(), "3");
    f["updown"].step(-1);
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");  // from 3
    f["updown"].step(-1);
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");  // from 2
    f["updown"].step(-1);
    EXPECT_EQ(f["add_to_list_button"].text(), "REMOVE From List");  // from 1
    EXPECT_EQ(f["qty_to_place_box"].text(), "0");
    f["updown"].step(1);
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");
    f["updown"].step(-1);
    EXPECT_EQ(f["add_to_list_button"].text(), "REMOVE From List");
    f["add_to_list_button"].click();
    EXPECT_TRUE(entries().empty());
    EXPECT_EQ(f["add_to_list_button"].text(), "ADD To List");
    EXPECT_EQ(f["qty_to_place_box"].text(), "1");
    f["cancel_button"].click();
  });
}

TEST_F(PlacingFormTest, CancelEmptiesTheListTheCloseBoxAndPlaceNowKeepIt) {
  enum way { cancel, close_box, place_now };
  const struct {
    way how;
    bool once_ticked;
    std::vector<entry> after;
    std::uint8_t place_once_after;
    std::uint8_t changed_after;
  } cases[] = {
      {cancel, true, {}, 0, 0},
      {close_box, true, {{2, 0}, {3, 6}}, 0, 0},
      {place_now, true, {{2, 0}, {3, 6}}, 1, 1},
      {place_now, false, {{2, 0}, {3, 6}}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.how));
    place_group_once = 0;
    game_changed = 0;
    open([&](FormDriver& f) {
      add(f, 0, "2");
      add(f, 4, "3");
      if (c.once_ticked) f["place_one_only"].toggle();
      if (c.how == cancel) f["cancel_button"].click();
      if (c.how == close_box) f.close_box();
      if (c.how == place_now) f["ok_button"].click();
    });
    EXPECT_FALSE(placement_list.empty()) << "the list exists, empty or not";
    EXPECT_EQ(entries(), c.after);
    EXPECT_EQ(place_group_once, c.place_once_after);
    EXPECT_EQ(game_changed, c.changed_after);
  }
}

TEST_F(PlacingFormTest, AutoEditFollowsItsBoxAtOnce) {
  open([this](FormDriver& f) {
    EXPECT_FALSE(f["auto_edit_checkbox"].checked());
    f["auto_edit_checkbox"].toggle();
    EXPECT_EQ(auto_edit_new_pieces, 1);
    f["cancel_button"].click();
  });
  EXPECT_EQ(auto_edit_new_pieces, 1);
  open([this](FormDriver& f) {
    EXPECT_TRUE(f["auto_edit_checkbox"].checked());
    f["auto_edit_checkbox"].toggle();
    f["cancel_button"].click();
  });
  EXPECT_EQ(auto_edit_new_pieces, 0);
}

// The row chosen last in this run comes first, then the class asked for (the class picked
// last for -1), then the first row.
TEST_F(PlacingFormTest, PreselectsTheLastRowThenTheClassAskedForThenTheFirst) {
  auto selected_on_open = [this](std::int32_t asked) {
    int selected = -2;
    dialog_result = asked;
    open([&selected](FormDriver& f) {
      selected = f["lb_1"].selected();
      f["cancel_button"].click();
    });
    return selected;
  };
  last_picked_class = 1;
  EXPECT_EQ(selected_on_open(6), 4);   // artillery
  EXPECT_EQ(selected_on_open(-1), 1);  // Armor, picked last in the picker
  EXPECT_EQ(selected_on_open(4), 0);   // Ghost is not listed
  EXPECT_EQ(selected_on_open(3), 0);   // nor is a free slot
  EXPECT_EQ(selected_on_open(99), 0);  // no such class
  // Opening chose nothing: the class asked for still rules.
  EXPECT_EQ(selected_on_open(2), 2);

  // A row the user picked wins over the class asked for from now on.
  dialog_result = 0;
  open([this](FormDriver& f) {
    f["lb_1"].select_row(3);
    f.close_box();
  });
  EXPECT_EQ(last_placed_class, 5);
  EXPECT_EQ(selected_on_open(6), 3);
  // So does a row found by typing; typing that finds nothing forgets the row.
  open([this](FormDriver& f) {
    f["textb_1"].type("ARt");
    EXPECT_EQ(f["lb_1"].selected(), 4);
    f["cancel_button"].click();
  });
  EXPECT_EQ(selected_on_open(0), 4);
  open([this](FormDriver& f) {
    f["textb_1"].type("zz");
    EXPECT_EQ(f["lb_1"].selected(), -1);
    f["cancel_button"].click();
  });
  EXPECT_EQ(selected_on_open(1), 1);
  // A remembered row past the end of a shorter list does not count.
  open([this](FormDriver& f) {
    f["lb_1"].select_row(4);
    f["cancel_button"].click();
  });
  class_array[6].symbol = class_free;
  EXPECT_EQ(selected_on_open(2), 2);
}

TEST_F(PlacingFormTest, TypingSelectsTheFirstRowBeginningWithTheText) {
  open([this](FormDriver& f) {
    f["textb_1"].type("a");
    EXPECT_EQ(f["lb_1"].selected(), 1);  // Armor before artillery in class order
    f["textb_1"].type("R");
    EXPECT_EQ(f["lb_1"].selected(), 1);
    f["textb_1"].type("t");
    EXPECT_EQ(f["lb_1"].selected(), 4);
    f["textb_1"].type("q");
    EXPECT_EQ(f["lb_1"].selected(), -1);
    // Nothing selected: ADD does nothing.
    f["add_to_list_button"].click();
    EXPECT_TRUE(placement_list.empty());
    f["cancel_button"].click();
  });
}

// Typing finds a class and leaves the typing where it is; a class clicked sends the user
// on to its quantity, and an added entry on to Place Now, so that Enter places the list.
TEST_F(PlacingFormTest, TheFocusLeadsFromTheClassToItsQuantityToPlaceNow) {
  open([this](FormDriver& f) {
    auto focused = [&f](const char* name) { return f[name].control()->has_focus(); };
    EXPECT_TRUE(focused("textb_1"));
    f["textb_1"].type("ar");
    EXPECT_EQ(f["lb_1"].selected(), 1);
    EXPECT_TRUE(focused("textb_1")) << "typing goes on in the name box";
    f["lb_1"].select_row(4);
    EXPECT_TRUE(focused("qty_to_place_box"));
    set_quantity(f, "3");
    f["add_to_list_button"].click();
    EXPECT_TRUE(focused("ok_button"));
    f.press_key(VK_RETURN);
  });
  EXPECT_EQ(entries(), (std::vector<entry>{{3, 6}}));
  EXPECT_EQ(game_changed, 1) << "closed by Place Now";
}

// With more classes than the list shows at once, choosing the last row scrolls the list
// to show it with the rows above it (three, where the list can scroll that far).
TEST_F(PlacingFormTest, TheLastRowIsShownWithThreeRowsAboveIt) {
  class_array.assign(41, class_struct{});
  for (int k = 0; k < 40; ++k) {
    class_struct& c = class_array[static_cast<std::size_t>(k)];
    std::snprintf(c.name, sizeof c.name, "Class %02d", k);
    c.symbol = 1;
    c.owner = owner_all_players;
    c.hidden_symbol = no_hidden_symbol;
  }
  class_array.back().symbol = class_end;
  dialog_result = 39;
  open([this](FormDriver& f) {
    const WListBox& list = *static_cast<WListBox*>(f["lb_1"].control());
    EXPECT_EQ(f["lb_1"].selected(), 39);
    EXPECT_GT(list.top_row(), 0);
    EXPECT_LE(list.top_row(), 36);
    f["textb_1"].type("class 0");
    EXPECT_EQ(f["lb_1"].selected(), 0);
    EXPECT_EQ(list.top_row(), 0);
    f["textb_1"].type("5");
    EXPECT_EQ(f["lb_1"].selected(), 5);
    for (int i = 0; i < 2; ++i) f["textb_1"].press_key(VK_BACK);
    f["textb_1"].type("39");
    EXPECT_EQ(f["lb_1"].selected(), 39);
    EXPECT_GT(list.top_row(), 0);
    EXPECT_LE(list.top_row(), 36);
    f["cancel_button"].click();
  });
}

TEST_F(PlacingFormTest, DoubleClickWithoutALocationAddsTheTypedQuantity) {
  placement_location = 63000;
  open([this](FormDriver& f) {
    set_quantity(f, "4");
    f["lb_1"].double_click_row(1);
    EXPECT_TRUE(f.form().is_open());
    EXPECT_EQ(entries(), (std::vector<entry>{{4, 1}}));
    EXPECT_EQ(rows(f["units_selected_box"]), (std::vector<WString>{"[ 4 ]    Armor  (5) Blue"}));
    f["ok_button"].click();
  });
  EXPECT_EQ(entries(), (std::vector<entry>{{4, 1}}));
  EXPECT_EQ(piece_count, 0);
}

// On a cell, through the real placing: one piece of the class, a lone piece record, and
// nothing of the list composed before.
TEST_F(PlacingFormTest, DoubleClickWithALocationPlacesOnePieceAndClosesTheForm) {
  placement_location = cell;
  placing_into_pool = 0;
  open([this](FormDriver& f) {
    add(f, 0, "5");
    f["lb_1"].double_click_row(1);
  });
  EXPECT_FALSE(placement_list.empty());
  EXPECT_TRUE(entries().empty());
  ASSERT_EQ(piece_count, 1);
  EXPECT_EQ(piece_array[0].class_index, 1);
  EXPECT_EQ(piece_array[0].location, cell);
  EXPECT_EQ(hex_piece_counts[cell], 1);
  EXPECT_EQ(recorded_codes(), std::vector<int>{3});
  EXPECT_EQ(last_placed_class, 1);
}

TEST_F(PlacingFormTest, DoubleClickIntoAPoolPlacesThePieceThere) {
  const int pool = add_pool();
  ASSERT_EQ(pool, 0);
  std::snprintf(pool_array[0].name, sizeof pool_array[0].name, "%s", "Reserve");
  placement_location = pool;
  placing_into_pool = 1;
  open([this](FormDriver& f) { f["lb_1"].double_click_row(4); });
  ASSERT_EQ(piece_count, 1);
  EXPECT_EQ(piece_array[0].class_index, 6);
  EXPECT_EQ(piece_array[0].location, pool);
  EXPECT_TRUE(piece_array[0].flags & flag_in_pool);
  EXPECT_EQ(pool_array[0].piece_count, 1);
  EXPECT_TRUE(recorded_codes().empty());
}

TEST_F(PlacingFormTest, NoClassWarnsAndComposesNothing) {
  class_array = {class_struct{}};
  class_array[0].symbol = class_end;
  placement_list = {{3, 0, 0}, {-1, -1, 0}};
  seam.answer(WMessageBox::IdOK, WString("No Classes Defined"));
  get_units_to_place_form form;
  form.create_form(nullptr);
  ASSERT_EQ(seam.boxes().size(), 1u);
  EXPECT_EQ(seam.boxes()[0].text, "Before you can make/place pieces, you need to define some piece classes.");
  EXPECT_EQ(seam.boxes()[0].icon, WMessageBox::Exclamation);
  EXPECT_TRUE(seam.forms_run().empty());
  EXPECT_TRUE(entries().empty());
}

TEST_F(PlacingFormTest, ReopensWhereTheUserLeftIt) {
  WRect left{};
  open([&left](FormDriver& f) {
    f.form().move(40, 30, 700, 480);
    left = f.form().rect();
    f["cancel_button"].click();
  });
  open([&left](FormDriver& f) {
    EXPECT_EQ(f.form().rect().left, left.left);
    EXPECT_EQ(f.form().rect().top, left.top);
    EXPECT_EQ(f.form().rect().width, left.width);
    EXPECT_EQ(f.form().rect().height, left.height);
    f["cancel_button"].click();
  });
}

TEST_F(PlacingFormTest, Picture) {
  placement_location = cell;
  open([this](FormDriver& f) {
    add(f, 0, "60");
    seam.answer(WMessageBox::IdOK);
    add(f, 1, "50");
    add(f, 4, "0");
    f["lb_1"].select_row(2);
    save_form_picture(f.form(), "get_units_to_place_form-composed");
    f["cancel_button"].click();
  });
}

}  // namespace
