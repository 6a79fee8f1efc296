/*
 * Checks the device facts, the quality levels and the recorded GUI against a test world. Facts are
 * overridden by key=value texts handed to the world before it starts, and GUI input is queued
 * between steps for a later OnGUI to pick up.
 */
#include <gtest/gtest.h>

#include "engine/Core/Component.h"
#include "engine/Platform/GUI.h"
#include "engine/Platform/GUILayout.h"
#include "engine/Render/QualitySettings.h"
#include "engine/Platform/SystemInfo.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(SystemInfo, FactsComeFromSettings) {
  testsupport::TestWorld::Config config;
  config.overrides = {"systemInfo.graphicsDeviceType=OpenGLES2", "systemInfo.graphicsMemorySize=512",
                      "systemInfo.processorFrequency=1500", "quality.names=[\"Fast\",\"Good\"]",
                      "quality.level=5"};
  testsupport::TestWorld world(config);
  EXPECT_EQ(SystemInfo::GetGraphicsDeviceType(), GraphicsDeviceType::OpenGLES2);
  EXPECT_EQ(SystemInfo::GetGraphicsMemorySize(), 512);
  EXPECT_EQ(SystemInfo::GetProcessorFrequency(), 1500);
  EXPECT_EQ(QualitySettings::GetNames(), (std::vector<std::string>{"Fast", "Good"}));
  // Two names allow levels 0 and 1, so the configured 5 becomes 1; the setter below clamps -3 to 0
  // in the same way.
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);  // clamped
  QualitySettings::SetQualityLevel(0);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  QualitySettings::SetQualityLevel(-3);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(SystemInfo, DefaultsDescribeAPhoneAndThreeQualityLevels) {
  testsupport::TestWorld world;
  EXPECT_EQ(SystemInfo::GetGraphicsDeviceType(), GraphicsDeviceType::OpenGLES3);
  EXPECT_GT(SystemInfo::GetGraphicsMemorySize(), 0);
  EXPECT_EQ(QualitySettings::GetNames().size(), 3u);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

namespace {
// Each OnGUI makes five layout calls, which is the number of commands the test expects after a
// frame.
struct Console : Component {
  int clicks = 0;
  std::string field = "level";
  void OnGUI() override {
    GUILayout::BeginVertical();
    GUILayout::Label("FPS 60");
    if (GUILayout::Button("Clear")) ++clicks;
    field = GUILayout::TextField(field);
    GUILayout::EndVertical();
  }
};
}  // namespace

TEST(GUI, OnGuiControlsAreRecordedPerFrameAndClicksCanBeQueued) {
  testsupport::TestWorld world;
  auto* console = world.CreateWith<Console>("console");
  world.Step(1);
  EXPECT_TRUE(GUI::Drew("Label", "FPS 60"));
  EXPECT_TRUE(GUI::Drew("Button", "Clear"));
  EXPECT_EQ(GUI::Commands().size(), 5u);  // one frame's worth, not accumulated
  world.Step(1);
  EXPECT_EQ(GUI::Commands().size(), 5u);
  // The queued click is used up by one OnGUI: two frames follow, but the counter ends at 1.
  GUI::ClickNext("Clear");
  // The edit finds its field by the text it shows, "level"; the new text stays because OnGUI
  // stores what TextField returns.
  GUI::EditNext("level", "12");
  world.Step(2);
  EXPECT_EQ(console->clicks, 1);
  EXPECT_EQ(console->field, "12");
}
