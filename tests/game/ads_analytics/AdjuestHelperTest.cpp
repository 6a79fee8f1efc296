#include <gtest/gtest.h>

#include "engine/Sdk/Adjust.h"
#include "engine/Sdk/SdkLog.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "support/SdkHarness.h"
#include "support/TestWorld.h"

using engine::sdk::Adjust;
using kelvo::AdjuestHelper;

// On a start that draws a new group: "abtesting", the first packages and the open event
// (empty token) reach the SDK before Init starts it with the production configuration;
// once it has attributed the install its id is the user id.
TEST(AdjuestHelper, GroupThenStartThenUserId) {
  testsupport::TestWorld world;
  testsupport::SdkHarness sdk;
  AdjuestHelper helper;
  helper.LogABTestingGroupId(3);
  EXPECT_TRUE(helper.GetHasInit());
  EXPECT_EQ(Adjust::SessionParameters(),
            (std::vector<std::pair<std::string, std::string>>{{"abtesting", "3"}}));
  EXPECT_EQ(sdk.Calls("Adjust", "sendFirstPackages"), 1);
  ASSERT_EQ(Adjust::TrackedEvents().size(), 1u);
  EXPECT_EQ(Adjust::TrackedEvents()[0].token, "");
  EXPECT_TRUE(Adjust::TrackedEvents()[0].callbackParameters.empty());
  EXPECT_TRUE(Adjust::TrackedEvents()[0].sentBeforeStart);

  helper.Init();
  const auto* config = Adjust::GetConfig();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->getAppToken(), "k8vq2mzn5rhy");
  EXPECT_EQ(config->getEnvironment(), engine::sdk::AdjustEnvironment::Production);
  EXPECT_TRUE(config->getAllowSuppressLogLevel());
  EXPECT_EQ(config->getLogLevel(), engine::sdk::AdjustLogLevel::Info);
  EXPECT_EQ(config->getDelayStart(), 5.0);
  EXPECT_EQ(config->getUrlStrategy(), "china");
  EXPECT_EQ(AdjuestHelper::GetUserId(), "");
  world.StepSeconds(1);  // the first packages cut the start delay short
  EXPECT_EQ(AdjuestHelper::GetUserId(), Adjust::GetScript().adid);
}

// The conversion event carries the whole reply unchanged; tokens come from the settings.
TEST(AdjuestHelper, ConversionEventUsesTheConfiguredToken) {
  testsupport::TestWorld::Config config;
  config.overrides = {"analytics.adjust.googleConversionToken=zz9yy8"};
  testsupport::TestWorld world(config);
  testsupport::SdkHarness sdk;
  const std::string reply = R"({"attributed":true, "errors":[]})";
  AdjuestHelper::LogGoogleConversion(reply);
  ASSERT_EQ(Adjust::TrackedEvents().size(), 1u);
  EXPECT_EQ(Adjust::TrackedEvents()[0].token, "zz9yy8");
  EXPECT_EQ(Adjust::TrackedEvents()[0].callbackParameters,
            (std::vector<std::pair<std::string, std::string>>{{"google_conversion", reply}}));
  // The SDK's call record keeps the token masked.
  const auto calls = engine::sdk::SdkLog::Calls("Adjust", "trackEvent");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0), "***");
}
