// Cards going into hands, replayed. A deal's record names neither the cards nor the
// hands, and the replay holds only the cards some record has named: each card it holds in
// the dealt deck goes where the history shows it went, into the hand it is found in
// later, or it stays in the deck; a card whose way the history leaves open is shown in no
// deck or hand, so that no deck keeps a card it gave away and no hand shows a card it did
// not get. And a card flipped to a class of pieces, then picked up into a hand, is named
// there as it was live.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "board/board_state.h"
#include "cards/cards_services.h"
#include "data/board_view_state.h"
#include "data/current_files.h"
#include "data/game_data.h"
#include "data/pools.h"
#include "history/recorders.h"
#include "pieces/pieces_services.h"
#include "platform/wapp.h"
#include "tests/cards/card_table.h"
#include "tests/history/replay_fixture.h"
#include "tests/support/pool_actions.h"
#include "tests/support/test_records.h"
#include "tests/support/view_window.h"

namespace hand_replay {

constexpr int pools_item = 1018;

std::string cards_held(const std::vector<std::string>& only = {});

class HandReplayTest : public ReplayTest {
 public:
  // The game with a deck of six cards and the hands West and East, open to all, made
  // before the history begins; the cards laid on cells of their own first when
  // `on_the_board`, else in the deck, where the history's header knows them only as pooled.
  main_form& open_table(bool on_the_board) {
    main_form& form = open_game();
    main_ = &form;
    // The card sets are written beside the game.
    std::filesystem::create_directories(home / "games");
    game_file_path = path_of(home / "games" / "BATTLE.OPS");
    deck = make_army_deck(seam, home, 6);
    west = make_named_hand(seam, "West");
    east = make_named_hand(seam, "East");
    if (on_the_board) {
      std::int32_t cell = 300;
      for (int card : container_cards(deck)) {
        piece_struct& p = piece_array[static_cast<std::size_t>(card)];
        p.location = cell++;
        p.flags = 0;
        --pool_array[static_cast<std::size_t>(deck)].piece_count;
      }
      rebuild_hex_piece_counts();
    }
    start_history();
    return form;
  }

  // The two pieces the fixture game keeps in a force pool, laid on a cell before the
  // history begins: a game with no pooled pieces.
  static void unpool_the_forces() {
    for (int p = 0; p < piece_count; ++p) {
      piece_struct& piece = piece_array[static_cast<std::size_t>(p)];
      if (!in_a_pool(piece) || is_card(piece)) continue;
      lower_pool_count(piece.location);
      piece.location = 200;
      piece.flags = 0;
    }
    rebuild_hex_piece_counts();
  }

  // The hand deleted in the pool editor, which keeps the history.
  void delete_hand_in_pool_editor(int hand) { delete_pool_in_editor(seam, hand); }

  // The deck window's Deal, `each` cards to every hand.
  void deal(int each) {
    open_deck_window(0);
    seam.on_form("deal_cards_form", [each](FormDriver& f) {
      f["deal_some"].pick();
      f["num_to_deal"].step(each - f["num_to_deal"].position());
      f["ok"].click();
    });
    FormDriver(*deck_windows[0])["deal"].click();
    deliver_posted_events();
    after_each_deal.push_back(cards_held());
  }

  // The edit pool form's Reorder: West moved a row down, below East.
  void move_west_below_east() {
    seam.on_form("edit_pool_form", [this](FormDriver& f) {
      seam.on_form("reorder_pools_form", [this](FormDriver& order) {
        order["symlist"].select_row(west);
        order["move_down_button"].press();
        order["move_down_button"].release();
        order["done_button"].click();
      });
      f["cb_1"].click();
      f["cancel"].click();
    });
    FormDriver(main()).menu_item(pools_item).click();
    ASSERT_EQ(record_text(pool_array[static_cast<std::size_t>(west)].name), "East");
  }

  // A cell in the board view.
  static std::int32_t cell_in_view() { return view_origin_hex + 2 * 60 + 2; }

  // The deck window's top card played onto a cell in view.
  void play_top_card() {
    open_deck_window(0);
    FormDriver(*deck_windows[0])["play_top_card"].click();
    deliver_posted_events();
    FormDriver(main())["mapscreen_frame"].click_at(point_in_cell(cell_in_view()));
    deliver_posted_events();
  }

  // The hand window's first card played onto a cell in view.
  void play_first_card(int hand) {
    open_hand_window(container_number(hand));
    FormDriver window(*hand_windows[static_cast<std::size_t>(container_number(hand))]);
    window["cardlist"].select_row(0);
    window["play_card_to_board"].click();
    deliver_posted_events();
    FormDriver(main())["mapscreen_frame"].click_at(point_in_cell(cell_in_view()));
    deliver_posted_events();
  }

  // The hand window's first card returned to the deck.
  void return_first_card(int hand) {
    open_hand_window(container_number(hand));
    FormDriver window(*hand_windows[static_cast<std::size_t>(container_number(hand))]);
    window["cardlist"].select_row(0);
    window["return_card_to_deck"].click();
  }

  main_form& main() { return *main_; }

  // Replay > Show All, stopped after each action: the cards each deck and hand holds at
  // each deal, as cards_held lists them.
  std::vector<std::string> held_at_each_replayed_deal(main_form& form) {
    std::vector<std::string> deals;
    seen_at_each_pause(form, [&deals](std::size_t) {
      if (last_replay_box().lines.at(0) == "Cards Dealt From Deck") deals.push_back(cards_held());
      return std::string();
    });
    return deals;
  }

  int deck = -1, west = -1, east = -1;
  // The cards each deck and hand held after each deal, as the program showed them.
  std::vector<std::string> after_each_deal;

 private:
  main_form* main_ = nullptr;
};

// The card's class name, without the dots that fill the last name of the fixture set.
std::string class_name_of(int card) {
  const std::string name =
      record_text(class_array[static_cast<std::size_t>(piece_array[static_cast<std::size_t>(card)].class_index)].name).to_utf8();
  return name.substr(0, name.find('.'));
}

// The cards each deck and hand holds, by their class names, in the order of the pieces,
// the decks and hands by name; only the cards named in `only`, unless it is empty.
std::string cards_held(const std::vector<std::string>& only) {
  std::map<std::string, std::string> pools;
  for (int pool = 0; pool < pool_records(); ++pool) {
    if (!is_card_container(pool)) continue;
    std::string& held = pools[record_text(pool_array[static_cast<std::size_t>(pool)].name).to_utf8()];
    for (int p = 0; p < piece_count; ++p) {
      const piece_struct& card = piece_array[static_cast<std::size_t>(p)];
      if (!held_in_pool(card, pool) || !is_card(card)) continue;
      const std::string name = class_name_of(p);
      if (only.empty() || std::find(only.begin(), only.end(), name) != only.end()) held += " " + name;
    }
  }
  std::string text;
  for (const auto& [name, held] : pools) text += name + ":" + held + ";";
  return text;
}

// The cards held as cards_held lists them, of the decks and hands the game holds now.
std::string of_pools_now(const std::string& held) {
  std::string kept;
  for (std::size_t at = 0; at < held.size();) {
    const std::size_t end = held.find(';', at) + 1;
    const std::string pool = held.substr(at, end - at), name = pool.substr(0, pool.find(':'));
    for (int p = 0; p < pool_records(); ++p)
      if (is_card_container(p) && record_text(pool_array[static_cast<std::size_t>(p)].name).to_utf8() == name) kept += pool;
    at = end;
  }
  return kept;
}

}  // namespace hand_replay

using namespace hand_replay;

// Every card of the deck named since the history began (laid on the board before it and
// picked up into the deck since), four of the six dealt round West and East: the replay
// shows the hands and the deck as the deal left them, also when the hands have changed
// places in the pool order since, and when the cards dealt have left their hands since.
struct known_deck_case {
  const char* name;
  std::function<void(HandReplayTest&)> since;  // what is done after the deal
};
class DealOfAKnownDeck : public HandReplayTest, public ::testing::WithParamInterface<known_deck_case> {};

TEST_P(DealOfAKnownDeck, IsReplayedAsTheDealLeftTheHandsAndTheDeck) {
  main_form& form = open_table(true);
  gather_board_cards(deck);
  deal(2);
  const std::string dealt = cards_held();
  ASSERT_EQ(dealt, "ARMY: Unit 6 Unit 7;East: Unit 3 Unit 5;West: Unit 2 Unit 4;");
  GetParam().since(*this);
  const game_state before = state_now();
  const std::vector<std::string> paused = seen_at_each_pause(form, [](std::size_t) {
    return last_replay_box().lines.at(0).to_utf8() + " " + cards_held();
  });
  EXPECT_NE(std::find(paused.begin(), paused.end(), "Cards Dealt From Deck " + dealt), paused.end())
      << ::testing::PrintToString(paused);
  EXPECT_SAME_GAME(state_now(), before);
}

const known_deck_case known_deck_cases[] = {
    {"NothingSince", [](HandReplayTest&) {}},
    {"HandsReorderedSince", [](HandReplayTest& t) { t.move_west_below_east(); }},
    {"CardsPlayedAndReturnedSince",
     [](HandReplayTest& t) {
       t.play_first_card(t.west);
       t.return_first_card(t.east);
     }},
};
void PrintTo(const known_deck_case& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Deals, DealOfAKnownDeck, ::testing::ValuesIn(known_deck_cases),
                         [](const ::testing::TestParamInfo<known_deck_case>& info) { return info.param.name; });

// A deck pooled when the history began: the replay holds only the card played from it and
// picked up again since, which the pick-up puts at the bottom of the deck. One card dealt
// to each hand keeps it in the deck, as the deck still holds it at the end; a deal of
// the rest after the first gives it to a hand, and the replay cannot tell which of the
// two deals did, so the first shows it nowhere and the second in that hand.
class DealOfAPooledDeck : public HandReplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DealOfAPooledDeck, PlacesTheCardTheReplayHoldsByWhereItIsFoundLater) {
  const bool dealt_again = GetParam();
  main_form& form = open_table(false);
  const std::string known = class_name_of(container_cards(deck).front());
  play_top_card();
  gather_board_cards(deck);
  deal(1);
  ASSERT_EQ(cards_held({known}), "ARMY: " + known + ";East:;West:;") << "the card stays in the deck";
  std::vector<std::string> expected = {dealt_again ? "ARMY:;East:;West:;" : cards_held({known})};
  if (dealt_again) {
    deal(2);
    expected.push_back(cards_held({known}));
    ASSERT_NE(expected.back(), "ARMY:;East:;West:;") << "the card went to a hand";
  }
  const game_state before = state_now();
  EXPECT_EQ(held_at_each_replayed_deal(form), expected);
  EXPECT_SAME_GAME(state_now(), before);
}
INSTANTIATE_TEST_SUITE_P(OnceOrAgain, DealOfAPooledDeck, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "DealtAgain" : "DealtOnce"; });

// A card laid on a cell before the history began, flipped since to a class of pieces whose
// second value kind is a number's (1), and picked up into a hand the visitor may not look
// into. That kind names no card set: the hand names the card by the back of the card class
// it unflips to, its own deck's, as the board shows it face down, and a deck made
// afterwards, which takes card-set slot 1, changes nothing of that, live or in the replay
// of the pick-up.
TEST_F(HandReplayTest, ACardFlippedToAClassOfPiecesIsNamedInAHandAsLiveThoughADeckTakesASlotSince) {
  main_form& form = open_table(false);
  pool_array[static_cast<std::size_t>(west)].owner = 0;  // Blue's: the visitor sees backs only
  const int card = container_cards(deck).front();
  piece_struct& laid = piece_array[static_cast<std::size_t>(card)];
  laid.location = cell_in_view();
  laid.flags = 0;
  --pool_array[static_cast<std::size_t>(deck)].piece_count;
  rebuild_hex_piece_counts();
  const int troops = add_class();
  class_array[static_cast<std::size_t>(troops)] = class_array[0];
  class_array[static_cast<std::size_t>(troops)].value_kinds[1] = value_kind_number;
  add_flip_definition(laid.class_index, troops);
  start_history();

  ASSERT_TRUE(flip_piece(card));
  ASSERT_EQ(laid.class_index, troops);
  gather_board_cards(west);
  ASSERT_TRUE(held_in_pool(laid, west));
  const std::string live = seen_class_name(card).to_utf8();
  EXPECT_EQ(live, record_text(class_array[static_cast<std::size_t>(deck_back_class[0])].name).to_utf8())
      << "the back of the card class it unflips to names it";
  EXPECT_NE(live, class_name_of(card)) << "its face is not told";
  make_army_deck(seam, home, 2);
  ASSERT_EQ(card_containers(pool_kind_deck).size(), 2u);
  EXPECT_EQ(seen_class_name(card).to_utf8(), live) << "the deck made since changes nothing";
  const game_state before = state_now();
  const std::vector<std::string> paused =
      seen_at_each_pause(form, [card](std::size_t) { return seen_class_name(card).to_utf8(); });
  ASSERT_FALSE(paused.empty());
  EXPECT_EQ(paused.back(), live);
  EXPECT_SAME_GAME(state_now(), before);
}


// Deals of a deck whose every card the replay knows (laid on the board before the history
// began and gathered into the deck since), in games with pieces in a force pool when the
// history began or with none: such a piece is no card and lies in no deck. Each deal is
// replayed as it left the deck and the hands live, every card in its deck or hand,
// whether its cards are named later, after further deals, or only found where the game
// holds them now; a hand deleted since (its cards gone with it) is shown by no replay, and
// the deck keeps none of the cards dealt to it. A card lying on the board at the first
// deal is no card the deals may pass over once a later record picks it up: dealt from
// the deck after that, it goes to its hand like the rest.
struct dealing_case {
  const char* name;
  std::function<void(HandReplayTest&)> play;  // the deals, and what is done between and after them
};
class DealsOfAKnownDeck : public HandReplayTest, public ::testing::WithParamInterface<std::tuple<dealing_case, bool>> {};

TEST_P(DealsOfAKnownDeck, AreReplayedDealByDealAsTheyLeftEveryCard) {
  const auto& [dealing, pooled_forces] = GetParam();
  main_form& form = open_table(true);
  if (!pooled_forces) {
    unpool_the_forces();
    start_history();
  }
  ASSERT_EQ(std::count_if(piece_array.begin(), piece_array.begin() + piece_count,
                          [](const piece_struct& p) { return in_a_pool(p) && !is_card(p); }),
            pooled_forces ? 2 : 0);
  gather_board_cards(deck);
  dealing.play(*this);
  ASSERT_FALSE(after_each_deal.empty());
  std::vector<std::string> expected;
  for (const std::string& held : after_each_deal) expected.push_back(of_pools_now(held));
  const game_state before = state_now();
  EXPECT_EQ(held_at_each_replayed_deal(form), expected);
  EXPECT_SAME_GAME(state_now(), before);
}

const dealing_case dealing_cases[] = {
    {"OneDeal", [](HandReplayTest& t) { t.deal(2); }},
    {"DealsInARow",
     [](HandReplayTest& t) {
       t.deal(1);
       t.deal(1);
       t.deal(1);
     }},
    {"DealsWithPlaysAndReturnsBetween",
     [](HandReplayTest& t) {
       t.deal(1);
       t.play_first_card(t.west);
       t.deal(1);
       t.return_first_card(t.east);
       t.deal(1);
     }},
    {"CardsNamedAfterFurtherDeals",
     [](HandReplayTest& t) {
       t.deal(1);
       t.deal(1);
       t.play_first_card(t.west);
       t.return_first_card(t.east);
     }},
    // The card played from the deck lies on the board at the first deal; picked up into
    // the deck since, it is at its bottom and dealt by the next deal of all four cards.
    {"CardOnTheBoardPickedUpAndDealt",
     [](HandReplayTest& t) {
       t.play_top_card();
       t.deal(1);
       gather_board_cards(t.deck);
       t.deal(2);
       ASSERT_TRUE(container_cards(t.deck).empty()) << "the card picked up was dealt";
     }},
    // The same, with a card played from West after the pick-up: its play moves the
    // records, so the card picked up stands in another record at the history's end.
    {"CardOnTheBoardPickedUpThenMovedOnInTheRecordsAndDealt",
     [](HandReplayTest& t) {
       t.play_top_card();
       t.deal(1);
       gather_board_cards(t.deck);
       t.play_first_card(t.west);
       t.deal(2);
       ASSERT_TRUE(container_cards(t.deck).empty()) << "the card picked up was dealt";
     }},
    {"HandDeletedSince",
     [](HandReplayTest& t) {
       t.deal(1);
       t.deal(1);
       t.delete_hand_in_pool_editor(t.east);
       ASSERT_EQ(card_containers(pool_kind_hand).size(), 1u);
     }},
};
void PrintTo(const dealing_case& c, std::ostream* out) { *out << c.name; }
INSTANTIATE_TEST_SUITE_P(Deals, DealsOfAKnownDeck, ::testing::Combine(::testing::ValuesIn(dealing_cases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<dealing_case, bool>>& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WithPooledForces" : "WithNoPooledForces");
                         });

// Two decks and two hands open to all, made without the windows, each card of a class of
// its own. Deck A is made among the recorded actions, its six cards r0 to r5 coming into
// records free until then, which lie before deck B's four cards b0 to b3 (on cells when the
// history begins, then gathered into B). Of A's cards the history names r2 alone, taken
// into West and given back before A is dealt: the replay cannot tell which of the free
// records before it are A's, so A's first deal leaves r2 open; its second deals more cards
// than may lie before r2 and so surely puts it in West, though A is dealt again before r2
// is found there. A free record and a card left open by A may lie in A alone: B's deals
// between are shown as they were, its cards in their hands. Each deal's cards moved live
// as the deal form moves them, round West and East.
class TwoDecksReplayTest : public HandReplayTest {
 protected:
  static constexpr int deck_a = 2, deck_b = 3, east_hand = 4, west_hand = 5;

  // A card of a class named so, in the record after the last, before the end record.
  static int add_card(const char* name, std::int32_t location) {
    const int c = add_class();
    class_array[static_cast<std::size_t>(c)] = class_array[0];
    set_record_text(class_array[static_cast<std::size_t>(c)].name, name);
    class_array[static_cast<std::size_t>(c)].value_kinds[0] = card_value_kind;
    piece_struct card = piece_array.back();
    card.class_index = c;
    card.value_kinds[0] = card_value_kind;
    card.hidden = card_face_up;
    card.location = location;
    card.flags = 0;
    piece_array.insert(piece_array.end() - 1, card);
    piece_count = static_cast<std::int32_t>(piece_array.size()) - 1;
    return piece_count - 1;
  }

  // The card into the deck or hand, out of where it lay.
  static void put(int card, int pool) {
    piece_struct& moved = piece_array[static_cast<std::size_t>(card)];
    if (in_a_pool(moved)) lower_pool_count(moved.location);
    else if (!is_free_record(moved)) lower_hex_piece_count(moved.location);
    moved.location = pool;
    moved.flags = flag_in_pool;
    ++pool_array[static_cast<std::size_t>(pool)].piece_count;
  }

  // A deal of the deck: its first cards, round West and East.
  static void deal(int deck, std::initializer_list<int> cards) {
    int turn = 0;
    for (int card : cards) put(card, turn++ % 2 == 0 ? west_hand : east_hand);
    record_cards_dealt(deck, static_cast<int>(cards.size()), 0, 2);
  }
};

// West is open to all, or Blue's: the visitor, logged on, sees the faces of the cards the
// replay puts in it only when it is open, else their backs.
class TwoDecksLeftOpen : public TwoDecksReplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TwoDecksLeftOpen, ACardLeftOpenIsPlacedByTheFirstDealThatSurelyGaveItAndUnsettlesNoOtherDeck) {
  const bool west_open = GetParam();
  main_form& form = open_game();
  pool_array.insert(pool_array.end() - 1, {test_pool("Deck A", pool_kind_deck), test_pool("Deck B", pool_kind_deck),
                                           test_pool("East", pool_kind_hand), test_pool("West", pool_kind_hand, west_open ? owner_all_players : 0)});
  ASSERT_EQ(record_text(pool_array[west_hand].name), "West");
  std::vector<int> r, b;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4", "r5"}) r.push_back(add_card(name, location_free));
  for (const char* name : {"b0", "b1", "b2", "b3"}) b.push_back(add_card(name, 300 + static_cast<std::int32_t>(b.size())));
  rebuild_hex_piece_counts();
  start_history();

  record_deck_added(deck_a, 6, 3);
  for (int card : r) put(card, deck_a);
  for (int card : b) {
    record_board_card_removed(deck_b, card, piece_array[static_cast<std::size_t>(card)].location, 0);
    put(card, deck_b);
  }
  record_card_taken_from_deck(west_hand, r[2], 0, 0, deck_a);
  put(r[2], west_hand);
  record_card_returned_to_deck(west_hand, r[2], 0, 0, deck_a);
  put(r[2], deck_a);
  deal(deck_a, {r[0], r[1]});
  deal(deck_b, {b[0], b[1]});
  deal(deck_a, {r[2], r[3], r[4]});
  deal(deck_b, {b[2], b[3]});
  deal(deck_a, {r[5]});
  ASSERT_EQ(cards_held(), "Deck A:;Deck B:;East: r1 r3 b1 b3;West: r0 r2 r4 r5 b0 b2;");

  const game_state before = state_now();
  std::vector<std::string> replayed, seen_in_west;
  seen_at_each_pause(form, [&](std::size_t) {
    if (last_replay_box().lines.at(0) != "Cards Dealt From Deck") return std::string();
    replayed.push_back(cards_held());
    std::string seen;
    for (int p = 0; p < piece_count; ++p)
      if (held_in_pool(piece_array[static_cast<std::size_t>(p)], west_hand))
        seen += seen_class_name(p).to_utf8() == class_name_of(p) ? "[" + class_name_of(p) + "]" : "[back]";
    seen_in_west.push_back(seen);
    return std::string();
  });
  // A's cards but r2 are free records to the replay, shown in no deck or hand.
  EXPECT_EQ(replayed, (std::vector<std::string>{
                          "Deck A:;Deck B: b0 b1 b2 b3;East:;West:;",
                          "Deck A:;Deck B: b2 b3;East: b1;West: b0;",
                          "Deck A:;Deck B: b2 b3;East: b1;West: r2 b0;",
                          "Deck A:;Deck B:;East: b1 b3;West: r2 b0 b2;",
                          "Deck A:;Deck B:;East: b1 b3;West: r2 b0 b2;",
                      }));
  const std::vector<std::string> faces = {"", "[b0]", "[r2][b0]", "[r2][b0][b2]", "[r2][b0][b2]"},
                                 backs = {"", "[back]", "[back][back]", "[back][back][back]", "[back][back][back]"};
  EXPECT_EQ(seen_in_west, west_open ? faces : backs);
  EXPECT_SAME_GAME(state_now(), before);
}
INSTANTIATE_TEST_SUITE_P(WestOpenOrBlues, TwoDecksLeftOpen, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "WestOpen" : "WestBlues"; });

// Deck A pooled when the history began, holding h1, h2 and k in that order, k alone named
// (taken into West and given back). A deal of one card leaves k in the deck, for h2, found
// there at the end and moved by no record, lay in it before k; a shuffle then puts k
// first, and the next deal of one card gives it to West, where it is found.
TEST_F(TwoDecksReplayTest, ACardBehindOneTheDeckKeepsStaysThoughItIsDealtAfterAShuffle) {
  main_form& form = open_game();
  pool_array.insert(pool_array.end() - 1, {test_pool("Deck A", pool_kind_deck), test_pool("Deck B", pool_kind_deck),
                                           test_pool("East", pool_kind_hand), test_pool("West", pool_kind_hand)});
  const int h1 = add_card("h1", location_free), h2 = add_card("h2", location_free), k = add_card("k", location_free);
  for (int card : {h1, h2, k}) put(card, deck_a);
  start_history();

  record_card_taken_from_deck(west_hand, k, 0, 0, deck_a);
  put(k, west_hand);
  record_card_returned_to_deck(west_hand, k, 0, 0, deck_a);
  put(k, deck_a);
  deal(deck_a, {h1});
  move_piece_in_array(k, h1, true);  // k's record is h1's now
  record_deck_shuffled(deck_a);
  deal(deck_a, {h1});
  ASSERT_EQ(cards_held(), "Deck A: h2;Deck B:;East:;West: k h1;");

  const game_state before = state_now();
  // h1 and h2 are known to the replay only as pooled: shown in no deck or hand.
  EXPECT_EQ(held_at_each_replayed_deal(form), (std::vector<std::string>{"Deck A: k;Deck B:;East:;West:;", "Deck A:;Deck B:;East:;West: k;"}));
  EXPECT_SAME_GAME(state_now(), before);
}
