// The lower folders call up only through the hook tables the game's run hands to the run: while
// the run lives the call reaches the upper folder; once it has ended the call is skipped.
#include <gtest/gtest.h>

#include "game/battle/BattleDataSource.h"
#include "game/core/LayerHooks.h"
#include "game/targets/TargetHooks.h"
#include "support/TestWorld.h"

TEST(LayerHooks, ACallUpReachesTheBattleWhileTheRunLivesAndIsSkippedAfter) {
  {
    testsupport::TestWorld world;
    BattleDataSource::Instance().currentScore(5);
    EXPECT_TRUE(CallHook(&TargetHooks::addScore, 7));
    EXPECT_EQ(BattleDataSource::Instance().currentScore(), 12);
  }
  EXPECT_EQ(FindHooks<TargetHooks>(), nullptr);
  EXPECT_FALSE(CallHook(&TargetHooks::addScore, 7));
}
