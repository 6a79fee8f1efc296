// The loader's request counters belong to the run: each run's start makes them at zero.
#include <gtest/gtest.h>

#include "game/loading/GameResLoader.h"
#include "support/GameRunScope.h"

TEST(GameResLoader, EachRunStartsWithItsCountersAtZero) {
  {
    testsupport::GameRunScope run;
    GameResLoader& loader = GameResLoader::Instance();
    EXPECT_EQ(&loader, &GameResLoader::Instance());
    EXPECT_EQ(loader.CurReqCount, 0);
    EXPECT_EQ(loader.CurInitCount, 0);
    loader.CurReqCount = 4;
    loader.CurInitCount = 2;
  }
  testsupport::GameRunScope second;
  EXPECT_EQ(GameResLoader::Instance().CurReqCount, 0);
  EXPECT_EQ(GameResLoader::Instance().CurInitCount, 0);
}
