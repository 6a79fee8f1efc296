#include <gtest/gtest.h>

#include <string>

#include "engine/Platform/Settings.h"
#include "game/ads_analytics/ads/IronsrcAdProvider.h"
#include "game/ads_analytics/analytics/AdjuestHelper.h"
#include "game/ads_analytics/analytics/GoogleConversion.h"
#include "game/ads_analytics/analytics/TalkingDataEvent.h"
#include "support/TestWorld.h"

// The shipped settings hold every analytics and ads key and token with the value the code falls
// back to, and list each as a secret, so none of them can reach a log line.
TEST(AnalyticsSettings, ShippedSettingsHoldTheKeysAsSecrets) {
  testsupport::TestWorld world;
  ASSERT_TRUE(engine::Settings::Load(BOLTMERE_CONTENT_DIR, world.DataPath().string(), {}));
  const std::pair<const char*, const char*> keys[] = {
      {TalkingDataEvent::APP_ID_SETTING, TalkingDataEvent::APP_ID_DEFAULT},
      {kelvo::AdjuestHelper::APP_TOKEN_SETTING, kelvo::AdjuestHelper::APP_TOKEN_DEFAULT},
      {kelvo::AdjuestHelper::EVT_GOOGLE_CONVERSION_SETTING,
       kelvo::AdjuestHelper::EVT_GOOGLE_CONVERSION_DEFAULT},
      {kelvo::AdjuestHelper::EVT_FB_DEEPLINK_SETTING, kelvo::AdjuestHelper::EVT_FB_DEEPLINK_DEFAULT},
      {kelvo::AdjuestHelper::EVT_AD_IMPRESSION_SETTING, ""},
      {kelvo::GoogleConversion::DEV_TOKEN_SETTING, kelvo::GoogleConversion::DEV_TOKEN_DEFAULT},
      {kelvo::GoogleConversion::LINK_ID_SETTING, kelvo::GoogleConversion::LINK_ID_DEFAULT},
      {kelvo::IronsrcAdProvider::APP_KEY_SETTING, kelvo::IronsrcAdProvider::APP_KEY_DEFAULT},
  };
  for (const auto& [key, value] : keys) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(engine::Settings::Has(key));
    EXPECT_EQ(engine::Settings::GetString(key, "<unset>"), value);
    EXPECT_TRUE(engine::Settings::IsSecret(key));
  }
}
