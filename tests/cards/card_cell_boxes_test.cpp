// The information boxes after a card action changed the cell they show: whether the card
// came onto the cell or left it, from a deck or hand window, the card menu or the Cards
// menu, the boxes show the cell as a fresh look at it does, with no move of the pointer.
// The board view loses the card as a full redraw does.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/hex_geometry.h"
#include "board/info_boxes.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "platform/wapp.h"
#include "platform/wcanvas.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_table.h"
#include "tests/support/image_checks.h"

namespace {

constexpr std::int32_t card_cell = 3 * 60 + 4;
constexpr std::int32_t other_cell = 6 * 60 + 9;
// The card menu of a click on a cell holding cards, and Cards > Remove Hands and Decks.
constexpr int card_flip = 10000, card_to_deck = 10002, card_to_hand = 10003, card_remove = 10007;
constexpr int remove_hands_and_decks = 1136;

class CardCellBoxesTest : public CardTableTest {
 public:
  using CardTableTest::play_top_card;
  static ControlDriver map(main_form& form) { return FormDriver(form)["mapscreen_frame"]; }

  // A hand open to all, its window open, holding the deck's top card.
  void hand_with_top_card() {
    hand = make_hand("West");
    ASSERT_GE(hand, 0);
    ASSERT_TRUE(move_card_between_containers(container_cards(deck).front(), hand));
    open_hand_window(0);
  }

  // The hand's first card played face up onto the cell from the hand window.
  void play_from_hand(main_form& form) {
    FormDriver window(*hand_windows[0]);
    if (!window["faceup"].checked()) window["faceup"].toggle();
    window["cardlist"].select_row(0);
    window["play_card_to_board"].click();
    deliver_posted_events();
    ASSERT_EQ(interaction_state, hand_card_placing);
    map(form).click_at(point_in_cell(card_cell));
    deliver_posted_events();
  }
  // An item of the card menu of a click on the card's cell.
  void card_menu(main_form& form, int item) {
    seam.choose(item);
    map(form).click_at(point_in_cell(card_cell));
    deliver_posted_events();
  }
  // A button of a card window, the pointer meanwhile over that window, off the map.
  void window_button(WFormWindow& window, const char* button) {
    seam.place_pointer({-50, -50});
    FormDriver(window)[button].click();
    deliver_posted_events();  // the main window gathers, then tells the window that asked
    deliver_posted_events();
  }

  // The next box of that caption answered OK.
  void confirm(const char* caption) { seam.answer(WMessageBox::IdOK, caption); }

  int hand = -1;
};

// One card action, from a table start where the deck's top card lies on the cell or not.
struct CardAction {
  const char* name;
  bool card_on_cell;  // the deck's card lies on the cell before the action
  void (*act)(CardCellBoxesTest&, main_form&);
};

const CardAction card_actions[] = {
    {"a card played from the deck window", false, [](CardCellBoxesTest& t, main_form& f) { t.play_top_card(f, card_cell); }},
    {"a card played from the hand window", false, [](CardCellBoxesTest& t, main_form& f) { t.play_from_hand(f); }},
    {"the deck window's pick-up of the board's cards", true,
     [](CardCellBoxesTest& t, main_form&) { t.window_button(*deck_windows[0], "pick_up_all"); }},
    {"the hand window's pick-up of the board's cards", true,
     [](CardCellBoxesTest& t, main_form&) { t.window_button(*hand_windows[0], "pick_up_all"); }},
    {"the card menu's Return To Deck", true, [](CardCellBoxesTest& t, main_form& f) { t.card_menu(f, card_to_deck); }},
    {"the card menu's Put in Hand", true, [](CardCellBoxesTest& t, main_form& f) { t.card_menu(f, card_to_hand); }},
    {"the card menu's flip", true, [](CardCellBoxesTest& t, main_form& f) { t.card_menu(f, card_flip); }},
    {"the card menu's removal", true,
     [](CardCellBoxesTest& t, main_form& f) {
       t.confirm("Confirm Deletion");
       t.card_menu(f, card_remove);
     }},
    {"Cards > Remove Hands and Decks", true,
     [](CardCellBoxesTest& t, main_form& f) {
       t.confirm("Confirm Deletion");
       FormDriver(f).menu_item(remove_hands_and_decks).click();
     }},
};

class EachCardAction : public CardCellBoxesTest, public ::testing::WithParamInterface<CardAction> {};

}  // namespace

TEST_P(EachCardAction, LeavesTheBoxesShowingTheCellAsItIs) {
  const CardAction& c = GetParam();
  main_form& form = open_table(3);
  ASSERT_NO_FATAL_FAILURE(hand_with_top_card());
  if (c.card_on_cell) play_top_card(form, card_cell);
  const hex_stack_listing before = list_hex_stack(card_cell);
  ASSERT_EQ(before.cards, c.card_on_cell ? 1 : 0);
  const WPoint at = point_in_cell(card_cell);
  map(form).mouse_move(point_in_cell(other_cell));
  map(form).mouse_move(at);  // the boxes show the cell
  draw_board_view();
  ASSERT_EQ(hover_cell(), card_cell);

  c.act(*this, form);
  const hex_stack_listing now = list_hex_stack(card_cell);
  if (c.card_on_cell && now.cards == 1)
    EXPECT_NE(now.rows.at(0).visibility, before.rows.at(0).visibility) << "the card turned face down";
  else
    EXPECT_EQ(now.cards, c.card_on_cell ? 0 : 1) << "the card came or went";
  EXPECT_EQ(hex_piece_counts[static_cast<std::size_t>(card_cell)], now.pieces + now.cards);
  EXPECT_EQ(hover_cell(), card_cell);
  const WBitmap unit_shown = surface_copy(*form.unit_info_box), hex_shown = surface_copy(*form.hex_info_box);
  const WBitmap view_shown = saved_view_bitmap;

  // A fresh look at the cell: the pointer off it and back; and the whole view drawn again.
  map(form).mouse_move(point_in_cell(other_cell));
  map(form).mouse_move(at);
  const WBitmap unit_fresh = surface_copy(*form.unit_info_box), hex_fresh = surface_copy(*form.hex_info_box);
  EXPECT_TRUE(region_equals(unit_shown, {0, 0, unit_fresh.width(), unit_fresh.height()}, unit_fresh, {0, 0}))
      << "the piece box shows the cell as it is";
  EXPECT_TRUE(region_equals(hex_shown, {0, 0, hex_fresh.width(), hex_fresh.height()}, hex_fresh, {0, 0}))
      << "the hex box shows the cell as it is";
  draw_board_view();
  EXPECT_TRUE(region_equals(view_shown, {0, 0, view_width, view_height}, saved_view_bitmap, {0, 0}))
      << "the view as a full redraw draws it";
  close_card_windows();
}

INSTANTIATE_TEST_SUITE_P(Table, EachCardAction, ::testing::ValuesIn(card_actions),
                         [](const ::testing::TestParamInfo<CardAction>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// A deck or hand window lies over the map view and the user clicks its pick-up with the
// pointer over a cell the window hides, or over the view beyond the board's last column:
// the boxes show the cell they showed, without its card, and not the cell under the
// pointer nor the card gone.
TEST_F(CardCellBoxesTest, APickUpFromAWindowOverTheMapLeavesTheBoxesOnTheCellTheyShowed) {
  main_form& form = open_table(3);
  form.resize(1024, 740);  // the board at zoom 0 is narrower than the view
  show_game_view(form);
  const WPoint beyond_board{view_width - 10, view_height / 2};
  ASSERT_EQ(hex_at_view_point(beyond_board.x, beyond_board.y), 63000) << "the view reaches beyond the board";
  const struct {
    const char* what;
    WPoint pointer;  // in the map view
  } places[] = {{"a cell under the window", point_in_cell(other_cell)}, {"beyond the board", beyond_board}};
  for (const char* button_of : {"deck", "hand"}) {
    for (const auto& place : places) {
      SCOPED_TRACE(std::string(button_of) + " window, the pointer over " + place.what);
      if (!hand_windows[0]) {
        ASSERT_NO_FATAL_FAILURE(hand_with_top_card());
      }
      play_top_card(form, card_cell);
      ASSERT_EQ(list_hex_stack(card_cell).cards, 1);
      map(form).mouse_move(point_in_cell(other_cell));
      map(form).mouse_move(point_in_cell(card_cell));  // the boxes show the card
      const WBitmap with_card = surface_copy(*form.unit_info_box);

      set_pointer_pos(*form.mapscreen_frame, place.pointer);  // on the window's button, over the map
      FormDriver(std::string(button_of) == "deck" ? *deck_windows[0] : *hand_windows[0])["pick_up_all"].click();
      deliver_posted_events();
      deliver_posted_events();
      ASSERT_EQ(list_hex_stack(card_cell).cards, 0) << "the card was picked up";
      EXPECT_EQ(shown_info_cell(), card_cell);
      const WBitmap unit_shown = surface_copy(*form.unit_info_box), hex_shown = surface_copy(*form.hex_info_box);
      const WRect unit_whole{0, 0, unit_shown.width(), unit_shown.height()};
      EXPECT_FALSE(region_equals(unit_shown, unit_whole, with_card, {0, 0})) << "the card is gone from the box";

      map(form).mouse_move(point_in_cell(other_cell));
      map(form).mouse_move(point_in_cell(card_cell));
      EXPECT_TRUE(region_equals(unit_shown, unit_whole, surface_copy(*form.unit_info_box), {0, 0}))
          << "the piece box shows the cell as a fresh look at it does";
      EXPECT_TRUE(region_equals(hex_shown, {0, 0, hex_shown.width(), hex_shown.height()},
                                surface_copy(*form.hex_info_box), {0, 0}))
          << "the hex box shows the cell";
    }
  }
  close_card_windows();
}
