/*
 * Copies the splash scene from the source tree into a test world, steps it, and compares the
 * logger's own count with the lines it wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/Core/GameObject.h"
#include "engine/Platform/Application.h"
#include "engine/Scene/FrameLogger.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

// The shipped start scene loads as it is and its logger counts the frames it was updated in.
TEST(FrameLogger, ShippedSplashSceneCountsItsFrames) {
  std::ifstream in(std::string(BOLTMERE_SOURCE_DIR) + "/content/scenes/Splash.json");
  std::stringstream splash;
  splash << in.rdbuf();
  testsupport::TestWorld world;
  world.WriteContent("scenes/Splash.json", splash.str());
  testsupport::LogCapture log;
  ASSERT_TRUE(world.LoadScene("Splash")) << log.Text();
  auto* logger = engine::GameObject::FindObjectOfType<engine::FrameLogger>();
  ASSERT_TRUE(logger);
  world.Step(120);
  EXPECT_EQ(logger->GetFramesSeen(), 120);
  // Two progress lines are expected in 120 frames. They are counted before the quit, which brings
  // out a further line with the total.
  EXPECT_EQ(log.Count(engine::LogType::Info, "splash: saw"), 2);
  engine::Application::SendQuit();
  EXPECT_TRUE(log.Contains(engine::LogType::Info, "saw 120 frames in all"));
}
