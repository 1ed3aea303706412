// Cards taken off the board leave their cells at once: after a deck's or a hand's
// pick-up-all, or the card menu's return to a deck or a hand, the view shows what a full
// redraw shows, also when the last thing drawn was the whole view.
#include <gtest/gtest.h>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/game_data.h"
#include "data/players.h"
#include "platform/wapp.h"
#include "tests/cards/card_table.h"
#include "tests/support/image_checks.h"

namespace {

class BoardCardPickUpTest : public CardTableTest {
 protected:
  static constexpr std::int32_t card_cell = 3 * 60 + 4;

  // Players > Log-In as Another Player, as Red: the whole view is drawn again.
  void log_on_as_red(main_form& form) {
    seam.on_form("log_on_form", [](FormDriver& f) {
      f["playerbox"].pick_item(1);
      f["log_in"].click();
    });
    FormDriver(form).menu_item(1081).click();
    ASSERT_EQ(current_player, 1);
  }

  // A hand open to all, named in its owner form.
  int make_hand() {
    seam.on_form("set_hand_owning_player_form", [](FormDriver& owner) {
      static_cast<WTextBox*>(owner["textb_1"].control())->set_text("West");
      owner["ok"].click();
    });
    return add_card_hand();
  }

  // The card menu of a left click on the card's cell, its item chosen; with one deck and
  // one hand, no picker asks which.
  void card_menu_into(main_form& form, int item) {
    seam.choose(item);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(card_cell));
    deliver_posted_events();
  }
};

}  // namespace

// How the card leaves the board.
enum class road { deck_pick_up_all, hand_pick_up_all, menu_to_deck, menu_to_hand };

class BoardCardRoad : public BoardCardPickUpTest, public ::testing::WithParamInterface<road> {};

TEST_P(BoardCardRoad, TheCellOfACardTakenOffTheBoardIsDrawnWithoutIt) {
  main_form& form = open_table(3);
  ASSERT_GE(make_hand(), 0);
  log_on_as_red(form);
  const WBitmap without_card = saved_view_bitmap;
  play_top_card(form, card_cell);
  ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(card_cell)], 1);
  // The whole view drawn again, as the redraw button (or a log-on change) draws it.
  FormDriver(form)["redraw_button"].click();
  const WRect view{0, 0, view_width, view_height};
  ASSERT_FALSE(region_equals(saved_view_bitmap, view, without_card, {0, 0})) << "the card is in sight";

  switch (GetParam()) {
    case road::deck_pick_up_all:
      FormDriver(*deck_windows[0])["pick_up_all"].click();
      break;
    case road::hand_pick_up_all:
      open_hand_window(0);
      FormDriver(*hand_windows[0])["pick_up_all"].click();
      break;
    case road::menu_to_deck: card_menu_into(form, 10002); break;
    case road::menu_to_hand: card_menu_into(form, 10003); break;
  }
  deliver_posted_events();  // the main window gathers, then tells the window that asked
  deliver_posted_events();
  ASSERT_EQ(hex_piece_counts[static_cast<std::size_t>(card_cell)], 0);
  const WBitmap shown = saved_view_bitmap;
  draw_board_view();
  EXPECT_TRUE(region_equals(shown, view, saved_view_bitmap, {0, 0})) << "the view as a full redraw draws it";
  EXPECT_TRUE(region_equals(shown, view, without_card, {0, 0})) << "the board as before the play";
  dump_on_failure(shown, "view");
  close_card_windows();
}

INSTANTIATE_TEST_SUITE_P(EachRoad, BoardCardRoad,
                         ::testing::Values(road::deck_pick_up_all, road::hand_pick_up_all, road::menu_to_deck,
                                           road::menu_to_hand));
