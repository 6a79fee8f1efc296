// Stamina on the settable wall clock: what a start regains, the countdown to the next point,
// the cap, and a clock set back.
#include <gtest/gtest.h>

#include <string>

#include "DataSourceWorld.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Clock.h"
#include "engine/Core/Scene.h"
#include "engine/Storage/PlayerPrefs.h"
#include "game/core/KT/Util/Utils.h"
#include "game/core/Startup/Global.h"
#include "game/data/PhysicalContrl.h"
#include "game/data/Player.h"
#include "support/TestWorld.h"

namespace {

testsupport::TestWorld::Config QuarterSecondFrames() {
  testsupport::TestWorld::Config c;
  c.frameTime = 0.25;
  c.files = {{"scenes/Game.json", R"({"name": "Game", "objects": []})"}};
  return c;
}

class PhysicalContrlTest : public ::testing::Test {
 protected:
  static int Now() { return KT::Util::Utils::GetCurrentTimeUnix(); }
  // Saved stamina and a stamp `ago` seconds back (none when ago is null), then the first frame.
  PhysicalContrl* Start(int saved, const int* ago) {
    kelvo::Player::Instance().SetHp(saved);
    if (ago) engine::PlayerPrefs::SetInt(Global::timeStampChange, Now() - *ago);
    PhysicalContrl* stamina = world.CreateWith<PhysicalContrl>("Global");
    world.Step(1);
    return stamina;
  }
  static int Saved() { return kelvo::Player::Instance().GetHp(); }
  static int Stamp() { return engine::PlayerPrefs::GetInt(Global::timeStampChange); }

  testsupport::TestWorld world{QuarterSecondFrames()};
};

}  // namespace

// Intervals passed while closed count at start; the saved value waits for the next point.
TEST_F(PhysicalContrlTest, StartCountsPassedIntervalsAndFinishesTheRunningOne) {
  const int ago = 4000;
  PhysicalContrl* stamina = Start(2, &ago);
  const int stamp = Stamp();
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 4);
  EXPECT_TRUE(stamina->isShow);
  EXPECT_EQ(stamina->countDown_text, "23:20");
  EXPECT_EQ(Saved(), 2);
  EXPECT_EQ(Stamp(), stamp);

  world.StepSeconds(1399);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 4);
  engine::Clock::Advance(1400 * 1000);
  world.StepSeconds(2);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 5);
  EXPECT_EQ(Saved(), 5);
  EXPECT_NEAR(Stamp(), Now(), 1);  // the clock goes on after the point
  EXPECT_FALSE(stamina->isShow);
  EXPECT_FALSE(stamina->isCountDown);
}

TEST_F(PhysicalContrlTest, StartCapsAtFiveAndRestartsTheStamp) {
  const int ago = 9000;
  PhysicalContrl* stamina = Start(1, &ago);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 5);
  EXPECT_EQ(Saved(), 5);
  EXPECT_EQ(Stamp(), Now());
  EXPECT_FALSE(stamina->isShow);
  EXPECT_EQ(stamina->countDown_text, "");
}

TEST_F(PhysicalContrlTest, WithoutAStampNothingIsRegainedAndTheStampIsNow) {
  PhysicalContrl* stamina = Start(3, nullptr);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 3);
  EXPECT_EQ(Stamp(), Now());
  EXPECT_EQ(stamina->countDown_text, "30:00");
}

// One point per 1800 s of play until the cap, then the countdown stops; listeners hear it
// every frame.
TEST_F(PhysicalContrlTest, RegeneratesEveryIntervalUpToTheCap) {
  const int ago = 1800 - 65;
  PhysicalContrl* stamina = Start(3, &ago);
  EXPECT_EQ(stamina->countDown_text, "01:05");
  int heard = 0;
  int lastValue = 0;
  stamina->OnChange.emplace_back([&](int value, std::string, bool) {
    ++heard;
    lastValue = value;
  });
  world.StepSeconds(66);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 4);
  EXPECT_EQ(Saved(), 4);
  EXPECT_TRUE(stamina->isCountDown);
  world.StepSeconds(1801);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 5);
  EXPECT_EQ(Saved(), 5);
  EXPECT_FALSE(stamina->isCountDown);
  world.StepSeconds(1801);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 5);
  EXPECT_GT(heard, 1000);
  EXPECT_EQ(lastValue, 5);
}

// A clock set back (or a time-zone change) puts the stamp in the future: nothing is taken
// away and the next point is a full interval away.
TEST_F(PhysicalContrlTest, AClockSetBackTakesNoStaminaAway) {
  const int ahead = -5000;
  PhysicalContrl* stamina = Start(3, &ahead);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 3);
  EXPECT_EQ(stamina->countDown_text, "30:00");
  EXPECT_EQ(Saved(), 3);
}

// A refill to five while the countdown runs ends it at its next step.
TEST_F(PhysicalContrlTest, ARefillEndsTheRunningCountdown) {
  PhysicalContrl* stamina = Start(2, nullptr);
  PhysicalContrl::physicalVaule() = 5;
  kelvo::Player::Instance().SetHp(5);
  world.StepSeconds(2);
  EXPECT_FALSE(stamina->isCountDown);
  EXPECT_EQ(PhysicalContrl::physicalVaule(), 5);
  EXPECT_EQ(Saved(), 5);
}

// Stamina is the saved count from the run's start, before any component's first frame (a loss
// in the first battle spends from it; it read 0 until the menu scene had been visited).
TEST_F(PhysicalContrlTest, TheRunStartsWithTheSavedCount) {
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<PhysicalContrl>().empty());
  EXPECT_EQ(PhysicalContrl::physicalVaule(), Saved());
  EXPECT_GT(PhysicalContrl::physicalVaule(), 0);
}

// The root object adds the stamina by its registered name once the menu scene is active, and
// only once.
TEST_F(PhysicalContrlTest, TheRootObjectAddsItInTheMenuScene) {
  engine::GameObject* root = world.Create("Global");
  engine::Object::DontDestroyOnLoad(root);
  auto* global = root->AddComponent<datasourcetest::QuietGlobal>();
  engine::Scene* game = world.LoadScene("Game");
  ASSERT_NE(game, nullptr);
  global->OnSceneChanged(nullptr, game);
  global->OnSceneChanged(nullptr, game);
  EXPECT_EQ(root->GetComponents<PhysicalContrl>().size(), 1u);
}
