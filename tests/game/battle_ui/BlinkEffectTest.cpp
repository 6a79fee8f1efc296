// The blink: close on unscaled time, the callback once when covered, wait for the open signal
// (an early one counts, one from before the blink does not), open, hide.
#include <gtest/gtest.h>

#include "LevelFlowWorld.h"

using levelflowtest::LevelFlowWorld;

namespace {
void Blink(engine::Action<> callback) { Messenger::Broadcast("OpenBlinkEffect", callback); }
bool Shown(LevelFlowWorld& w) { return w.blink->GetGameObject()->GetActiveSelf(); }
}  // namespace

TEST(BlinkEffect, ClosesRunsCallbackOnceWaitsForOpenEyeAndHides) {
  LevelFlowWorld w;
  ASSERT_FALSE(Shown(w));            // hides itself on its first frame
  engine::Time::SetTimeScale(0.0f);  // unscaled: works while paused
  int calls = 0;
  Blink(engine::Action<>([&calls] { ++calls; }));
  EXPECT_TRUE(Shown(w));
  w.world.StepSeconds(0.4);  // 0.5 s to cover
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(w.blinkImage->color.a, 0.8f, 0.05f);
  w.world.StepSeconds(0.2);
  EXPECT_EQ(calls, 1);
  w.world.StepSeconds(2.0);  // covered until the signal
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Shown(w));
  EXPECT_GE(w.blinkImage->color.a, BlinkEffect::COVERED_ALPHA);
  Messenger::Broadcast("BlinkEffectOpenEye");
  w.world.StepSeconds(0.3);
  EXPECT_TRUE(Shown(w));
  EXPECT_LT(w.blinkImage->color.a, 0.9f);
  w.world.StepSeconds(0.3);
  EXPECT_FALSE(Shown(w));
  EXPECT_EQ(calls, 1);
}

TEST(BlinkEffect, EarlyOpenEyeCountsAndStaleOneDoesNot) {
  {
    LevelFlowWorld w;
    Blink(nullptr);
    w.world.StepSeconds(0.1);
    Messenger::Broadcast("BlinkEffectOpenEye");  // still closing
    w.world.StepSeconds(1.2);                    // covers in 0.5 s, then opens in 0.5 s
    EXPECT_FALSE(Shown(w));
  }
  {
    LevelFlowWorld w;
    Messenger::Broadcast("BlinkEffectOpenEye");  // before the blink: cleared by it
    Blink(nullptr);
    w.world.StepSeconds(2.0);
    EXPECT_TRUE(Shown(w));
    EXPECT_GE(w.blinkImage->color.a, BlinkEffect::COVERED_ALPHA);
  }
}

// A second blink while closing restarts it with the new callback; the old one never runs.
TEST(BlinkEffect, RestartDropsTheOldCallback) {
  LevelFlowWorld w;
  int first = 0, second = 0;
  Blink(engine::Action<>([&first] { ++first; }));
  w.world.StepSeconds(0.3);
  Blink(engine::Action<>([&second] { ++second; }));
  EXPECT_LT(w.blinkImage->color.a, 0.05f);
  w.world.StepSeconds(0.6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}
