// Two players at one machine: Blue keeps his force pools hidden and holds a hand of cards,
// Red holds another; Blue opens both hands, then Red logs on from the Game menu with the
// windows still open. What Red sees from then on, in the hand windows, the piece box and
// every list that shows pool pieces, is only what Red may see.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "demo/demo_board.h"
#include "platform/wapp.h"
#include "platform/wkeys.h"
#include "players/players_services.h"
#include "tests/journeys/demo_journey.h"
#include "tests/support/file_contents.h"
#include "tests/support/image_checks.h"
#include "tests/support/view_window.h"

namespace {

namespace fs = std::filesystem;

constexpr int players_item = 1016, pools_item = 1018, log_in_item = 1081, print_pieces_item = 1110,
              totals_item = 1113, alliances_item = 1131, hands_item = 1134;
constexpr int blue = 0, red = 1;

// Blue's reinforcements still waiting in his force pool; neither is hidden on its own.
const char* const blue_pool_pieces[] = {"2nd Lancers", "5th Field Battery"};

class HiddenInformationJourney : public DemoJourney {
 protected:
  void SetUp() override {
    DemoJourney::SetUp();
    write_army_set(11);
  }

  // The names the rows of a hand window show, in order.
  static std::vector<std::string> rows_of(FormDriver& window) {
    std::vector<std::string> rows;
    for (int r = 0; r < window["cardlist"].rows(); ++r) rows.push_back(window["cardlist"].row(r).str());
    return rows;
  }

  // The real names of a hand's cards, and the name of their card back, in hand order.
  static std::vector<std::string> faces_of(int hand) {
    std::vector<std::string> names;
    for (int card : container_cards(hand))
      names.push_back(record_text(class_array[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(card)].class_index)].name).str());
    return names;
  }
  static std::string back_name(int hand) {
    const std::vector<int> cards = container_cards(hand);
    if (cards.empty()) return {};
    const int kind = piece_array[static_cast<std::size_t>(cards[0])].class_index;
    const int slot = class_array[static_cast<std::size_t>(kind)].value_kinds[1];
    return record_text(class_array[static_cast<std::size_t>(deck_back_class[static_cast<std::size_t>(slot)])].name).str();
  }
};

}  // namespace

TEST_F(HiddenInformationJourney, RedLoggingOnAfterBlueSeesOnlyWhatRedMaySeeInEveryWindowAndList) {
  run_program([&](main_form& form) {
    auto_load_and_log_on(form, blue);
    ASSERT_EQ(current_player, blue);

    // Blue hides his pieces and keeps his force pools hidden (Edit > Players).
    seam.on_form("select_player_form", [&](FormDriver& list) {
      list["playerbox"].pick_item(blue);
      seam.on_form("player_info_form", [](FormDriver& editor) {
        editor["use_hidden"].toggle();
        editor["pools_hidden"].toggle();
        editor["cb_2"].click();
      });
      list["cb_1"].click();
      list["cancel"].click();
    });
    FormDriver(form).menu_item(players_item).click();
    ASSERT_TRUE(player_array[blue].flags & player_pieces_hidden);

    // A deck from the card set, a hand for each player, both hands opened, the deck dealt.
    ASSERT_NO_FATAL_FAILURE(make_army_deck(form));
    seam.on_form("hands_form", [&](FormDriver& hands) {
      for (const int owner : {blue, red}) {
        seam.on_form("set_hand_owning_player_form", [owner](FormDriver& f) {
          f["textb_1"].press_key('A', ControlFlag);
          f["textb_1"].type(owner == blue ? "Blue Hand" : "Red Hand");
          ASSERT_EQ(f["combo_1"].row(2 + owner), owner == blue ? "Blue" : "Red");
          f["combo_1"].pick_item(2 + owner);
          f["ok"].click();
        });
        hands["cb_2"].click();
      }
      hands["cb_3"].click();  // Open All
    });
    FormDriver(form).menu_item(hands_item).click();
    ASSERT_NE(hand_windows[0], nullptr);
    ASSERT_NE(hand_windows[1], nullptr);
    deal_whole_first_deck();
    const std::vector<int> hands = card_containers(pool_kind_hand);
    ASSERT_EQ(hands.size(), 2u);
    const std::vector<std::string> blue_cards = faces_of(hands[0]), red_cards = faces_of(hands[1]);
    ASSERT_FALSE(blue_cards.empty());
    ASSERT_FALSE(red_cards.empty());
    const std::string back = back_name(hands[0]);
    ASSERT_FALSE(back.empty());
    FormDriver blue_window(*hand_windows[0]), red_window(*hand_windows[1]);

    // Blue reads his own cards and sees only the backs of Red's.
    EXPECT_EQ(rows_of(blue_window), blue_cards);
    EXPECT_EQ(rows_of(red_window), std::vector<std::string>(red_cards.size(), back));
    save_form_picture(blue_window.form(), "blue-hand-seen-by-blue");

    // Blue's pointer over a cell of his: the piece box lists it.
    FormDriver(form)["mapscreen_frame"].mouse_move(point_in_cell(demo_cell(6, 3)));  // "4/4 Rifles"
    ASSERT_NE(listed_pieces[0], -1);

    // Blue starts to play a card of his and leaves it waiting for a click on the map.
    blue_window["cardlist"].select_row(0);
    blue_window["play_card_to_board"].click();
    deliver_posted_events();
    ASSERT_FALSE(blue_window.form().visible());

    // Red logs on with both windows open.
    log_on_next(red);
    FormDriver(form).menu_item(log_in_item).click();
    deliver_posted_events();
    ASSERT_EQ(current_player, red);
    EXPECT_EQ(rows_of(blue_window), std::vector<std::string>(blue_cards.size(), back)) << "Blue's cards are hidden";
    EXPECT_EQ(rows_of(red_window), red_cards) << "Red reads his own cards";
    EXPECT_EQ(blue_window.caption(), "Hand: Blue Hand (Blue) " + std::to_string(blue_cards.size()) + " Cards");
    EXPECT_EQ(listed_pieces[0], -1) << "the piece box forgot what it listed for Blue";
    // Blue's play ended with his log-off: his window is back and Red's click places nothing.
    EXPECT_TRUE(blue_window.form().visible());
    EXPECT_EQ(interaction_state, normal);
    seam.on_form("unitactions", [](FormDriver& f) { f.press_key(VK_ESCAPE); });  // a click's own form
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(demo_cell(6, 5)));
    deliver_posted_events();
    EXPECT_EQ(container_cards(hands[0]).size(), blue_cards.size()) << "none of Blue's cards was played by Red";
    save_form_picture(blue_window.form(), "blue-hand-seen-by-red");

    // Opening Blue's hand again from the Cards menu shows the backs still.
    seam.on_form("hands_form", [](FormDriver& list) { list["handlist"].double_click_row(0); });
    FormDriver(form).menu_item(hands_item).click();
    EXPECT_EQ(rows_of(blue_window), std::vector<std::string>(blue_cards.size(), back));

    // The pool editor: Blue's pool is unknown to Red and lists nothing; Red's lists his own.
    seam.on_form("edit_pool_form", [](FormDriver& pools) {
      EXPECT_EQ(pools["pool_list"].row(0), "Blue Reinforcements  (Unknown)");
      pools["pool_list"].select_row(0);
      EXPECT_EQ(pools["piece_list"].rows(), 0);
      pools["pool_list"].select_row(1);
      EXPECT_EQ(pools["piece_list"].rows(), 3);
      pools["cancel"].click();
    });
    FormDriver(form).menu_item(pools_item).click();

    // The printed list of the pieces in pools names none of Blue's.
    seam.on_form("print_pieces_options_form", [](FormDriver& options) {
      options["in_pool"].pick();
      options["all_move"].pick();
      options["all_combat"].pick();
      options["ok"].click();
    });
    seam.answer_print({1, 1, 1, true});
    const fs::path printed = saved_games / "Piece List.TXT";
    seam.answer_file(path_of(printed).text());
    FormDriver(form).menu_item(print_pieces_item).click();
    const std::string list = read_bytes(printed);
    EXPECT_NE(list.find("Known to Red"), std::string::npos) << list;
    EXPECT_NE(list.find("5th Grenadiers"), std::string::npos) << list;
    for (const char* name : blue_pool_pieces) EXPECT_EQ(list.find(name), std::string::npos) << name;
    EXPECT_EQ(list.find("Blue Reinforcements"), std::string::npos) << list;

    // The totals count Blue's pieces on the board, none in his pool.
    std::vector<std::string> totals;
    seam.on_form("TotalOfUnitsOnMap", [&](FormDriver& f) {
      EXPECT_FALSE(f["checkbox_2"].checked()) << "pools counted";
      for (int r = 0; r < f["lb_1"].rows(); ++r) totals.push_back(f["lb_1"].row(r).str());
      f["OK"].click();
    });
    FormDriver(form).menu_item(totals_item).click();
    ASSERT_FALSE(totals.empty());
    EXPECT_EQ(totals[0], "Board/Pools     Class Name");
    for (const std::string& row : totals) {
      if (row.find("Blue ") == std::string::npos) continue;
      EXPECT_NE(row.find(" / 0 "), std::string::npos) << row;
    }
    EXPECT_NE(std::find_if(totals.begin(), totals.end(),
                           [](const std::string& row) { return row.find("Red Armour") != std::string::npos &&
                                                               row.find(" / 1 ") != std::string::npos; }),
              totals.end())
        << "Red's own pool counted";

    // Red allies with Blue: an ally sees the hands, so Blue's window shows its cards; the
    // alliance parted, the backs again.
    for (const bool allied : {true, false}) {
      seam.on_form("allies_form", [allied](FormDriver& f) {
        f["player_list"].pick_item(red);
        if (allied) f["avail_list"].double_click_row(0);
        else f["allies_list"].double_click_row(0);
        f["cb_4"].click();
      });
      FormDriver(form).menu_item(alliances_item).click();
      ASSERT_EQ(players_allied(red, blue), allied);
      EXPECT_EQ(rows_of(blue_window), allied ? blue_cards : std::vector<std::string>(blue_cards.size(), back));
    }

    exit_program(form, true);
  });
}
