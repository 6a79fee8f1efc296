#include <gtest/gtest.h>

#include "engine/Sdk/Adjust.h"
#include "engine/Sdk/Facebook.h"
#include "game/ads_analytics/analytics/FacebookDeeplink.h"
#include "support/LogCapture.h"
#include "support/SdkHarness.h"

using engine::sdk::Adjust;
using engine::sdk::Facebook;

// One check asks the SDK once; a link with a target URL reaches attribution once, with the
// raw result as "fb_deeplink"; a result without one ends after the first log line.
TEST(FacebookDeeplink, FoundLinkGoesToAttributionOnce) {
  for (const bool withLink : {true, false}) {
    SCOPED_TRACE(withLink ? "link" : "no link");
    testsupport::SdkHarness sdk;
    testsupport::LogCapture log;
    const std::string raw = R"({"target_url":"boltmere://level/3"})";
    Facebook::GetScript().deferredRawResult = raw;
    Facebook::GetScript().deferredTargetUrl = withLink ? "boltmere://level/3" : "";
    kelvo::FacebookDeeplink::Check();
    EXPECT_TRUE(Adjust::TrackedEvents().empty());  // never inside the call
    sdk.Seconds(2);
    EXPECT_EQ(sdk.Calls("Facebook", "FetchDeferredAppLinkData"), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "FacebookDeeplink check"));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "FacebookDeeplink DeepLinkCallback " + raw));
    const auto& tracked = Adjust::TrackedEvents();
    if (!withLink) {
      EXPECT_TRUE(tracked.empty());
      continue;
    }
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].token, "b7tq3e");
    ASSERT_EQ(tracked[0].callbackParameters.size(), 1u);
    EXPECT_EQ(tracked[0].callbackParameters[0].first, "fb_deeplink");
    EXPECT_EQ(tracked[0].callbackParameters[0].second, raw);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, "boltmere://level/3"));
  }
}
