// The activity door: made, it keeps its object and finds the current activity; calls reach the
// activity through the bridge by the game's own method names; the ad partner's entry points do
// nothing; a new run starts without an activity.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Platform/JavaBridge.h"
#include "engine/Platform/Settings.h"
#include "game/core/kelvo/NativeInterface.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using kelvo::NativeInterface;

// A name that is not a literal of the game's code does not become a method name.
static_assert(!std::is_convertible_v<std::string, kelvo::NativeMethod>);
static_assert(!std::is_convertible_v<const char*, kelvo::NativeMethod>);

TEST(NativeInterface, CallsTheCurrentActivityByTheGamesMethodNames) {
  {
    testsupport::TestWorld world;
    EXPECT_TRUE(NativeInterface::context().IsNull());
    EXPECT_EQ(NativeInterface::_activityCls(), nullptr);
    auto* door = world.CreateWith<NativeInterface>("NativeInterface");
    EXPECT_TRUE(door->GetGameObject()->GetScene()->IsPersistent());
    ASSERT_NE(NativeInterface::_activityCls(), nullptr);
    EXPECT_EQ(NativeInterface::_activityCls()->GetClassName(), engine::JavaBridge::PLAYER_CLASS);
    EXPECT_EQ(NativeInterface::context().GetClassName(), "android.app.Activity");

    EXPECT_EQ(NativeInterface::Invoke<std::string>("getPackageName"),
              engine::Settings::GetString("application.identifier"));
    EXPECT_EQ(engine::JavaBridge::Count("android.app.Activity", "getPackageName"), 1);
    {
      testsupport::LogCapture log;
      EXPECT_EQ(NativeInterface::Invoke<int>("openNotchSettings", 3), 0);
      EXPECT_TRUE(log.Contains(engine::LogType::Warning, "openNotchSettings")) << log.Text();
    }

    const auto before = engine::JavaBridge::Calls().size();
    NativeInterface::InvokeBytedance("showSplashAd", 1);
    EXPECT_EQ(NativeInterface::InvokeBytedance<int>("loadRewardAd"), 0);
    NativeInterface::RefreshLayoutByAndroid("1080x2340@notch");
    EXPECT_EQ(engine::JavaBridge::Calls().size(), before);
  }
  testsupport::TestWorld next;
  EXPECT_TRUE(NativeInterface::context().IsNull());
}
