// Chains of a player's actions drawn at random from fixed seeds, each played in one session
// and again split by saves and reopens, every undo and every replay judged (the engine and
// its judges: tests/support/chain_engine.h). `make chains` plays many more seeds.
#include <gtest/gtest.h>

#include "tests/support/chain_engine.h"
#include "tests/support/ui_test.h"

namespace {

class ChainsTest : public UiTest {};

TEST_F(ChainsTest, FixedSeedsEndAlikeInOneSessionAndSplitByReopensAndUndoAndReplayKeepToTheGame) {
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    chain_settings settings;
    settings.seed = seed;
    settings.actions = 30;
    settings.folder = home;
    const chain_outcome outcome = play_chain(settings);
    EXPECT_TRUE(outcome.passed) << outcome.report;
  }
}

}  // namespace
