#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Sdk/Facebook.h"
#include "game/ads_analytics/analytics/FacebookSDKMgr.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::sdk::Facebook;

// Created before the SDK is up, the component starts it and activates the app once it is;
// when the SDK is already up it only activates; a failed start is logged.
TEST(FacebookSDKMgr, StartsOrActivatesTheSdk) {
  struct Case {
    const char* what;
    bool upAtStart;
    bool initialises;
    int inits;
    int activations;
    bool failureLogged;
  };
  const Case cases[] = {
      {"starts the SDK", false, true, 1, 1, false},
      {"already up", true, true, 0, 1, false},
      {"start fails", false, false, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TestWorld world;
    testsupport::SdkHarness sdk;
    Facebook::GetScript().initialisedAtStart = c.upAtStart;
    Facebook::GetScript().initialises = c.initialises;
    testsupport::LogCapture log;
    world.CreateWith<FacebookSDKMgr>("FacebookSDKMgr");
    world.StepSeconds(0.5);
    EXPECT_EQ(sdk.Calls("Facebook", "Init"), c.inits);
    EXPECT_EQ(Facebook::ActivateCount(), c.activations);
    EXPECT_EQ(log.Contains(engine::LogType::Info, "Failed to Initialize the Facebook SDK"), c.failureLogged);
  }
}

// While the SDK hides the game, game time stands still; when it shows the game again the
// time scale is the one the game had (a paused battle stays paused).
TEST(FacebookSDKMgr, HidingFreezesTimeAndShowingGivesTheScaleBack) {
  for (const float before : {1.0f, 0.5f, 0.0f}) {
    SCOPED_TRACE(before);
    testsupport::TestWorld world;
    testsupport::SdkHarness sdk;
    world.CreateWith<FacebookSDKMgr>("FacebookSDKMgr");
    world.StepSeconds(0.5);
    engine::Time::SetTimeScale(before);
    Facebook::SimulateHide(false);
    world.Step(2);
    EXPECT_EQ(engine::Time::GetTimeScale(), 0.0f);
    Facebook::SimulateHide(false);
    world.Step(2);
    Facebook::SimulateHide(true);
    world.Step(2);
    EXPECT_EQ(engine::Time::GetTimeScale(), before);
  }
}
