#include <gtest/gtest.h>

#include "engine/Platform/AndroidJavaClass.h"
#include "engine/App/Application.h"
#include "engine/Platform/JavaBridge.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace engine;

// The calls the game makes through the bridge, answered by the built-in stand-ins from the
// settings.
TEST(JavaBridge, StandInsAnswerTheGamesCalls) {
  testsupport::TestWorld::Config config;
  // These values come back further down through getString, inBlacklist and getOSVersion.
  config.overrides = {"android.androidId=abc123def4567890", "android.inBlacklist=true",
                      "android.osVersion=12"};
  testsupport::TestWorld world(config);
  ASSERT_TRUE(world.Started());
  AndroidJavaClass player(JavaBridge::PLAYER_CLASS);
  AndroidJavaObject activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(activity.IsNull());
  EXPECT_EQ(activity.GetClassName(), "android.app.Activity");

  AndroidJavaObject vibrator = activity.Call<AndroidJavaObject>("getSystemService", "vibrator");
  ASSERT_FALSE(vibrator.IsNull());
  vibrator.Call("vibrate", std::int64_t{40});
  EXPECT_EQ(JavaBridge::Count("android.os.Vibrator", "vibrate"), 1);
  // Arguments are recorded as text, and a 64-bit integer carries an L suffix, so 40 is kept as
  // "40L". The explicit std::int64_t in the call is what selects that form.
  EXPECT_EQ(JavaBridge::Calls().back().args, (std::vector<std::string>{"40L"}));

  AndroidJavaObject resolver = activity.Call<AndroidJavaObject>("getContentResolver");
  AndroidJavaClass secure("android.provider.Settings$Secure");
  // The resolver handle goes in as an ordinary argument, while the key "android_id" selects the
  // configured id.
  EXPECT_EQ(secure.CallStatic<std::string>("getString", resolver, "android_id"), "abc123def4567890");

  AndroidJavaClass utils("com.vanto.boltmere3.Utils");
  EXPECT_EQ(utils.CallStatic<std::string>("getAppVersion", activity), Application::GetVersion());
  EXPECT_EQ(utils.CallStatic<std::string>("getOSVersion"), "12");
  EXPECT_FALSE(utils.CallStatic<std::string>("getGoogleConversionUserAgent", activity).empty());
  EXPECT_TRUE(AndroidJavaClass("com.morvexa.UniUtils").CallStatic<bool>("inBlacklist"));
  AndroidJavaClass banner("com.vanto.boltmere3.IronSourceHelper");
  banner.CallStatic("showBanner", activity);
  banner.CallStatic("showBanner", activity);
  // Calls are counted per class and method, so repeated calls add up.
  EXPECT_EQ(JavaBridge::Count("com.vanto.boltmere3.IronSourceHelper", "showBanner"), 2);
}

TEST(JavaBridge, UnknownClassesMethodsAndWrongTypesWarnAndAnswerDefaults) {
  testsupport::TestWorld world;
  testsupport::LogCapture log;
  EXPECT_EQ(AndroidJavaClass("com.example.Missing").CallStatic<int>("anything"), 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "unknown class com.example.Missing"));
  EXPECT_EQ(AndroidJavaClass("com.vanto.boltmere3.Utils").CallStatic<std::string>("getNothing"), "");
  EXPECT_TRUE(log.Contains(LogType::Warning, "getNothing"));
  // A string answer asked for as a number.
  EXPECT_EQ(AndroidJavaClass("com.vanto.boltmere3.Utils").CallStatic<int>("getOSVersion"), 0);
  EXPECT_TRUE(log.Contains(LogType::Warning, "did not answer a number"));
  // A default-built handle is null; calling through it gives false and a warning.
  AndroidJavaObject none;
  EXPECT_FALSE(none.Call<bool>("hasVibrator"));
  EXPECT_TRUE(log.Contains(LogType::Warning, "null object"));
}
