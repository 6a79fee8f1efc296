/*
 * Checks that a failed rewarded ad, chosen through settings overrides, is reported by the frame
 * loop of a running TestWorld.
 */
#include <gtest/gtest.h>

#include "engine/Sdk/IronSource.h"
#include "engine/Sdk/SdkLog.h"
#include "support/TestWorld.h"

using namespace engine::sdk;

// In the running application the stand-ins are scripted from the settings and answer in
// the frame loop.
TEST(SdkFrames, SettingsScriptTheOutcomeAndFramesDeliverIt) {
  testsupport::TestWorld::Config config;
  // Availability comes after 0.1 s, so the 0.2 s stepped below is enough to make the ad ready.
  config.overrides = {"sdk.ironsource.rewardedShow=Failed", "sdk.ironsource.availabilityDelay=0.1"};
  testsupport::TestWorld world(config);
  ASSERT_TRUE(world.Started());
  int failed = 0, rewarded = 0;
  IronSourceEvents::onRewardedVideoAdShowFailedEvent += [&](IronSourceError) { ++failed; };
  IronSourceEvents::onRewardedVideoAdRewardedEvent += [&](IronSourcePlacement) { ++rewarded; };
  IronSource::Agent().init("a9c1f07b", {IronSourceAdUnits::REWARDED_VIDEO});
  world.StepSeconds(0.2);
  ASSERT_TRUE(IronSource::Agent().isRewardedVideoAvailable());
  IronSource::Agent().showRewardedVideo();
  world.Step(1);
  EXPECT_EQ(failed, 1);
  // Three more seconds would expose a repeated failure or a late reward.
  world.StepSeconds(3);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(rewarded, 0);
}
