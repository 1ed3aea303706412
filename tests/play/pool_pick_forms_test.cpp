// Taking pieces out of force pools, through the real forms: the from-pool question and its
// "don't ask again", the pool rows with their counts as the logged-on player may know them,
// picking by hand, at random and all at once into the placement list, taking picks back,
// the buttons each state offers, the ways out of the form, and the pool row it reopens on.
#include "play/pool_pick_forms.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "board/board_state.h"
#include "data/board_data.h"
#include "data/game_data.h"
#include "data/players.h"
#include "data/pools.h"
#include "data/preferences.h"
#include "data/random.h"
#include "history/history_services.h"
#include "platform/wbitmap.h"
#include "platform/wcanvas.h"
#include "platform/wcontrols.h"
#include "platform/wkeys.h"
#include "platform/wmessagebox.h"
#include "play/placing.h"
#include "play/play_state.h"
#include "tests/support/image_checks.h"
#include "tests/support/record_reading.h"
#include "tests/support/test_records.h"
#include "tests/support/ui_test.h"

namespace {

// These player indexes follow the order of the add_player calls in make_pool_game, since each
// player is appended to player_array. Setting current_player to one of them changes which pools
// the form may show.
constexpr int red = 0;
constexpr int blue = 1;       // keeps her pools hidden from the other players
constexpr int referee = 2;    // the GAMEMASTER

// These class indexes follow the order of the add_class calls in make_pool_game. add_pooled_piece
// uses them both as the piece's class_index and to read the class back from class_array.
constexpr int red_infantry = 0;
constexpr int blue_armour = 1;
constexpr int open_supply = 2;  // open to all
constexpr int card_class = 3;

// Pools by row.
constexpr int north_row = 0;         // three of Red's pieces
// Each row equals a pool index because make_pool_game adds the pools in this order, so pool_list
// rows, pool_array entries and piece locations all share one number.
constexpr int south_row = 1;         // one supply piece
constexpr int empty_box_row = 2;     // nothing
constexpr int blue_reserve_row = 3;  // two of Blue's pieces
constexpr int red_hand_row = 4;      // a card hand holding one card

// This is matched against the notice box's text with EXPECT_EQ, so the double spaces and the
// "\n\r" pair must stay exactly as the form writes them.
const char* const special_pool_text =
    "Cards can not be placed or modified from this form.  Instead,  \n\rselect 'Cards' from the main menu and "
    "either 'Decks' or 'Hands'.";

// snprintf cuts a name that is too long for the field and still ends it with a terminator. Players
// are appended, so each one's index is the order of its call.
void add_player(const char* name, std::uint8_t flags) {
  player_struct p{};
  std::snprintf(p.name, sizeof p.name, "%s", name);
  p.default_stack_symbol = no_default_stack_symbol;
  p.flags = flags;
  player_array.push_back(p);
}

// A card class gets card_value_kind in its first value kind. add_pooled_piece copies that value to
// every piece made in the class.
void add_class(const char* name, std::uint8_t owner, bool card = false) {
  class_struct c = test_class(name, 1, owner);
  if (card) c.value_kinds[0] = card_value_kind;
  class_array.push_back(c);
}

// The kind defaults to 0, as for every force pool here. Card pools pass pool_kind_hand or
// pool_kind_deck instead.
void add_pool(const char* name, std::uint8_t kind = 0) {
  pool_array.push_back(test_pool(name, kind));
}

// A piece in a pool (the pool's count follows), or on a cell with pool -1.
int add_pooled_piece(const std::string& name, int class_index, int pool, int cell = 0) {
  // The piece is value-initialised, so a board piece (pool -1) keeps flags 0. Its location is then
  // a cell, not a pool index.
  piece_struct p{};
  std::snprintf(p.name, sizeof p.name, "%s", name.c_str());
  p.class_index = class_index;
  if (pool >= 0) {
    p.location = pool;
    p.flags = flag_in_pool;
    // The pool must already exist in pool_array. Counting here keeps each pool's piece_count equal
    // to the number of pieces whose location is that pool.
    ++pool_array[static_cast<std::size_t>(pool)].piece_count;
  } else {
    p.location = cell;
  }
  if (class_array[static_cast<std::size_t>(class_index)].value_kinds[0] == card_value_kind)
    p.value_kinds[0] = card_value_kind;
  piece_array.push_back(p);
  // The returned index holds only while pieces are appended before end_arrays. After that the last
  // element is the end record.
  return static_cast<int>(piece_array.size()) - 1;
}

// Call this after the last add_ call. The free-slot case inserts before each array's last element,
// which shows that element is the array's end record; anything pushed after it would fall outside
// the list.
void end_arrays() {
  player_array.push_back(player_struct{});
  end_class_array();
  end_pool_array();
  end_piece_array();
}

// Everything as at start, without any game.
void reset_everything() {
  // The placement list and the question's answer are cleared as well, so a test starts with no
  // picks and answer 0 whatever ran before it.
  reset_game_data();
  reset_player_data();
  reset_history_state();
  reset_play_state();
  reset_preferences();
  reset_pool_pick_rows();
  class_array.clear();
  piece_array.clear();
  pool_array.clear();
  placement_list.clear();
  place_from_pool_answer = 0;
}

// Red, Blue (pools hidden) and a GAMEMASTER; Red logged on. Pools North (Red's pieces A,
// B, C), South (a supply depot), Empty Box, Blue Reserve (two of Blue's tanks) and Red's
// card hand, plus one piece on the board between them.
struct pool_game {
  // Piece indexes returned by add_pooled_piece. Because the pieces are added interleaved, they
  // come out as red_a 0, tank_1 1, red_b 2, on_board 3, depot 4, red_c 5, tank_2 6, card 7.
  int red_a, red_b, red_c, depot, tank_1, tank_2, card, on_board;
};

pool_game make_pool_game() {
  reset_everything();
  add_player("Red", player_uses_hidden);
  add_player("Blue", player_uses_hidden | player_pieces_hidden);
  add_player("Referee", player_gamemaster);
  current_player = red;
  add_class("Infantry", red);
  add_class("Armour", blue);
  add_class("Supply", owner_all_players);
  add_class("Orders", owner_all_players, true);
  add_pool("North");
  add_pool("South");
  add_pool("Empty Box");
  add_pool("Blue Reserve");
  add_pool("Red Hand", pool_kind_hand);
  pool_game g{};
  // The pieces are added across pools out of order, so North's pieces are not contiguous in
  // piece_array. The lists are checked against that order.
  g.red_a = add_pooled_piece("Red A", red_infantry, north_row);
  g.tank_1 = add_pooled_piece("Tank 1", blue_armour, blue_reserve_row);
  g.red_b = add_pooled_piece("Red B", red_infantry, north_row);
  // Red D lies on cell 7 with pool -1, so no pool counts it. It must never show in any list.
  g.on_board = add_pooled_piece("Red D", red_infantry, -1, 7);
  g.depot = add_pooled_piece("Depot", open_supply, south_row);
  g.red_c = add_pooled_piece("Red C", red_infantry, north_row);
  g.tank_2 = add_pooled_piece("Tank 2", blue_armour, blue_reserve_row);
  g.card = add_pooled_piece("Advance", card_class, red_hand_row);
  end_arrays();
  // History starts after the arrays are closed. Tests compare history_buffer or read its records
  // from this point.
  start_history();
  return g;
}

// One pool of n of Red's pieces ("P1" ... "Pn"), indexes 0 to n - 1.
void make_big_pool_game(int n) {
  // This discards whatever SetUp built. Pieces P1 to Pn land at indexes 0 to n-1, all in pool 0,
  // so that pool's count is n.
  reset_everything();
  add_player("Red", 0);
  current_player = red;
  add_class("Infantry", red);
  add_pool("Depot");
  for (int i = 1; i <= n; ++i) add_pooled_piece("P" + std::to_string(i), red_infantry, 0);
  end_arrays();
  start_history();
}

// Copies each row's text, so a whole list can be compared with one expected vector.
std::vector<std::string> rows_of(const ControlDriver& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.rows(); ++r) rows.push_back(list.row(r).str());
  return rows;
}

// The entries before the end entry, as {piece, random mark}; fails when the list has no
// end entry or an entry is not a single piece.
std::vector<std::pair<int, int>> picks() {
  // Walks up to the first entry whose count is -1. If there is none, e reaches the size and the
  // EXPECT_LT fails. An entry with another count is reported but still returned.
  std::vector<std::pair<int, int>> result;
  std::size_t e = 0;
  for (; e < placement_list.size() && placement_list[e].count != -1; ++e) {
    EXPECT_EQ(placement_list[e].count, 1) << "entry " << e;
    result.emplace_back(placement_list[e].item, placement_list[e].random_pick);
  }
  EXPECT_LT(e, placement_list.size()) << "the list has no end entry";
  return result;
}

// The list as Cancel leaves it: its end entry alone.
bool is_empty_list() {
  // A list holding only its end entry, which has count -1.
  return placement_list.size() == 1 && placement_list[0].count == -1;
}

// SetUp rebuilds the standard pool game before every test. Tests that need another layout rebuild
// it themselves, after SetUp has run.
class PoolPickTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    game = make_pool_game();
  }

  // Opens the pick form with the script as the user.
  void open_pick(std::function<void(FormDriver&)> script) {
    // The script is registered under the form's name before create_form and runs while the form is
    // open. Each script here ends by closing the form in one of its ways.
    seam.on_form("get_units_from_pool_form", std::move(script));
    get_units_from_pool_form form;
    form.create_form(nullptr);
  }
  // Opens the from-pool question with the script as the user, in the same way as open_pick.
  void open_question(std::function<void(FormDriver&)> script) {
    seam.on_form("new_units_from_pool_form", std::move(script));
    new_units_from_pool_form form;
    form.create_form(nullptr);
  }

  pool_game game{};
};

// ---- the question ------------------------------------------------------------------------

TEST_F(PoolPickTest, YesAndNoAnswerAndTheTickedBoxSwitchesTheQuestionOffForEither) {
  // Each case gives the button clicked, whether the "don't ask again" box is ticked first, and the
  // expected answer and ask_place_from_pools afterwards.
  struct answer_case {
    const char* button;
    bool tick;
    int answer;
    int ask_after;
  };
  const answer_case cases[] = {
      {"no_button", false, 0, 1},
      {"yes_button", false, 1, 1},
      {"no_button", true, 0, 0},
      {"yes_button", true, 1, 0},
  };
  for (const answer_case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + (c.tick ? " ticked" : " not ticked"));
    // Both globals are set again each round, so a round cannot pass on the previous round's
    // values. Since 7 is neither answer, the check inside the script shows the form has already
    // set the answer to 0 by then.
    ask_place_from_pools = 1;
    place_from_pool_answer = 7;
    open_question([&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Place Pieces From Pool or Create From Scratch");
      EXPECT_EQ(f["label_1"].text(), "Do you want the units to be placed on the board from a force pool?");
      EXPECT_EQ(place_from_pool_answer, 0) << "the answer of an earlier question stays while the form is open";
      EXPECT_FALSE(f["checkbox"].checked());
      // Ticking the box sets ask_place_from_pools to 0 whichever button is clicked. Unticked, it
      // stays 1.
      if (c.tick) f["checkbox"].toggle();
      f[c.button].click();
    });
    EXPECT_EQ(place_from_pool_answer, c.answer);
    EXPECT_EQ(ask_place_from_pools, c.ask_after);
  }
}

// The question's caption is read before the question: it fits its window's title bar,
// measured in a bold title font of 10 points with room for the frame's icon and its three
// buttons (a square of the bar's height each) and a margin either side.
TEST_F(PoolPickTest, TheQuestionsCaptionFitsItsTitleBar) {
  open_question([&](FormDriver& f) {
    WBitmap scratch;
    ASSERT_TRUE(scratch.create(8, 8));
    WCanvas canvas;
    canvas.bind(scratch);
    canvas.set_font("10.MS Sans Serif.Bold");
    const WSize caption = canvas.text_size(f.caption());
    // Worked example: a caption 300 pixels wide and 13 high gives bar = 21, so needed = 300 + 4 *
    // 21 + 2 * 8 = 400. The form's client width must be at least 400.
    const int bar = caption.height + 8;
    const int needed = caption.width + 4 * bar + 2 * 8;
    EXPECT_GE(f.form().client_size().width, needed) << "caption " << caption.width << " pixels";
    // Closes the question so that open_question returns.
    f["no_button"].click();
  });
}

// Each way of closing is tried with asking on (1) and off (0), and the box is ticked every time.
TEST_F(PoolPickTest, TheQuestionClosedAnyOtherWayAnswersNoAndKeepsThePreference) {
  struct close_case {
    const char* how;
    std::function<void(FormDriver&)> close;
  };
  const close_case cases[] = {
      {"close box", [](FormDriver& f) { f.close_box(); }},
      {"Escape", [](FormDriver& f) { f.press_key(VK_ESCAPE); }},
  };
  for (const close_case& c : cases) {
    for (std::uint8_t ask : {1, 0}) {
      SCOPED_TRACE(std::string(c.how) + ", asking " + std::to_string(ask));
      ask_place_from_pools = ask;
      // The answer is preset to 1, so finding 0 afterwards proves that closing the form set it to
      // No.
      place_from_pool_answer = 1;
      open_question([&](FormDriver& f) {
        // The tick is not applied when the form is closed this way, so ask_place_from_pools keeps
        // its earlier value.
        f["checkbox"].toggle();
        c.close(f);
      });
      EXPECT_EQ(place_from_pool_answer, 0);
      EXPECT_EQ(ask_place_from_pools, ask);
    }
  }
}

// ---- the lists ---------------------------------------------------------------------------

TEST_F(PoolPickTest, PoolRowsCountWhatTheLoggedOnPlayerMayPick) {
  // Each case gives who is logged on, the expected Blue Reserve row text, and the pieces that row
  // lists for that player.
  struct viewer_case {
    const char* who;
    int player;
    const char* blue_row;
    std::vector<std::string> blue_pieces;
  };
  const viewer_case cases[] = {
      {"Red: Blue hides her pools", red, "Blue Reserve  (Unknown)", {}},
      {"Blue: her own pool", blue, "Blue Reserve  (2 pieces)", {"Tank 1", "Tank 2"}},
      {"the GAMEMASTER sees every pool", referee, "Blue Reserve  (2 pieces)", {"Tank 1", "Tank 2"}},
  };
  for (const viewer_case& c : cases) {
    SCOPED_TRACE(c.who);
    current_player = c.player;
    reset_pool_pick_rows();  // each opening a first one
    open_pick([&](FormDriver& f) {
      EXPECT_EQ(f.caption(), "Select Pieces To Place On Board From Force Pools");
      // Counts are written as "(n pieces)" even for one piece, "(Empty)" for no pieces and
      // "(Unknown)" for a hidden pool. The card hand is counted although its card cannot be
      // picked.
      EXPECT_EQ(rows_of(f["pool_list"]),
                (std::vector<std::string>{"North  (3 pieces)", "South  (1 pieces)", "Empty Box  (Empty)",
                                          c.blue_row, "Red Hand  (1 pieces)"}));
      // First opening: pool 0, its pieces in piece-array order.
      EXPECT_EQ(f["pool_list"].selected(), 0);
      ASSERT_EQ(f["piece_list"].rows(), 3);
      const char* names[] = {"Red A", "Red B", "Red C"};
      for (int r = 0; r < 3; ++r) EXPECT_TRUE(f["piece_list"].row(r).starts_with(names[r])) << f["piece_list"].row(r);
      // pool_row_map gives the piece index of each piece_list row followed by -1. Here that is {0,
      // 2, 5, -1}, because North's pieces are not contiguous.
      EXPECT_EQ(pool_row_map, (std::vector<std::int32_t>{game.red_a, game.red_b, game.red_c, -1}));

      // For Red the hidden pool lists nothing. For Blue and the GAMEMASTER it lists both tanks in
      // piece-array order.
      f["pool_list"].select_row(blue_reserve_row);
      ASSERT_EQ(f["piece_list"].rows(), static_cast<int>(c.blue_pieces.size()));
      for (std::size_t r = 0; r < c.blue_pieces.size(); ++r)
        EXPECT_TRUE(f["piece_list"].row(static_cast<int>(r)).starts_with(c.blue_pieces[r]));
      f["pool_list"].select_row(empty_box_row);
      EXPECT_EQ(f["piece_list"].rows(), 0);
      // An empty pool leaves the map fully empty, with no -1 end entry, unlike the non-empty case
      // above.
      EXPECT_TRUE(pool_row_map.empty());
      f["cancel_button"].click();
    });
    // No notice box opens for any viewer, because no card pool was chosen.
    EXPECT_TRUE(seam.boxes().empty());
  }
}

TEST_F(PoolPickTest, ACardHandShowsTheSpecialPoolNoticeAndListsNothing) {
  open_pick([&](FormDriver& f) {
    // The seam's answer is set before the selection that raises the box, and it answers OK to a
    // box with this caption.
    seam.answer(WMessageBox::IdOK, WString("Special Pool Type"));
    f["pool_list"].select_row(red_hand_row);
    ASSERT_EQ(seam.boxes().size(), 1u);
    EXPECT_EQ(seam.boxes()[0].caption, "Special Pool Type");
    EXPECT_EQ(seam.boxes()[0].text, special_pool_text);
    EXPECT_EQ(seam.boxes()[0].owner, "get_units_from_pool_form");
    EXPECT_EQ(f["piece_list"].rows(), 0);
    EXPECT_TRUE(pool_row_map.empty());
    // With nothing listed, both Select All and Random are greyed.
    EXPECT_FALSE(f["select_all_button"].enabled());
    EXPECT_FALSE(f["random_button"].enabled());
    f["cancel_button"].click();
  });
}

TEST_F(PoolPickTest, AFormOpenedOnAHandListsNoCardsWithoutANotice) {
  // Only a deck and a hand: their rows, but nothing to pick.
  reset_everything();
  add_player("Red", 0);
  current_player = red;
  add_class("Orders", owner_all_players, true);
  add_pool("Deck", pool_kind_deck);
  add_pool("Hand", pool_kind_hand);
  add_pooled_piece("Advance", 0, 0);
  add_pooled_piece("Retreat", 0, 1);
  end_arrays();
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(rows_of(f["pool_list"]), (std::vector<std::string>{"Deck  (1 pieces)", "Hand  (1 pieces)"}));
    EXPECT_EQ(f["piece_list"].rows(), 0);
    f["cancel_button"].click();
  });
  EXPECT_TRUE(seam.boxes().empty());
}

// ---- picking -----------------------------------------------------------------------------

TEST_F(PoolPickTest, APickMovesThePieceToTheSelectedListAndRemovePieceGivesItBack) {
  // A copy of the history before picking, to show that picking and Place Now write nothing to it.
  const std::vector<std::uint8_t> history_before = history_buffer;
  // {1, depot, 0} is a single-piece entry for the depot with no random mark. {-1, 0, 0} is the end
  // entry, as picks() reads them.
  placement_list = {{1, game.depot, 0}, {-1, 0, 0}};  // an earlier pick stays
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(rows_of(f["selected_list"]), (std::vector<std::string>{"Depot  Supply  [South]"}));
    EXPECT_TRUE(f["place_now_button"].enabled());
    // Selecting a row in piece_list makes the pick; there is no separate add step. Red B leaves
    // the list, and North's count drops to 2.
    f["piece_list"].select_row(1);  // Red B
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.depot, 0}, {game.red_b, 0}}));
    EXPECT_EQ(rows_of(f["selected_list"]),
              (std::vector<std::string>{"Depot  Supply  [South]", "Red B  Infantry  [North]"}));
    ASSERT_EQ(f["piece_list"].rows(), 2);
    EXPECT_TRUE(f["piece_list"].row(0).starts_with("Red A"));
    EXPECT_TRUE(f["piece_list"].row(1).starts_with("Red C"));
    EXPECT_EQ(f["pool_list"].row(north_row), "North  (2 pieces)");
    // Its only piece picked, South still holds it: not empty, but nothing to pick.
    EXPECT_EQ(f["pool_list"].row(south_row), "South  (Unknown)");
    EXPECT_EQ(f["pool_list"].selected(), north_row);

    // Selecting Red B's pick and removing it returns Red B to North's list and count, while the
    // earlier depot pick stays.
    f["selected_list"].select_row(1);
    f["remove_from_list_button"].click();
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.depot, 0}}));
    EXPECT_EQ(rows_of(f["selected_list"]), (std::vector<std::string>{"Depot  Supply  [South]"}));
    EXPECT_EQ(f["piece_list"].rows(), 3);
    EXPECT_EQ(f["pool_list"].row(north_row), "North  (3 pieces)");
    f["place_now_button"].click();
  });
  EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.depot, 0}}));
  EXPECT_EQ(history_buffer, history_before) << "a pick is recorded only when the piece is placed";
  // The pieces stay in their pools until they are placed.
  EXPECT_EQ(piece_array[static_cast<std::size_t>(game.red_b)].location, north_row);
  EXPECT_EQ(pool_array[north_row].piece_count, 3);
}

TEST_F(PoolPickTest, ARandomPickTakesTheRowTheGeneratorGivesAndIsMarked) {
  // Each seed picks the row random_below gives for three rows; the seeds reach every row.
  std::vector<bool> rows_reached(3, false);
  for (unsigned seed : {1u, 2u, 11u, 6u, 8u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    placement_list.clear();
    // The seed is set to compute the expected row, then set again inside the script just before
    // the click, so the form draws the same value. For example, if random_below(3) gives 1, the
    // random pick must be Red B.
    std::srand(seed);
    const int row = random_below(3);
    rows_reached[static_cast<std::size_t>(row)] = true;
    const int expected = std::vector<int>{game.red_a, game.red_b, game.red_c}[static_cast<std::size_t>(row)];
    open_pick([&](FormDriver& f) {
      std::srand(seed);
      f["random_button"].click();
      // The mark belongs to that one pick: the next one by hand is unmarked.
      f["piece_list"].select_row(0);
      f["place_now_button"].click();
    });
    // picks() re-reads placement_list on each call. The random pick comes first, marked 1, and the
    // hand pick comes second.
    ASSERT_EQ(picks().size(), 2u);
    EXPECT_EQ(picks()[0], std::make_pair(expected, 1));
    EXPECT_EQ(picks()[1].second, 0);
    // After the random pick left the list, row 0 holds a different piece, so the hand pick cannot
    // repeat it.
    EXPECT_NE(picks()[1].first, expected);
  }
  EXPECT_EQ(rows_reached, std::vector<bool>(3, true)) << "the seeds leave a row untried";
}

TEST_F(PoolPickTest, RemovingAPickFromTheMiddleKeepsTheRandomMarksOnTheirOwnPieces) {
  // Six pieces, P1 to P6, at indexes 0 to 5, replace SetUp's game.
  make_big_pool_game(6);
  // By hand, at random, by hand, at random.
  std::srand(11);
  open_pick([&](FormDriver& f) {
    f["piece_list"].select_row(0);  // P1
    f["random_button"].click();
    f["piece_list"].select_row(0);
    f["random_button"].click();
    const std::vector<std::pair<int, int>> before = picks();
    ASSERT_EQ(before.size(), 4u);
    EXPECT_EQ(before[0].second, 0);
    EXPECT_EQ(before[1].second, 1);
    EXPECT_EQ(before[2].second, 0);
    EXPECT_EQ(before[3].second, 1);

    // Removing row 1 takes out the first random pick. Row 1 then holds the second hand pick, which
    // the next removal takes, leaving the first and last picks with their own marks.
    f["selected_list"].select_row(1);
    f["remove_from_list_button"].click();
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{before[0], before[2], before[3]}));
    f["selected_list"].select_row(1);
    f["remove_from_list_button"].click();
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{before[0], before[3]}));
    EXPECT_EQ(f["selected_list"].rows(), 2);
    // Six pieces with two still picked leaves four listed.
    EXPECT_EQ(f["piece_list"].rows(), 4) << "the removed pieces are back in the pool's list";
    f["place_now_button"].click();
  });
}

// Worked numbers: Select All on 150 pieces fills 100 places. P1 to P99 (indexes 0 to 98) stay,
// each later pick takes the 100th place, so P150 (index 149) ends there, and P100 to P149 remain
// listed, which is 50.
TEST_F(PoolPickTest, SelectAllOnAHundredAndFiftyPiecesKeepsTheFirstNinetyNineAndTheLast) {
  make_big_pool_game(150);
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].row(0), "Depot  (150 pieces)");
    f["select_all_button"].click();
    EXPECT_EQ(f["selected_list"].rows(), 100);
    EXPECT_EQ(f["selected_list"].row(99), "P150  Infantry  [Depot]");
    EXPECT_EQ(f["pool_list"].row(0), "Depot  (50 pieces)");
    ASSERT_EQ(f["piece_list"].rows(), 50);
    EXPECT_TRUE(f["piece_list"].row(0).starts_with("P100 "));
    EXPECT_TRUE(f["piece_list"].row(49).starts_with("P149 "));
    f["place_now_button"].click();
  });
  const std::vector<std::pair<int, int>> list = picks();
  ASSERT_EQ(list.size(), 100u);
  for (int e = 0; e < 99; ++e) EXPECT_EQ(list[static_cast<std::size_t>(e)], std::make_pair(e, 0));
  EXPECT_EQ(list[99], std::make_pair(149, 0));
  // 100 pick entries plus the end entry with count -1.
  EXPECT_EQ(placement_list.size(), 101u) << "a list of 100 entries and its end";
}

TEST_F(PoolPickTest, AFullListTakesAFurtherPickInTheHundredthPlace) {
  // Worked numbers: 101 picks of row 0 from 102 pieces. Picks 1 to 99 take indexes 0 to 98, pick
  // 100 takes index 99, and pick 101 takes index 100 into the 100th place, so index 99 returns to
  // the pool.
  make_big_pool_game(102);
  open_pick([&](FormDriver& f) {
    for (int i = 0; i < 101; ++i) f["piece_list"].select_row(0);
    f["place_now_button"].click();
  });
  const std::vector<std::pair<int, int>> list = picks();
  ASSERT_EQ(list.size(), 100u);
  EXPECT_EQ(list[98], std::make_pair(98, 0));
  EXPECT_EQ(list[99], std::make_pair(100, 0)) << "the 100th pick went back to its pool";
}

TEST_F(PoolPickTest, RemoveLastAndClearAllTakePicksBack) {
  open_pick([&](FormDriver& f) {
    f["piece_list"].select_row(0);  // Red A
    f["piece_list"].select_row(0);  // Red B
    f["pool_list"].select_row(south_row);
    f["piece_list"].select_row(0);  // Depot
    // Remove Last takes back the most recent pick, the depot, from another pool than the two
    // before it.
    f["remove_last_button"].click();
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.red_a, 0}, {game.red_b, 0}}));
    EXPECT_EQ(f["selected_list"].rows(), 2);
    EXPECT_EQ(f["piece_list"].rows(), 1) << "the depot is back in South's list";
    // Clear All returns both North picks, so North's count is back to 3 and Place Now is greyed.
    f["clear_all_button"].click();
    EXPECT_TRUE(picks().empty());
    EXPECT_EQ(f["selected_list"].rows(), 0);
    EXPECT_EQ(f["pool_list"].row(north_row), "North  (3 pieces)");
    EXPECT_FALSE(f["place_now_button"].enabled());
    f["cancel_button"].click();
  });
}

// ---- the buttons -------------------------------------------------------------------------

TEST_F(PoolPickTest, ButtonsAreOfferedOnlyWhenTheyCanBeUsed) {
  // The expected enabled state of each button, one flag per button.
  struct offered {
    bool place_now, remove_last, clear_all, select_all, random, remove_piece;
  };
  auto check = [](FormDriver& f, const offered& o) {
    const std::pair<const char*, bool> buttons[] = {
        {"place_now_button", o.place_now},   {"remove_last_button", o.remove_last},
        {"clear_all_button", o.clear_all},   {"select_all_button", o.select_all},
        {"random_button", o.random},         {"remove_from_list_button", o.remove_piece}};
    for (const auto& [name, on] : buttons) {
      EXPECT_EQ(f[name].enabled(), on) << name;
      // Every button stays visible in every state; only its enabled state changes.
      EXPECT_TRUE(f[name].visible()) << name << ": greyed, not gone";
    }
  };
  open_pick([&](FormDriver& f) {
    {
      SCOPED_TRACE("three pieces listed, nothing picked");
      // Random needs at least two pieces listed, Clear All needs at least two picks, and removing
      // a piece needs a chosen row in the selected list. Each step below changes one of these.
      check(f, {false, false, false, true, true, false});
    }
    f["pool_list"].select_row(south_row);
    {
      SCOPED_TRACE("one piece listed: no random pick");
      check(f, {false, false, false, true, false, false});
    }
    f["pool_list"].select_row(empty_box_row);
    {
      SCOPED_TRACE("nothing listed");
      check(f, {false, false, false, false, false, false});
    }
    f["pool_list"].select_row(north_row);
    f["piece_list"].select_row(0);
    {
      SCOPED_TRACE("one pick");
      check(f, {true, true, false, true, true, false});
    }
    f["piece_list"].select_row(0);
    {
      SCOPED_TRACE("two picks, one piece left");
      // After two picks North has one piece left, so Random is greyed, and two picks enable Clear
      // All.
      check(f, {true, true, true, true, false, false});
    }
    f["selected_list"].select_row(0);
    {
      SCOPED_TRACE("a pick chosen in the selected list");
      check(f, {true, true, true, true, false, true});
    }
    f["cancel_button"].click();
  });
}

// ---- the ways out ------------------------------------------------------------------------

TEST_F(PoolPickTest, CancelAndTheCloseBoxLeaveAnEmptyListPlaceNowKeepsThePicks) {
  // Each case gives a way of closing the form and whether that way keeps the picks.
  struct way_out {
    const char* how;
    std::function<void(FormDriver&)> close;
    bool keeps;
  };
  const way_out cases[] = {
      {"Cancel", [](FormDriver& f) { f["cancel_button"].click(); }, false},
      {"close box", [](FormDriver& f) { f.close_box(); }, false},
      {"Escape", [](FormDriver& f) { f.press_key(VK_ESCAPE); }, false},
      {"Place Now", [](FormDriver& f) { f["place_now_button"].click(); }, true},
  };
  for (const way_out& c : cases) {
    SCOPED_TRACE(c.how);
    // Each round starts with an earlier depot pick. Cancel, the close box and Escape drop it along
    // with the new pick, leaving only the end entry.
    placement_list = {{1, game.depot, 0}, {-1, 0, 0}};
    open_pick([&](FormDriver& f) {
      f["piece_list"].select_row(2);  // Red C
      c.close(f);
    });
    if (c.keeps)
      EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.depot, 0}, {game.red_c, 0}}));
    else
      EXPECT_TRUE(is_empty_list()) << "entries left: " << picks().size();
  }
}

TEST_F(PoolPickTest, WithoutAnyPoolTheFormClosesAtOnceWithAnEmptyList) {
  // pool_array becomes just one record whose count is pool_end, so there is no pool at all. The
  // earlier Red A pick must still be dropped.
  pool_array.assign(1, pool_struct{});
  pool_array[0].piece_count = pool_end;
  placement_list = {{1, game.red_a, 0}, {-1, 0, 0}};
  get_units_from_pool_form form;
  form.create_form(nullptr);  // no script: the form must not stay open
  EXPECT_TRUE(is_empty_list());
  // No script was registered and none ran, so the form closed without waiting for the user.
  EXPECT_TRUE(seam.forms_run().empty());
}

// ---- what the form remembers -------------------------------------------------------------

TEST_F(PoolPickTest, TheFormReopensOnTheRememberedPoolOnlyWhileItIsStillAPool) {
  // Chosen last: Blue Reserve (row 3) as Blue.
  current_player = blue;
  // Blue is used because Red's view of Blue Reserve lists nothing. Choosing it here makes the next
  // opening start on row 3 with two pieces.
  open_pick([&](FormDriver& f) {
    f["pool_list"].select_row(blue_reserve_row);
    f["cancel_button"].click();
  });
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), blue_reserve_row);
    EXPECT_EQ(f["piece_list"].rows(), 2);
    f["cancel_button"].click();
  });

  // Pools deleted since: two rows left, the remembered row lies past them.
  for (piece_struct& p : piece_array)
    if ((p.flags & flag_in_pool) && p.location >= empty_box_row) p.location = location_free;
  pool_array.resize(2);
  end_pool_array();
  // The remembered row 3 lies past the two rows left, so the form falls back to row 0, North, and
  // lists its pieces.
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].rows(), 2);
    EXPECT_EQ(f["pool_list"].selected(), 0);
    EXPECT_EQ(f["piece_list"].rows(), 3) << "North's pieces";
    EXPECT_EQ(pool_row_map, (std::vector<std::int32_t>{game.red_a, game.red_b, game.red_c, -1}));
    f["piece_list"].select_row(0);
    f["place_now_button"].click();
  });
  EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.red_a, 0}}));
}

// A saved game may keep a deleted pool's record as a free slot (here of a force pool's
// kind, after Red's hand): it has no row, the row past it lists West's pieces, and the form
// opens on West again.
TEST_F(PoolPickTest, AFreeSlotHasNoRowAndTheRowPastItListsItsOwnPoolsPieces) {
  // Both records go in before the end record, after Red Hand: Old Box at index 5 as a free slot,
  // then West. pool_records() is read before West is inserted and used as West's index.
  pool_array.insert(pool_array.end() - 1, test_pool("Old Box", 0, owner_all_players, pool_free));
  const int west = pool_records();
  pool_array.insert(pool_array.end() - 1, test_pool("West", 0, owner_all_players, 1));
  piece_struct scout{};
  std::snprintf(scout.name, sizeof scout.name, "Red Scout");
  scout.class_index = red_infantry;
  scout.location = west;
  scout.flags = flag_in_pool;
  // The scout is inserted before the piece end record, and piece_count is raised by hand because
  // add_pooled_piece is not used. The scout's index is therefore the last counted one.
  piece_array.insert(piece_array.end() - 1, scout);
  ++piece_count;
  const int red_scout = piece_count - 1;
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(rows_of(f["pool_list"]),
              (std::vector<std::string>{"North  (3 pieces)", "South  (1 pieces)", "Empty Box  (Empty)",
                                        "Blue Reserve  (Unknown)", "Red Hand  (1 pieces)", "West  (1 pieces)"}));
    // Row 5 is West although its record follows the free slot. The map shows the row lists only
    // the scout.
    f["pool_list"].select_row(5);
    EXPECT_TRUE(seam.boxes().empty()) << "West is no card hand or deck";
    EXPECT_EQ(pool_row_map, (std::vector<std::int32_t>{red_scout, -1}));
    f["cancel_button"].click();
  });
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), 5) << "West's row again";
    f["piece_list"].select_row(0);
    f["place_now_button"].click();
  });
  EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{red_scout, 0}}));
}

TEST_F(PoolPickTest, APickLeavesThePieceListScrolledWhereItWasAndTheFormReopensThere) {
  make_big_pool_game(150);
  auto pieces = [](FormDriver& f) {
    // Returns the piece list as a WListBox so its scroll position can be read and set. The check
    // fails if the control is of another type.
    auto* list = dynamic_cast<WListBox*>(f["piece_list"].control());
    EXPECT_NE(list, nullptr);
    return list;
  };
  open_pick([&](FormDriver& f) {
    f["pool_list"].select_row(0);  // a pool chosen: the next opening starts on it
    // Top row 40 and a pick of row 45, which is P46 at index 45. The list refills with one row
    // fewer and must keep top row 40.
    pieces(f)->set_top_row(40);
    ASSERT_EQ(pieces(f)->top_row(), 40);
    f["piece_list"].select_row(45);  // P46
    EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{45, 0}}));
    EXPECT_EQ(pieces(f)->top_row(), 40) << "the list refilled after the pick lost its place";
    f["place_now_button"].click();
  });
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), 0);
    // The reopened form restores the remembered pool and the same top row.
    EXPECT_EQ(pieces(f)->top_row(), 40);
    f["cancel_button"].click();
  });
}

TEST_F(PoolPickTest, TypingAPoolNameSelectsTheFirstRowItBegins) {
  open_pick([&](FormDriver& f) {
    // "so" selects South although the typed letters are lower case and the name begins with a
    // capital.
    f["pool_name"].type("so");
    EXPECT_EQ(f["pool_list"].selected(), south_row);
    f["pool_name"].type("x");
    EXPECT_EQ(f["pool_list"].selected(), south_row) << "no row begins with \"sox\": the selection stays";
    f["cancel_button"].click();
  });
}

// The pieces listed are always those of the pool shown selected, however it was chosen;
// a name typed is no click on the list, so a card hand found by it gives no notice.
TEST_F(PoolPickTest, TypingAPoolNameListsThatPoolsPiecesAndOffersItsButtons) {
  struct typed_case {
    const char* typed;
    int pool;
    std::vector<std::string> pieces;
  };
  const typed_case cases[] = {
      {"so", south_row, {"Depot"}},
      {"em", empty_box_row, {}},
      {"bl", blue_reserve_row, {}},  // Blue hides her pools from Red
      {"red", red_hand_row, {}},     // cards are not placed from here
      {"n", north_row, {"Red A", "Red B", "Red C"}},
  };
  open_pick([&](FormDriver& f) {
    for (const typed_case& c : cases) {
      SCOPED_TRACE(c.typed);
      // Selecting the box's text first makes each typing replace it instead of adding to it.
      static_cast<WTextBox*>(f["pool_name"].control())->select_all();
      f["pool_name"].type(c.typed);
      ASSERT_EQ(f["pool_list"].selected(), c.pool);
      ASSERT_EQ(f["piece_list"].rows(), static_cast<int>(c.pieces.size()));
      for (std::size_t r = 0; r < c.pieces.size(); ++r)
        EXPECT_TRUE(f["piece_list"].row(static_cast<int>(r)).starts_with(c.pieces[r])) << f["piece_list"].row(static_cast<int>(r));
      EXPECT_EQ(f["select_all_button"].enabled(), !c.pieces.empty());
      // Random needs two listed pieces. Only North, with three, offers it.
      EXPECT_EQ(f["random_button"].enabled(), c.pieces.size() >= 2);
    }
    // A pick now takes a piece of the pool shown.
    static_cast<WTextBox*>(f["pool_name"].control())->select_all();
    // "s" reaches South, the first row beginning with it, so the pick takes the depot.
    f["pool_name"].type("s");
    f["piece_list"].select_row(0);
    f["place_now_button"].click();
  });
  // No notice appeared although "red" selected the card hand.
  EXPECT_TRUE(seam.boxes().empty());
  EXPECT_EQ(picks(), (std::vector<std::pair<int, int>>{{game.depot, 0}}));
  // It reopens on the pool typed last, listing its pieces.
  open_pick([&](FormDriver& f) {
    EXPECT_EQ(f["pool_list"].selected(), south_row);
    f["cancel_button"].click();
  });
}

TEST_F(PoolPickTest, TheAutoEditBoxShowsAndSetsThePreferenceOfTheRun) {
  // The checkbox starts from the global, and each toggle writes the global at once, while the form
  // is still open.
  auto_edit_new_pieces = 1;
  open_pick([&](FormDriver& f) {
    EXPECT_TRUE(f["auto_edit_checkbox"].checked());
    f["auto_edit_checkbox"].toggle();
    EXPECT_EQ(auto_edit_new_pieces, 0);
    f["auto_edit_checkbox"].toggle();
    EXPECT_EQ(auto_edit_new_pieces, 1);
    f["cancel_button"].click();
  });
}

// ---- placing what was picked ------------------------------------------------------------

// A code-3 record as read back: the piece, the cell, the mode (1 from a pool, 2 a random
// pick from one) and the pool.
struct added_record {
  // The four fields read back from one code-3 record. The defaulted == lets whole vectors be
  // compared.
  int piece, cell, mode, pool;
  friend bool operator==(const added_record&, const added_record&) = default;
};
// Prints a record field by field, so failure messages show which field differs.
std::ostream& operator<<(std::ostream& out, const added_record& r) {
  return out << "{piece " << r.piece << ", cell " << r.cell << ", mode " << r.mode << ", pool " << r.pool << "}";
}

// Reads every history record. Any record of another code fails the test and is skipped, so only
// pieces added are expected.
std::vector<added_record> added_records() {
  namespace added = records::piece_added;
  std::vector<added_record> found;
  for (const record_reading::read_record& r : record_reading::read_history()) {
    if (r.code != 3) {
      ADD_FAILURE() << "a record of code " << r.code;
      continue;
    }
    found.push_back({r.fields.get(added::piece), r.fields.get(added::location), r.fields.get(added::mode),
                     r.fields.get(added::pool)});
  }
  return found;
}

TEST_F(PoolPickTest, PlacingThePicksRecordsARandomPickWithModeTwoAndItsPool) {
  // Board state is reset once. Each round then rebuilds the game, which also restarts history, so
  // every round reads only its own records.
  reset_board_state();
  constexpr int cell = 9;
  std::vector<int> tanks_placed;
  for (unsigned seed : {3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    game = make_pool_game();
    current_player = blue;
    hex_count = 20;
    hex_piece_counts.assign(20, 0);
    std::srand(seed);
    // With seeds 3 and 4, random_below(2) chooses between the two tanks. The final check requires
    // the two seeds to choose different tanks.
    const int tank = random_below(2) == 0 ? game.tank_1 : game.tank_2;
    // The placing opens the pick form itself.
    seam.on_form("get_units_from_pool_form", [&](FormDriver& f) {
      f["pool_list"].select_row(blue_reserve_row);
      std::srand(seed);
      f["random_button"].click();
      f["pool_list"].select_row(north_row);
      f["piece_list"].select_row(0);  // Red A, by hand
      f["place_now_button"].click();
    });
    // The placing opens the pick form, runs the script, then places every pick on cell 9 in list
    // order. The random pick is recorded with mode 2 and its pool, and the hand pick with mode 1.
    EXPECT_TRUE(place_from_pools_at(cell));
    EXPECT_EQ(added_records(),
              (std::vector<added_record>{{tank, cell, 2, blue_reserve_row}, {game.red_a, cell, 1, north_row}}));
    for (int piece : {tank, game.red_a}) {
      EXPECT_EQ(piece_array[static_cast<std::size_t>(piece)].location, cell);
      EXPECT_EQ(piece_array[static_cast<std::size_t>(piece)].flags & flag_in_pool, 0);
    }
    // Pool counts drop only now that the pieces are placed, not when they were picked.
    EXPECT_EQ(pool_array[blue_reserve_row].piece_count, 1);
    EXPECT_EQ(pool_array[north_row].piece_count, 2);
    EXPECT_EQ(hex_piece_counts[cell], 2);
    tanks_placed.push_back(tank);
  }
  EXPECT_NE(tanks_placed[0], tanks_placed[1]) << "both seeds drew the same tank";
}

TEST_F(PoolPickTest, PlacingAfterCancelOrTheCloseBoxPlacesAndRecordsNothing) {
  reset_board_state();
  for (bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "Cancel");
    game = make_pool_game();
    hex_count = 20;
    hex_piece_counts.assign(20, 0);
    seam.on_form("get_units_from_pool_form", [&](FormDriver& f) {
      // A pick is made and then thrown away by the way out, so the placing must find only the end
      // entry.
      f["piece_list"].select_row(0);
      if (close_box)
        f.close_box();
      else
        f["cancel_button"].click();
    });
    place_from_pools_at(4);
    EXPECT_TRUE(added_records().empty());
    // Red A stays in North, its count unchanged, and cell 4 holds nothing.
    EXPECT_EQ(piece_array[static_cast<std::size_t>(game.red_a)].location, north_row);
    EXPECT_EQ(pool_array[north_row].piece_count, 3);
    EXPECT_EQ(hex_piece_counts[4], 0);
  }
}

// ---- pictures ----------------------------------------------------------------------------

TEST_F(PoolPickTest, PicturesOfBothForms) {
  open_question([&](FormDriver& f) {
    // The picture is taken while the question is still open, before No closes it.
    save_form_picture(f.form(), "new_units_from_pool_form");
    EXPECT_TRUE(f["yes_button"].visible());
    f["no_button"].click();
  });
  open_pick([&](FormDriver& f) {
    f["piece_list"].select_row(0);
    f["pool_list"].select_row(south_row);
    f["piece_list"].select_row(0);
    f["pool_list"].select_row(north_row);
    // Taken with Red A and the depot picked and North shown again with its two remaining pieces.
    save_form_picture(f.form(), "get_units_from_pool_form-picked");
    EXPECT_EQ(f["selected_list"].rows(), 2);
    f["cancel_button"].click();
  });
}

}  // namespace
