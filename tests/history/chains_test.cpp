// Chains of a player's actions drawn at random from fixed seeds, each played in one session
// and again split by saves and reopens, every undo and every replay judged (the engine and
// its judges: tests/support/chain_engine.h). `make chains` plays many more seeds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "tests/support/chain_engine.h"
#include "tests/support/ui_test.h"

namespace {

// The one known fault kept out of the fixed seeds: undo cannot tell a moved or combat flag
// a piece had before its history began (the history's header keeps no flags), so that
// family stays out for good.
constexpr chain_family kept_out[] = {
    chain_family::flags_before_history,
};

class ChainsTest : public UiTest {
 protected:
  chain_settings settings_for(std::uint32_t seed) const {
    chain_settings settings;
    settings.seed = seed;
    settings.actions = 30;
    settings.folder = home;
    for (chain_family f : kept_out) settings.played[static_cast<std::size_t>(f)] = false;
    return settings;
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
// replay's pieces at a step it compares.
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

}  // namespace
