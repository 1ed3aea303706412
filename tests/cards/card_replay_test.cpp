// Cards played from a hand, face up and face down, seen again in the replay: each card
// lies on its cell, its face or the deck's back, from the moment its play is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/interaction.h"
#include "app/main_form.h"
#include "board/board_render.h"
#include "board/board_state.h"
#include "board/cell_pieces.h"
#include "cards/cards_services.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "files/saved_game_commands.h"
#include "history/history_services.h"
#include "history/recorders.h"
#include "history/replay.h"
#include "platform/wapp.h"
#include "platform/wmessagebox.h"
#include "tests/cards/card_table.h"
#include "tests/support/board_steps.h"
#include "tests/support/game_fixture.h"
#include "tests/support/image_checks.h"

namespace {

class CardReplayOnBoardTest : public CardTableTest {
 protected:
  // The hand window's second card played onto the cell, face up or down.
  void play_from_hand(main_form& form, std::int32_t cell, bool face_up) {
    FormDriver window(*hand_windows[0]);
    if (window["faceup"].checked() != face_up) window["faceup"].toggle();
    window["cardlist"].select_row(1);
    window["play_card_to_board"].click();
    deliver_posted_events();
    ASSERT_EQ(interaction_state, hand_card_placing);
    FormDriver(form)["mapscreen_frame"].click_at(point_in_cell(cell));
    deliver_posted_events();
    ASSERT_EQ(interaction_state, normal);
  }
  // The same, and the view drawn afterwards.
  WBitmap view_after_playing(main_form& form, std::int32_t cell, bool face_up) {
    play_from_hand(form, cell, face_up);
    draw_board_view();
    return saved_view_bitmap;
  }
  // A square about the cell's centre, which a card lying on the cell covers.
  static WRect about_centre(std::int32_t cell) {
    const WPoint p = point_in_cell(cell);
    return {p.x - 6, p.y - 6, 12, 12};
  }
  // Replay > Show All without delay, watched a millisecond at a time: the title of each
  // action shown and the view as it was shown.
  struct shown_step {
    WString title;
    WBitmap view;
  };
  std::vector<shown_step> replay_all(main_form& form) {
    std::vector<shown_step> steps;
    replay_all_boxes(form, [&](const replay_box_text& box) {
      steps.push_back({box.lines.empty() ? WString() : box.lines[0], saved_view_bitmap});
    });
    return steps;
  }
};

}  // namespace

// The face-down card played onto a cell of its own, and onto the cell of the face-up
// card, which it then covers (the later card played lies on top).
class CardPlayedOnto : public CardReplayOnBoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CardPlayedOnto, ACardPlayedFaceDownIsDrawnInTheReplayAsInPlay) {
  const bool same_cell = GetParam();
  main_form& form = open_table(6);
  const int hand = make_hand("West");
  move_cards(deck, hand, 4);
  open_hand_window(0);
  start_history();
  const std::int32_t up_cell = 3 * 60 + 4, down_cell = same_cell ? up_cell : 3 * 60 + 8;
  draw_board_view();
  const WBitmap empty = saved_view_bitmap;
  const WBitmap face_up_alone = view_after_playing(form, up_cell, true);
  const WBitmap played = view_after_playing(form, down_cell, false);
  const WRect down = about_centre(down_cell);
  ASSERT_FALSE(region_equals(played, down, empty, {down.left, down.top})) << "the back lies on the cell";
  ASSERT_FALSE(region_equals(played, down, face_up_alone, {down.left, down.top})) << "the back, not the face";

  std::vector<WBitmap> at_play;
  for (const shown_step& step : replay_all(form))
    if (step.title == "Card Played From Hand") at_play.push_back(step.view);
  ASSERT_EQ(at_play.size(), 2u);
  const WRect up = about_centre(up_cell);
  EXPECT_TRUE(region_equals(at_play[0], up, face_up_alone, {up.left, up.top})) << "the face-up card as played";
  for (const WRect& r : {up, down})
    EXPECT_TRUE(region_equals(at_play[1], r, played, {r.left, r.top})) << "both cards as played";
  dump_on_failure(at_play[1], same_cell ? "replayed-same-cell" : "replayed");
  close_card_windows();
}

INSTANTIATE_TEST_SUITE_P(ItsOwnCellOrTheFaceUpCardsCell, CardPlayedOnto, ::testing::Values(false, true));

// A card played onto a card played before it lies on top, though its record comes first in
// the array until the order change behind its play's record moves it last. The replay
// shows it on top at its play, and the drawing that shows it moves no record: the replay's
// records at that step are those the same records reach unseen, with nothing drawn.
TEST_F(CardReplayOnBoardTest, ACardPlayedOntoAnotherIsShownOnTopWithTheRecordsAsThePlayLeftThem) {
  main_form& form = open_table(6);
  const int hand = make_hand("West");
  move_cards(deck, hand, 4);
  open_hand_window(0);
  // A piece of Red's under the cards, its record after every card's: the drawing lists
  // the cell's pieces by their records.
  const std::int32_t cell = 3 * 60 + 4;
  const int unit = add_piece();
  for (int pool : {deck, hand})
    for (int card : container_cards(pool)) ASSERT_LT(card, unit);
  piece_array[static_cast<std::size_t>(unit)].class_index = 1;
  piece_array[static_cast<std::size_t>(unit)].location = cell;
  ++hex_piece_counts[static_cast<std::size_t>(cell)];
  start_history();
  const WBitmap first_alone = view_after_playing(form, cell, true);
  const WBitmap both = view_after_playing(form, cell, true);
  const WRect r = about_centre(cell);
  ASSERT_FALSE(region_equals(both, r, first_alone, {r.left, r.top})) << "the second card covers the first";
  close_card_windows();

  // The pieces by their records: those the drawing listed for the cell it drew last (the
  // card's, the last cell with pieces it redraws), and those the cell holds.
  const auto listed_by_the_drawing = [] {
    std::vector<int> pieces;
    for (const drawn_piece_entry& entry : drawn_pieces) {
      if (entry.piece < 0) break;
      pieces.push_back(entry.piece);
    }
    return pieces;
  };
  const auto held_by_the_cell = [cell] {
    const hex_piece_list list = collect_hex_pieces(cell);
    std::vector<int> pieces;
    for (int i = 0; i < list.count; ++i) pieces.push_back(list.entries[static_cast<std::size_t>(i)].piece);
    return pieces;
  };
  struct shown_play {
    WBitmap view;
    std::string records;    // the replay's records as the box was written
    std::int32_t position;  // where the playback stood in the history then: the play's end
    std::vector<int> listed, held;
  };
  std::vector<shown_play> plays;
  replay_all_boxes(form, [&](const replay_box_text& box) {
    if (!box.lines.empty() && box.lines[0] == "Card Played From Hand")
      plays.push_back({saved_view_bitmap, game_record_dump(), replay_position, listed_by_the_drawing(), held_by_the_cell()});
  });
  ASSERT_EQ(plays.size(), 2u);
  for (const shown_play& play : plays) {
    EXPECT_EQ(play.held.size(), 1u) << "the piece under the cards";
    EXPECT_EQ(play.listed, play.held) << "the drawing lists the cell's pieces by the records that hold them";
  }
  EXPECT_TRUE(region_equals(plays[0].view, r, first_alone, {r.left, r.top})) << "the first card alone";
  EXPECT_TRUE(region_equals(plays[1].view, r, both, {r.left, r.top})) << "the second card on top of the first";
  dump_on_failure(plays[1].view, "replayed-card-on-top");

  for (std::size_t i = 0; i < plays.size(); ++i) {
    SCOPED_TRACE("play " + std::to_string(i + 1));
    ASSERT_TRUE(replay_begin());
    replay_start_mark = plays[i].position;  // up to the play's record, not the order change behind it
    ASSERT_TRUE(replay_fast_forward());
    EXPECT_EQ(game_record_dump(), plays[i].records) << "the shown play left the records as the unseen one";
    replay_end();
  }
}

// The deck, its hands, the deal and a card played face down are the first actions the
// history holds: the cards were made after its header, which knows none of them. The
// back lies on its cell from the step that plays it to the replay's end, in this session
// and in a replay of the game saved and read again.
TEST_F(CardReplayOnBoardTest, ACardPlayedFaceDownAmongTheFirstActionsIsDrawnFromItsStepOn) {
  main_form& form = open_table(6, true);
  const int west = make_hand("West");
  make_hand("East");
  deal_whole_deck();
  ASSERT_EQ(container_cards(west).size(), 3u);
  open_hand_window(0);
  const std::int32_t cell = 3 * 60 + 8;
  draw_board_view();
  const WBitmap empty = saved_view_bitmap;
  const WBitmap played = view_after_playing(form, cell, false);
  const WRect r = about_centre(cell);
  ASSERT_FALSE(region_equals(played, r, empty, {r.left, r.top})) << "the back lies on the cell";
  close_card_windows();

  const auto back_from_its_play_on = [&](const char* when) {
    SCOPED_TRACE(when);
    const std::vector<shown_step> steps = replay_all(form);
    std::vector<WString> titles;
    for (const shown_step& step : steps) titles.push_back(step.title);
    const std::vector<WString> chain = {"New Deck Added", "Hand Added to Game", "Hand Added to Game",
                                        "Cards Dealt From Deck", "Card Played From Hand"};
    ASSERT_GE(titles.size(), chain.size());
    ASSERT_EQ(std::vector<WString>(titles.begin(), titles.begin() + 5), chain);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const bool on_board = i >= 4;
      EXPECT_TRUE(region_equals(steps[i].view, r, on_board ? played : empty, {r.left, r.top}))
          << "step " << i + 1 << " " << titles[i].str() << (on_board ? ": the back" : ": the empty cell");
    }
    dump_on_failure(steps[4].view, "replayed-first-actions");
  };
  back_from_its_play_on("in the session that played it");

  ASSERT_EQ(write_game_file(), 1);
  ASSERT_EQ(read_game_file(), 1);
  link_card_symbol_sets();
  rebuild_hex_piece_counts();
  draw_board_view();
  ASSERT_TRUE(region_equals(saved_view_bitmap, r, played, {r.left, r.top})) << "the game read again shows the back";
  back_from_its_play_on("in the game read again");
}

// The deck was made before the history began, so its header knows which card each record
// held then; a shuffle since moves the cards among those records unrecorded. The card
// played afterwards is the one its record held at the play, which the replay lays on the
// cell, not the one the header knew there.
TEST_F(CardReplayOnBoardTest, ACardPlayedAfterAShuffleIsReplayedAsTheCardPlayed) {
  main_form& form = open_table(6);
  const int top = container_cards(deck).front();
  const std::int32_t first_card = piece_array[static_cast<std::size_t>(top)].class_index;
  start_history();
  std::vector<board_step> steps = {board_after("the deck made before the history")};
  open_deck_window(0);
  for (int shuffles = 0; shuffles < 50 && piece_array[static_cast<std::size_t>(top)].class_index == first_card; ++shuffles)
    FormDriver(*deck_windows[0])["shuffle"].click();
  ASSERT_NE(piece_array[static_cast<std::size_t>(top)].class_index, first_card) << "another card on top";
  steps.push_back(board_after("the deck shuffled"));
  const std::int32_t cell = 3 * 60 + 4;
  play_top_card(form, cell);
  ASSERT_EQ(board_now()[cell].size(), 1u) << "the card lies on the cell";
  steps.push_back(board_after("the top card played"));
  play_top_card(form, cell);
  steps.push_back(board_after("the next one played onto it"));
  expect_replay_shows_each_board(steps);
  close_card_windows();
}

// A card played, picked up into its deck again and shuffled there: the shuffle gives its
// record to another card. The steps before the shuffle still show the card that was
// played, not the one that holds its record at the end.
TEST_F(CardReplayOnBoardTest, ACardPickedUpAndShuffledIsReplayedAsItselfBeforeTheShuffle) {
  main_form& form = open_table(6);
  start_history();
  std::vector<board_step> steps = {board_after("the deck made before the history")};
  const std::int32_t first_cell = 3 * 60 + 4, second_cell = 3 * 60 + 8;
  play_top_card(form, first_cell);
  ASSERT_EQ(board_now()[first_cell].size(), 1u) << "the card lies on the cell";
  steps.push_back(board_after("the top card played"));
  // The card played went to the array's end, and stays in that record in its deck.
  const int record = piece_count - 1;
  const std::int32_t played = piece_array[static_cast<std::size_t>(record)].class_index;
  FormDriver(*deck_windows[0])["pick_up_all"].click();
  deliver_posted_events();
  ASSERT_TRUE(board_now()[first_cell].empty()) << "picked up";
  ASSERT_EQ(piece_array[static_cast<std::size_t>(record)].class_index, played);
  steps.push_back(board_after("the card picked up"));
  for (int shuffles = 0; shuffles < 50 && piece_array[static_cast<std::size_t>(record)].class_index == played; ++shuffles)
    FormDriver(*deck_windows[0])["shuffle"].click();
  ASSERT_NE(piece_array[static_cast<std::size_t>(record)].class_index, played) << "another card in its record";
  steps.push_back(board_after("the deck shuffled"));
  play_top_card(form, second_cell);
  steps.push_back(board_after("the new top card played"));
  expect_replay_shows_each_board(steps);
  close_card_windows();
}

// A card flipped to a piece class after its play is replayed as the card it was until the
// flip (the game's record holds the class the flip gave it since), and as a card of that
// class in a history begun after the flip.
TEST_F(CardReplayOnBoardTest, ACardFlippedToAPieceClassIsReplayedAsTheCardItWasBeforeItsFlipAndAsACardAfter) {
  main_form& form = open_table(6);
  start_history();
  std::vector<board_step> steps = {board_after("the deck made before the history")};
  const std::int32_t cell = 3 * 60 + 4;
  play_top_card(form, cell);
  ASSERT_EQ(board_now()[cell].size(), 1u) << "the card lies on the cell";
  steps.push_back(board_after("the top card played"));
  const int card = piece_count - 1;  // a card played goes to the array's end
  const int was = piece_array[static_cast<std::size_t>(card)].class_index;
  int unit_class = -1;
  for (int c = 0; c < class_records() && unit_class < 0; ++c)
    if (c != was && !is_card(class_array[static_cast<std::size_t>(c)]) && !record_text(class_array[static_cast<std::size_t>(c)].name).empty())
      unit_class = c;
  ASSERT_GE(unit_class, 0) << "the game has a piece class";
  piece_array[static_cast<std::size_t>(card)].class_index = unit_class;
  record_class_change(card, was, unit_class);
  steps.push_back(board_after("the card flipped to a piece class"));
  play_top_card(form, cell);
  steps.push_back(board_after("the next card played onto it"));
  expect_replay_shows_each_board(steps);

  // The history begun again: the flipped card is in its header by its class alone, and
  // stays a card in the replay.
  start_history();
  steps = {board_after("the history begun after the flip")};
  play_top_card(form, cell + 4);
  steps.push_back(board_after("another card played"));
  expect_replay_shows_each_board(steps);
  close_card_windows();
}
