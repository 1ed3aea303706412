// Chains of a player's actions drawn at random from fixed seeds, each played in one session
// and again split by saves and reopens, every undo and every replay judged (the engine and
// its judges: tests/support/chain_engine.h). `make chains` plays many more seeds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/game_data.h"
#include "data/history_buffer.h"
#include "data/history_records.h"
#include "files/saved_game_bridge.h"
#include "history/history_services.h"
#include "tests/support/chain_engine.h"
#include "tests/support/chain_session.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ui_test.h"

namespace {

// The fixed seeds keep out the families still open (chain_engine.h): undo cannot tell a
// moved or combat flag a piece had before its history began (the history's header keeps no
// flags), so that family stays out for good.
class ChainsTest : public UiTest {
 protected:
  chain_settings settings_for(std::uint32_t seed) const {
    chain_settings settings;
    settings.seed = seed;
    settings.actions = 30;
    settings.folder = home;
    for (chain_family f : open_chain_families) settings.played[static_cast<std::size_t>(f)] = false;
    return settings;
  }

  // Plays the plan as a chain: it passes every judge, and its lines tell each text given
  // (so the case goes on playing the road it was kept for).
  void expect_plan_passes(const char* plan, std::initializer_list<const char*> told = {}) const {
    chain_settings settings = settings_for(1);
    settings.plan = plan;
    const chain_outcome outcome = play_chain(settings);
    EXPECT_TRUE(outcome.passed) << outcome.report;
    for (const char* text : told) EXPECT_NE(outcome.lines.find(text), std::string::npos) << outcome.lines;
  }
};

TEST_F(ChainsTest, FixedSeedsEndAlikeInOneSessionAndSplitByReopensAndUndoAndReplayKeepToTheGame) {
  for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    const chain_outcome outcome = play_chain(settings_for(seed));
    EXPECT_TRUE(outcome.passed) << outcome.report;
    EXPECT_GT(outcome.actions, 30) << "the chain was played to its end";
  }
}

// Each judge sees a fault planted for it in a short chain that passes without the fault:
// a piece moved in memory after the game was opened again, after an undo, and in the
// replay's pieces at a step it compares; and in the replay's pieces, what only another
// viewer than the one logged on (Blue) would see (a piece hidden from Blue given another
// class of its owner's: the GAMEMASTER sees it), a move shown as not yet made, and a
// pooled piece put into another player's pool. An undo after a save by Save As (under
// another name, the deck's card set carried along) or on exit, the game opened again or the
// program started again, takes back the action before the save (a File > Save ends the
// history with its own record, which undo refuses): a piece moved after it is seen, when
// the undone action was a move or a placing from a pool (whose hidden state in its pool
// undo no longer knows, and the judge sets aside). And a flag an undone combat gave its
// piece is seen when it stays, though the flags from before the history began are set
// aside (the fixed seeds keep that family out).
// Green is allied with Blue, who hides his pools, and with Red, through the alliances form
// as each chain starts: alliances lost at a reopen or by an undo are seen; and in what the
// replay shows while it runs (or what the split play shows once it opened the game
// again, the board alone), Blue's pooled pieces shown to Green, an ally's hidden piece
// on the board, in the Find list or in the printed piece list shown to Green as to a
// stranger, an ally's hand shown as backs, an ally's deck shown face up, and the hand of a
// player who shares an ally with the viewer, but is none of his, shown face up. A piece
// removed into a pool that the replay frees instead is seen missing from the pool. And
// an alliances form that takes the double click and allies nobody fails the chain, as it
// starts (every judge of an ally's view would judge strangers) or during it.
TEST_F(ChainsTest, EachJudgeSeesAFaultPlantedForIt) {
  using planted = chain_settings::planted;
  struct planted_case {
    planted fault;
    const char* plan;
    const char* judge;
  };
  const planted_case cases[] = {
      {planted::after_reopen, "move:1,save:2,move:3", "one session and reopened"},
      {planted::after_undo, "move:1,move:5,undo:2", "undo"},
      {planted::in_replay, "move:1,move:2,replay:0", "replay"},
      {planted::in_replay_unseen, "move:1,move:2,replay:0", "replay"},
      {planted::in_replay_before, "move:1,move:2,replay:0", "replay"},
      {planted::in_replay_pool, "move:1,move:2,replay:0", "replay"},
      {planted::after_saved_undo, "new deck:1,move:1,save as:1,undo:2", "undo"},
      {planted::after_saved_undo, "move:1,save on exit:1,undo:2", "undo"},
      // The hidden 1st Dragoons removed into a pool and placed from it: placed in view, and
      // undone after the restart they stay so in the pool.
      {planted::after_saved_undo, "remove:22,place from a pool:1,save on exit:1,undo:2", "undo"},
      {planted::flag_kept_by_undo, "combat:1,undo:2", "undo"},
      {planted::alliances_lost_at_reopen, "move:1,save:2,move:3", "one session and reopened"},
      {planted::alliances_lost_by_undo, "move:1,move:5,undo:2", "undo"},
      {planted::ally_view_after_reopen, "move:1,save:2,move:3", "one session and reopened"},
      // A hidden piece of Blue's removed into his pool.
      {planted::in_replay_ally_pool, "remove:11,replay:0", "replay"},
      {planted::in_replay_ally_board, "move:1,move:2,replay:0", "replay"},
      {planted::in_replay_ally_find, "move:1,move:2,replay:0", "replay"},
      {planted::in_replay_ally_printed, "move:1,move:2,replay:0", "replay"},
      // Blue's deck; a card played from it onto the board, then put into Green's hand, or
      // returned into the deck.
      {planted::in_replay_ally_hand, "new deck:1,new hand:1,play from a deck:1,card on the board:5,replay:0", "replay"},
      {planted::in_replay_ally_deck, "new deck:1,new hand:1,play from a deck:1,card on the board:1,replay:0", "replay"},
      // A hand of Blue's and one of Red's, a card taken from the deck into each: each of the
      // two shares Green as an ally, and sees the other's hand as backs.
      {planted::in_replay_hand_through_common_ally,
       "new deck:1,new hand:5,new hand:6,hand card move:2,hand card move:5,replay:0", "replay"},
      // A hidden piece of Blue's removed into his pool, freed by the replay instead.
      {planted::in_replay_pool_freed, "remove:11,replay:0", "replay"},
      // The alliances form refusing to ally Green with Blue as the chain starts, or to part
      // Red and Green during it.
      {planted::alliances_refused_at_start, "move:1", "program"},
      {planted::alliances_refused_in_chain, "move:1,set alliances:4,replay:0", "program"},
  };
  for (const planted_case& c : cases) {
    SCOPED_TRACE(c.plan);
    chain_settings settings = settings_for(1);
    settings.plan = c.plan;
    const chain_outcome sound = play_chain(settings);
    EXPECT_TRUE(sound.passed) << sound.report;
    settings.fault = c.fault;
    const chain_outcome faulty = play_chain(settings);
    EXPECT_FALSE(faulty.passed);
    EXPECT_EQ(faulty.judge, c.judge) << faulty.report;
  }
}

// A class given to all players in the class editor (no record tells it) shows its hidden
// pieces' past in replay: the replay judge sets their cells aside for the steps before the
// change, and only those, so a fault elsewhere is still seen; an alliance parted since
// (Red and Green) likewise, for those two players alone. Replay > Clear Replay right after
// the change leaves no past to show.
TEST_F(ChainsTest, AClassOwnerOrAnAllianceChangedSinceIsSetAsideInTheReplayOfTheStepsBeforeItAndClearReplayHidesThePast) {
  chain_settings settings;
  const std::pair<const char*, const char*> cases[] = {
      {"move:1,change a class's owner or hidden symbol:1,replay:0", "set aside for classes changed since"},
      {"move:1,set alliances:4,replay:0", "set aside for a viewer whose alliances changed since"},
  };
  for (const auto& [plan, told] : cases) {
    SCOPED_TRACE(plan);
    settings = settings_for(1);
    settings.plan = plan;
    chain_outcome outcome = play_chain(settings);
    EXPECT_TRUE(outcome.passed) << outcome.report;
    EXPECT_NE(outcome.lines.find(told), std::string::npos) << outcome.lines;
    settings.fault = chain_settings::planted::in_replay;
    outcome = play_chain(settings);
    EXPECT_FALSE(outcome.passed);
    EXPECT_EQ(outcome.judge, "replay") << outcome.report;
  }

  expect_plan_passes("move:1,change a class's owner or hidden symbol:1,clear replay:1,replay:0",
                     {"clear replay clearing the replay", "[box \"Replay is Empty\"]"});
}

// A run of stacking-order changes parted by a Save As that the split play opens again:
// in the session kept open the Save As record stands between the two changes and undo
// takes back the last alone; the file opened again holds no such record, the two changes
// make one run, and one undo takes back both. Both are right: the plays part there. And a
// Save As under another name, then the save on exit, which writes nothing more: the program
// started again opens a file without the Save As record, whose undo takes back the placing
// before it, an action of the chain like any other.
TEST_F(ChainsTest, AnUndoPastASaveAsRecordTheSplitPlaysReopenLeftOutPartsThePlays) {
  for (const char* plan : {
           "place new:29682206,hide or reveal:558547248,move to top of stack:991110441,save as:424717933,"
           "move to top of stack:802270141,undo:988568783",
           "place new:724914864,save as:2842593,save on exit:459530894,undo:595079133",
       }) {
    SCOPED_TRACE(plan);
    expect_plan_passes(plan, {"here the plays part"});
  }
}

// A Clear Replay right after a Save As that the split play opens again: the session kept
// open loses the Save As record (its history holds nothing else), as the file opened again
// lacks it; the group of two placed next takes that record's place in the history, and
// both plays hold its group record before its two pieces' records.
TEST_F(ChainsTest, AClearReplayTakingAwayASaveAsRecordLeavesTheNextRecordInTheGamesCompared) {
  expect_plan_passes("clear replay:30150744,save as:902629883,clear replay:244928160,place new:485479232",
                     {"(reopened)", "place new  2 x"});
}

// A placing from a pool undone after the program started again puts the piece back with a
// hidden state no record tells; the undo of a piece order set before it renumbers the
// pieces, and the judge follows the piece to its new number.
TEST_F(ChainsTest, AnUnknownHiddenStateInAPoolFollowsItsPieceThroughAnUndoneOrderChange) {
  expect_plan_passes(
      "delete a class:25777316,new hand:395584051,remove:812719898,place new:492799038,new deck:975972199,"
      "new deck:237431391,new deck:1022915166,reorder pools:701361311,place new:203911970,hide or reveal:804109073,"
      "set piece order:437803909,place from a pool:844836535,save on exit:730585285,undo:961085421,undo:336886860");
}

// A card returned from a hand to a deck, then every card of the deck dealt: live the deck
// is empty, and so it is in the replay, though the deal's record names no card.
TEST_F(ChainsTest, ADealtDeckIsReplayedWithoutTheCardsItGaveAway) {
  expect_plan_passes(
      "new hand:1039933053,new hand:360976872,new deck:801684824,play from a deck:478028420,hand card move:7273876,"
      "hand card move:1038123857,deal:745327816,replay:0");
}

// The replay may leave a pooled piece, or a card of a deck or hand, out of what it shows
// only where no record tells it of, and the judge names each such entry with its reason:
// pieces pooled before the history began, new pieces made into a pool, a pool deleted
// since, cards dealt from a deck whose cards no record named (a new deck's). A card the
// history knew in the deck (played onto the board and returned) and dealt with the whole
// deck is told: by the hand the game holds it in now, or by the record that later plays it
// from that hand. Such a card lost by the replay is seen.
TEST_F(ChainsTest, AReplayLeavesOutOfPoolsOnlyWhatNoRecordTellsAndNamesEachEntryWithItsReason) {
  const std::pair<const char*, const char*> told[] = {
      {"remove:11,replay:0", "pool 0 \"Blue Reinforcements\": ?, pooled before the history began"},
      {"new pieces into a pool:1,replay:0", "pool 0 \"Red Reinforcements\": c3, put there by no record"},
      // Deleted with no record, then an undo of the placing before: the pool stays deleted.
      {"place new:1,delete a pool:867424388,undo:1,replay:0", "pool 0 \"Blue Reinforcements\": every entry, its pool deleted since"},
      {"new deck:1,new hand:5,deal:4,replay:0", "pool 2 \"Hand 14\": card Unit 1, dealt, its way told by no record"},
  };
  for (const auto& [plan, named] : told) {
    SCOPED_TRACE(plan);
    expect_plan_passes(plan, {"left out of pools where no record tells", named});
  }
  for (const char* plan : {
           "new deck:1,new hand:5,play from a deck:1,card on the board:1,deal:4,replay:0",
           "new deck:1,new hand:5,play from a deck:1,card on the board:1,deal:4,play from a hand:1,replay:0",
       }) {
    SCOPED_TRACE(plan);
    chain_settings settings = settings_for(1);
    settings.plan = plan;
    EXPECT_TRUE(play_chain(settings).passed);
    settings.fault = chain_settings::planted::in_replay_hand_card_freed;
    const chain_outcome faulty = play_chain(settings);
    EXPECT_FALSE(faulty.passed);
    EXPECT_EQ(faulty.judge, "replay") << faulty.report;
  }
}

// The replay judge's comparison of one viewer's lines: a pool's line must hold what the
// replay shows and show what it held, but the entries no record tells, which may be left
// out (and are reported so), and a cell's line must be alike.
TEST(ChainsReplayJudge, APoolsLineShowsWhatItHeldButWhatNoRecordTells) {
  const std::string live = "cell 7: a/3\npool 0 \"Reserves\": c1; c1; c2;\n";
  struct judged {
    const char* replayed;
    chains::pool_entries_by_key may_leave_out;
    bool alike;
    chains::pool_entries_by_key left_out;
  };
  const judged cases[] = {
      {"cell 7: a/3\npool 0 \"Reserves\": c1; c2; c1;\n", {}, true, {}},
      {"cell 7: a/3\npool 0 \"Reserves\": c1; c2;\n", {}, false, {}},
      {"cell 7: a/3\npool 0 \"Reserves\": c1; c2;\n", {{"pool 0 \"Reserves\"", {"c1"}}}, true,
       {{"pool 0 \"Reserves\"", {"c1"}}}},
      // What may be left out excuses no other entry, nor an entry shown that was not held.
      {"cell 7: a/3\npool 0 \"Reserves\": c1; c1;\n", {{"pool 0 \"Reserves\"", {"c1"}}}, false, {}},
      {"cell 7: a/3\npool 0 \"Reserves\": c1; c1; c2; c3;\n", {{"pool 0 \"Reserves\"", {"c3"}}}, false, {}},
      {"cell 7: a/3\n", {{"pool 0 \"Reserves\"", {"c1", "c1", "c2"}}}, true, {{"pool 0 \"Reserves\"", {"c1", "c1", "c2"}}}},
      {"cell 7: a/1\npool 0 \"Reserves\": c1; c1; c2;\n", {}, false, {}},
  };
  for (const judged& c : cases) {
    SCOPED_TRACE(c.replayed);
    chains::pool_entries_by_key left_out;
    const std::string difference = chains::seen_difference(live, c.replayed, {}, c.may_leave_out, &left_out);
    EXPECT_EQ(difference.empty(), c.alike) << difference;
    if (c.alike) {
      EXPECT_EQ(left_out, c.left_out);
    }
  }
  // A pool set aside is not compared at all.
  EXPECT_EQ(chains::seen_difference(live, "cell 7: a/3\n", {"pool 0 \"Reserves\""}), "");
}

// Every family has a name of its own on the command line, which reads back as that family
// (the compiler checks that there are as many names as families).
TEST(ChainFamilies, EachFamilyIsNamedOnceAndItsNameReadsBack) {
  std::set<std::string> names;
  for (int i = 0; i < chain_family_count; ++i) {
    const auto family = static_cast<chain_family>(i);
    const std::string name = chain_family_name(family);
    EXPECT_TRUE(names.insert(name).second) << name << " names two families";
    EXPECT_EQ(chain_family_named(name), family) << name;
  }
  EXPECT_EQ(chain_family_named("flags-before-the-history"), std::nullopt);
}

// A card takes its hand's face as it enters it, so a play whose hand window stayed open
// and a play reopened since, which has none, hold the same bytes for it: in the pieces and
// in the header a fresh history copies from them (by a deal then a new turn or Clear
// Replay, or a hand deleted), where the judge compares them.
TEST_F(ChainsTest, HandCardFacesCopiedIntoAFreshHistoryAreNoDifferenceBetweenThePlays) {
  for (const char* plan : {
           "new deck:107297648,new hand:557950526,deal:161715316,play from a hand:786186089,save:142171808,"
           "deal:1041666473,clear replay:763830501",
           "new deck:956705132,new hand:671837208,hand card move:556241591,save:342671420,deal:119908521,"
           "next turn:52232383",
           "new hand:490321087,new hand:1054142656,new deck:114207978,hand card move:632540982,save:218156350,"
           "new hand:693819211,deal:292021024,new hand:885719001,delete a hand:197621946",
       }) {
    SCOPED_TRACE(plan);
    expect_plan_passes(plan);
  }
}

// The header's hidden byte of a pooled piece is judged, a unit's in a force pool and a
// card's in a deck or hand alike.
TEST_F(ChainsTest, PooledPiecesHiddenBytesInTheHistorysHeaderAreJudged) {
  make_test_game();
  int pooled = -1;
  for (int p = 0; p < piece_count && pooled < 0; ++p)
    if (in_a_pool(piece_array[static_cast<std::size_t>(p)])) pooled = p;
  ASSERT_GE(pooled, 0) << "the fixture game holds a piece in a force pool";
  const auto judged_with_header_face = [pooled](int face) {
    const record_reader header(history_buffer, records::stream_header::layout, 0);
    history_buffer[header.offset(records::stream_header::slot_hidden, static_cast<std::size_t>(pooled))] =
        static_cast<std::uint8_t>(face);
    return chains::judged_bytes(chains::game_as_judged());
  };
  start_history();
  EXPECT_NE(judged_with_header_face(1), judged_with_header_face(2)) << "a unit in a force pool";

  piece_struct& card = piece_array[static_cast<std::size_t>(pooled)];
  card.value_kinds[0] = card_value_kind;
  class_array[static_cast<std::size_t>(card.class_index)].value_kinds[0] = card_value_kind;
  start_history();
  EXPECT_NE(judged_with_header_face(1), judged_with_header_face(2)) << "a card in a pool";
}

// What differs between two games is told as their files hold it: a row of the alliance
// matrix kept for the end player record, or the end pool's owner, is in memory only and
// is not reported; a slot of the history's header that differs is.
TEST_F(ChainsTest, TheDifferenceOfTwoGamesNamesWhatTheirFilesHoldApart) {
  make_test_game();
  saved_game_contents in_memory = current_game();
  ASSERT_EQ(in_memory.alliances.size(), in_memory.players.size()) << "a row for the end record too";
  in_memory.pools.back().owner = 0;
  saved_game_contents as_read;
  std::vector<game_read_report> reports;
  ASSERT_EQ(decode_game_file(chains::judged_bytes(in_memory), terrain_symbol_count, as_read, reports),
            game_read_outcome::read);
  EXPECT_EQ(chains::game_difference(as_read, in_memory), "");

  const record_reader header(in_memory.history, records::stream_header::layout, 0);
  in_memory.history[header.offset(records::stream_header::slot_hidden, 1)] ^= 2;
  const std::string told = chains::game_difference(as_read, in_memory);
  EXPECT_NE(told.find("history header slot 1 "), std::string::npos) << told;
  EXPECT_EQ(told.find("alliance"), std::string::npos) << told;

  // A field no line shows (a piece's facing): at least where the files part is told.
  saved_game_contents turned = as_read;
  turned.pieces[0].facing ^= 1;
  const std::string parted = chains::game_difference(as_read, turned);
  EXPECT_NE(parted.find("the files part at byte "), std::string::npos) << parted;
}

}  // namespace
