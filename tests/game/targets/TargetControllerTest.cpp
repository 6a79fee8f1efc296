// The controller's countdown and rescale, hit-zone scores, and the segmented health bar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Core/GameObject.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/targets/HaemalStrandInfo.h"
#include "game/targets/RoleHaemalStrandCtrl.h"
#include "game/targets/TargetController.h"
#include "support/LogCapture.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"
#include "tests/game/targets/ShippedSettings.h"

namespace {
// Counts how often each of the controller's two callbacks runs: the one passed to DestoryDelay and
// the lasting OnAutoDestory hook. Both lambdas capture this, so a Countdown must stay at one
// address while its controller can still fire, and it must not be copied.
struct Countdown {
  kelvo::TargetController* ctrl;
  int custom = 0, hook = 0;
  explicit Countdown(testsupport::TestWorld& world) {
    ctrl = world.Create("ctrl")->AddComponent<kelvo::TargetController>();
    ctrl->OnAutoDestory = engine::Action<>([this] { ++hook; });
  }
  void Start(float sec) { ctrl->DestoryDelay(sec, engine::Action<>([this] { ++custom; })); }
};
}  // namespace

TEST(TargetController, CountdownFiresOnceBelowZero) {
  testsupport::TestWorld world;
  Countdown c(world);
  const float step = 0.02f;
  // Zero and negative delays do not fire inside DestoryDelay. They need one step: 0 becomes -0.02,
  // which is below zero, so both callbacks run and the timer switches itself off.
  for (float start : {0.0f, -1.0f}) {
    c.custom = c.hook = 0;
    c.Start(start);
    c.ctrl->StepCountdown(step);
    EXPECT_EQ(c.custom, 1) << start;
    EXPECT_EQ(c.hook, 1) << start;
    EXPECT_FALSE(c.ctrl->destoryTimerEnable);
    c.ctrl->StepCountdown(step);
    EXPECT_EQ(c.hook, 1) << "fires once";
  }
  // Landing exactly on 0 fires one step later.
  c.custom = c.hook = 0;
  // Start and step are the same float, so the subtraction gives exactly 0 and the equality check
  // needs no tolerance.
  c.Start(step);
  c.ctrl->StepCountdown(step);
  EXPECT_EQ(c.hook, 0);
  EXPECT_EQ(c.ctrl->_destoryCD, 0.0f);
  c.ctrl->StepCountdown(step);
  EXPECT_EQ(c.hook, 1);
  // Paused: nothing runs down.
  c.Start(0.0f);
  // Must follow Start, which switches the timer back on. The step would otherwise take 0 to -0.02
  // and raise hook to 2.
  c.ctrl->destoryTimerEnable = false;
  c.ctrl->StepCountdown(step);
  EXPECT_EQ(c.hook, 1);
}

TEST(TargetController, CallbackClearingTheHookStopsItAndPhysicsStepsRunIt) {
  testsupport::TestWorld world;
  Countdown c(world);
  // The passed callback runs before the hook, and the hook is looked up only afterwards, so
  // clearing it here cancels it for this same expiry. The timer still ends up disabled.
  c.ctrl->DestoryDelay(0.05f, engine::Action<>([&c] { c.ctrl->OnAutoDestory = nullptr; }));
  world.Step(10);
  EXPECT_EQ(c.hook, 0);
  EXPECT_FALSE(c.ctrl->destoryTimerEnable);
  c.ctrl->OnAutoDestory = engine::Action<>([&c] { ++c.hook; });
  // A null callback is allowed, and the hook still fires without it. 0.04 s leaves the 0.05 s
  // delay unexpired, and the next 0.1 s carries it past.
  c.ctrl->DestoryDelay(0.05f, nullptr);
  world.StepSeconds(0.04);
  EXPECT_EQ(c.hook, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(c.hook, 1);
}

TEST(TargetController, RescaleKeepsTheDelayPart) {
  testsupport::TestWorld world;
  Countdown c(world);
  struct Case {
    float c, p, ratio, expected;
  };
  // Only the part of the countdown that lies within the animated time p is divided by the ratio;
  // any excess is kept. So 4 with p 3 at ratio 2 gives 1 + 3/2 = 2.5, 2 lies wholly inside and
  // gives 2/2 = 1, and 3 at half speed gives 3/0.5 = 6.
  for (const Case& k : {Case{4, 3, 2, 2.5f}, Case{2, 3, 2, 1}, Case{3, 3, 0.5f, 6}}) {
    c.Start(k.c);
    // preTime 3.5 with a start delay of 0.5: the animated part is p.
    c.ctrl->OnSpeedChanged(k.ratio, k.p + 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.ctrl->_destoryCD, k.expected) << k.c << " " << k.p;
  }
  c.Start(4);
  c.ctrl->OnSpeedChanged(0.0f, 3.0f, 0.0f);  // a stopped animation loses no countdown
  EXPECT_FLOAT_EQ(c.ctrl->_destoryCD, 4.0f);
}

TEST(TargetController, ScoresByColliderFirstEntryWins) {
  testsupport::TestWorld world;
  auto* ctrl = world.Create("ctrl")->AddComponent<kelvo::TargetController>();
  auto* a = world.Create("a")->AddComponent<engine::BoxCollider>();
  auto* b = world.Create("b")->AddComponent<engine::BoxCollider>();
  auto* stranger = world.Create("c")->AddComponent<engine::BoxCollider>();
  // The collider a is listed twice to show that the lookup stops at its first entry, giving 5 and
  // not 9. An unlisted or null collider scores 0, so negative scores remain distinct from a miss.
  ctrl->colliders = {{a, 5}, {b, -1}, {a, 9}};
  EXPECT_EQ(ctrl->GetScore(a), 5);
  EXPECT_EQ(ctrl->GetScore(b), -1);
  EXPECT_EQ(ctrl->GetScore(stranger), 0);
  EXPECT_EQ(ctrl->GetScore(nullptr), 0);
  ctrl->ActiveCollider(false);
  EXPECT_FALSE(a->GetEnabled());
  EXPECT_FALSE(b->GetEnabled());
  EXPECT_TRUE(stranger->GetEnabled());
}

namespace {
// Reads the fill of a segment, counted from 0: 1 is full, 0 is empty. The Image must sit on the
// segment's first child, as nothing here checks for null.
float Fill(HaemalStrandInfo& info, int segment) {
  return info.mTrans[static_cast<std::size_t>(segment)]->GetChild(0)->GetGameObject()->GetComponent<engine::Image>()
      ->GetFillAmount();
}
}  // namespace

// A life of 3 gives two segments, one fewer than the life. The bar stays hidden until the first
// hit, and its background is 4 plus 16 per visible segment, here 36.
TEST(RoleHaemalStrandCtrl, LifeThreeEmptiesSegmentsFromTheLast) {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  auto* role = world.Create("role")->AddComponent<RoleHaemalStrandCtrl>();
  role->Init(3);
  HaemalStrandInfo* info = role->haemalStrandInfo.Get();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->currHP, 2);
  EXPECT_FALSE(info->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(info->mTrans[0]->GetGameObject()->GetActiveSelf());
  EXPECT_TRUE(info->mTrans[1]->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(info->mTrans[2]->GetGameObject()->GetActiveSelf());
  EXPECT_FLOAT_EQ(info->mContentBG->GetSizeDelta().x, 4.0f + 2 * 16.0f);

  // The argument counts segments from 1, so 2 drains index 1 and leaves index 0 full.
  role->OnBeingHit(2);
  EXPECT_TRUE(info->GetGameObject()->GetActiveSelf());
  world.StepSeconds(0.45);
  EXPECT_FLOAT_EQ(Fill(*info, 1), 1.0f);  // the tween waits 0.5 s
  world.StepSeconds(0.35);
  EXPECT_FLOAT_EQ(Fill(*info, 1), 0.0f);
  EXPECT_FLOAT_EQ(Fill(*info, 0), 1.0f);

  testsupport::LogCapture log;
  role->OnBeingHit(1);
  // At 0.8 s the last segment is empty but the bar still shows; by 1.4 s in all it has hidden
  // itself.
  world.StepSeconds(0.8);
  EXPECT_FLOAT_EQ(Fill(*info, 0), 0.0f);
  EXPECT_TRUE(info->GetGameObject()->GetActiveSelf());  // shown until 0.5 s after the effect
  world.StepSeconds(0.6);
  EXPECT_FALSE(info->GetGameObject()->GetActiveSelf());
  EXPECT_FALSE(log.Contains(engine::LogType::Error, "FX IS NULL"));

  // Out of range values change nothing.
  role->OnBeingHit(0);
  // With two segments, 0 and 9 match none. A valid hit would have shown the bar again, so its
  // staying hidden proves they were ignored.
  role->OnBeingHit(9);
  EXPECT_FALSE(info->GetGameObject()->GetActiveSelf());

  // The bar goes with its target.
  engine::Ref<engine::Transform> bar = role->hPTrans;
  // The Ref is copied out first because role must not be read once destroyed. It compares equal to
  // null when the bar is gone.
  ASSERT_NE(bar, nullptr);
  engine::Object::Destroy(role->GetGameObject());
  world.Step();
  EXPECT_EQ(bar, nullptr);
}

TEST(RoleHaemalStrandCtrl, FewerSegmentsThanLifeAreClamped) {
  testsupport::TestWorld world{targettests::ShippedSettings()};
  testsupport::ShippedContent content;
  // Capture has to begin before Init, which logs the warning.
  testsupport::LogCapture log;
  auto* role = world.Create("role")->AddComponent<RoleHaemalStrandCtrl>();
  // Life 8 asks for 7 segments, so all four are shown and the width stops at 4 + 4 * 16 = 68.
  role->Init(8);  // the shipped bar has four segments
  HaemalStrandInfo* info = role->haemalStrandInfo.Get();
  ASSERT_NE(info, nullptr);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(info->mTrans[static_cast<std::size_t>(i)]->GetGameObject()->GetActiveSelf());
  EXPECT_FLOAT_EQ(info->mContentBG->GetSizeDelta().x, 4.0f + 4 * 16.0f);
  EXPECT_EQ(log.Count(engine::LogType::Warning, "4 segments for 7"), 1);
  role->OnBeingHit(7);  // beyond the segments: ignored
  EXPECT_FALSE(info->GetGameObject()->GetActiveSelf());
}
