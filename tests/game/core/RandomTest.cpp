/*
 * Checks the game's random sources: a list of stored values read in turn or by position, the
 * run-wide chance roller, a weighted picker and the weighted draw of a test group. Draws that go
 * through engine::Random are made repeatable by seeding it first, and the same seed is then set
 * again to replay them. Log captures count the errors that empty sources report. The last test
 * drives a group's start-up coroutine frame by frame and watches which flags change before and
 * after the start-up condition holds.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Core/Random.h"
#include "engine/Core/Log.h"
#include "game/core/PseudoRandom.h"
#include "game/core/RandomGenerator.h"
#include "game/core/WeightNum.h"
#include "game/core/kelvo/ContrastTest.h"
#include "support/LogCapture.h"
#include "support/GameRunScope.h"

TEST(RandomGenerator, ReadsInTurnWithWrapAroundAndByPosition) {
  RandomGenerator gen;
  gen.Init(5);
  const auto v = gen.Values();
  ASSERT_EQ(v.size(), 5u);
  for (float x : v) {
    EXPECT_GE(x, 0.f);
    EXPECT_LE(x, 1.f);
  }
  const std::size_t order[] = {0, 1, 2, 3, 4, 0, 1};
  for (std::size_t i : order) EXPECT_EQ(gen.GetValue(), v[i]);
  // Seven reads over five values leave the position at 7 - 5 = 2.
  EXPECT_EQ(gen.Index(), 2);
  EXPECT_EQ(gen.GetRange(7, 0, 10), static_cast<int>(std::floor(v[2] * 10)));  // position 7 mod 5
  EXPECT_EQ(gen.Index(), 2);  // reading by position does not move

  // A new Init keeps the read position; reads wrap at the new count.
  gen.Init(2);
  // The kept position 2 wraps to 2 mod 2 = 0, so the first of the two new values is read.
  EXPECT_EQ(gen.GetValue(), gen.Values()[0]);
}

TEST(RandomGenerator, EmptyListGivesZeroAndAnError) {
  testsupport::LogCapture log;
  RandomGenerator gen;
  EXPECT_EQ(gen.GetValue(), 0.f);
  gen.Init(3);
  gen.Clear();
  EXPECT_EQ(gen.GetRange(2, 5), 2);  // floor(0 * 3 + 2)
  // Reading by position from an empty list gives plain 0, even below the minimum of 1, while the
  // in-turn read above still adds its minimum.
  EXPECT_EQ(gen.GetRange(4, 1, 9), 0);
  // One error for each of the three reads; Init and Clear log none.
  EXPECT_EQ(log.Count(engine::LogType::Error, "RandomGenerator"), 3);
}

TEST(PseudoRandom, HappenChances) {
  testsupport::GameRunScope run;
  auto& r = PseudoRandom::getInstance();
  int zero = 0, tiny = 0, floatZero = 0, always = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    // The argument's type matters: the int 0 still hits now and then, while 0.0f further down
    // never does.
    zero += r.happen(0);
    tiny += r.happen(0.0005f);
    floatZero += r.happen(0.0f);
    always += r.happen(999) && r.happen(1.0f);
  }
  // About once in a thousand (expected 100 each; the bounds are far outside chance).
  EXPECT_GT(zero, 40);
  EXPECT_LT(zero, 200);
  // 0.0005 of 100000 rolls would be 50, but the smallest nonzero chance comes out near 100.
  EXPECT_GT(tiny, 40);
  EXPECT_LT(tiny, 200);
  EXPECT_EQ(floatZero, 0);
  EXPECT_EQ(always, n);
  for (int i = 0; i < 1000; ++i) {
    const int x = r.next(3, 6);
    EXPECT_TRUE(x >= 3 && x < 6);
  }
  // An upper bound of 0 leaves no value below it, and the result is 0.
  EXPECT_EQ(r.next(0), 0);
  EXPECT_EQ(r.generateRandom(14).size(), 14u);
}

TEST(WeightNum, WeightedPickWithAFixedSeed) {
  WeightNum w;
  w.InitData({10, 20, 30}, {1.9f, 2.5f, 6.f});
  EXPECT_EQ(w.Lenght, 3);
  EXPECT_EQ(w.Total, 9.f);  // 1 + 2 + 6: each weight truncated
  engine::Random::InitState(42);
  std::map<float, int> counts;
  std::vector<float> first;
  for (int i = 0; i < 9000; ++i) {
    const float d = w.GetData();
    ++counts[d];
    if (i < 20) first.push_back(d);
  }
  // r in [1, 9] against running sums 1.9, 4.4, 10.4.
  EXPECT_NEAR(counts[10] / 9000.0, 0.9 / 8, 0.02);
  // 20 owns the stretch from 1.9 to 4.4, which is 2.5 of the 8 units between 1 and 9.
  EXPECT_NEAR(counts[20] / 9000.0, 2.5 / 8, 0.03);
  // r stops at the truncated total 9, short of the last sum 10.4, so 30 gets 9 - 4.4 = 4.6 rather
  // than its full 6.
  EXPECT_NEAR(counts[30] / 9000.0, 4.6 / 8, 0.03);
  engine::Random::InitState(42);
  for (float d : first) EXPECT_EQ(w.GetData(), d);  // same seed, same draws

  testsupport::LogCapture log;
  EXPECT_EQ(WeightNum().GetData(), 0.f);
  EXPECT_EQ(log.Count(engine::LogType::Error, "WeightNum"), 1);
}

TEST(ContrastTest, WeightedGroupDrawWithAFixedSeed) {
  engine::Random::InitState(7);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(kelvo::ContrastTest::RandomGroupId(), 3);  // the one group

  const std::vector<kelvo::ContrastTestItem> ab{{1, "A", {}, 30}, {2, "B", {}, 70}};
  engine::Random::InitState(7);
  std::vector<int> draws;
  int a = 0;
  for (int i = 0; i < 5000; ++i) {
    draws.push_back(kelvo::ContrastTest::RandomGroupId(ab));
    a += draws.back() == 1;
  }
  // r in 0..99: r <= 30 picks A (31 of 100 values).
  EXPECT_NEAR(a / 5000.0, 0.31, 0.03);
  engine::Random::InitState(7);
  for (int d : draws) ASSERT_EQ(kelvo::ContrastTest::RandomGroupId(ab), d);

  // Shares that do not reach r fall to the last group.
  const std::vector<kelvo::ContrastTestItem> short_{{4, "X", {}, 0}, {5, "Y", {}, 0}};
  // This draw continues the sequence seeded with 7, so its r is fixed. An r of 0 would still
  // satisfy r <= 0 and pick group 4, so adding or removing draws above can change the result.
  EXPECT_EQ(kelvo::ContrastTest::RandomGroupId(short_), 5);
}

TEST(ContrastTest, LookupsAndFlagsBeforeInit) {
  testsupport::GameRunScope run;
  EXPECT_TRUE(kelvo::ContrastTest::ValidateGroupId(3));
  EXPECT_FALSE(kelvo::ContrastTest::ValidateGroupId(7));
  EXPECT_EQ(kelvo::ContrastTest::GetGroupName(3), "VERSION_3");
  EXPECT_EQ(kelvo::ContrastTest::GetGroupName(7), std::nullopt);
  // Ids and names can be looked up before Init, but flags stay off until a group is active.
  EXPECT_FALSE(kelvo::ContrastTest::Has(kelvo::ContrastTest::OPEN_WIND));
  EXPECT_FALSE(kelvo::ContrastTest::OpenWind());
  EXPECT_EQ(kelvo::ContrastTest::testGroupIds(), std::vector<int>{3});
}

#include "support/TestWorld.h"

namespace {
struct Host : engine::Component {};
}  // namespace

TEST(ContrastTest, InitActivatesTheGroupAndWaitsForTheStartUp) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  bool started = false;
  // Empty means the hook was not called, which a plain bool could not tell apart from a call with
  // false.
  std::optional<bool> ads;
  kelvo::ContrastTest::setAdEnable() = [&](bool on) { ads = on; };
  auto* host = world.CreateWith<Host>("Global");

  host->StartCoroutine(kelvo::ContrastTest::Init(7, [&] { return started; }));
  // No frame has been stepped yet: the coroutine's first step runs inside StartCoroutine, so the
  // error is already logged.
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Unknow constrast test group id:7"));
  EXPECT_FALSE(kelvo::ContrastTest::OpenWind());
  EXPECT_FALSE(kelvo::ContrastTest::noSistance());

  host->StartCoroutine(kelvo::ContrastTest::Init(3, [&] { return started; }));
  EXPECT_TRUE(kelvo::ContrastTest::OpenWind());  // the group is active at once
  EXPECT_FALSE(kelvo::ContrastTest::overwriteCfg());
  world.Step(3);
  EXPECT_FALSE(ads.has_value());  // still waiting for the start-up
  EXPECT_FALSE(kelvo::ContrastTest::noSistance());
  started = true;
  // The lambda reads started by reference, so one more frame is enough for the waiting coroutine
  // to see the change and finish.
  world.Step();
  EXPECT_EQ(ads, true);
  EXPECT_TRUE(kelvo::ContrastTest::noSistance());
}
