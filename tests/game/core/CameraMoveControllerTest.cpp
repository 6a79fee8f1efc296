/*
 * Checks the controller's static helpers without a world, then loads a shipped scene to see that
 * the controller does not outlive its first frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "game/core/CameraMoveController.h"
#include "support/ShippedContent.h"
#include "support/TestWorld.h"

TEST(CameraMoveController, AspectFromFieldOfView) {
  // The expected value is tan(25°) / tan(fov / 2), with 50 degrees as the reference that gives 1.
  // A fov of 30 gives about 0.4663 / 0.2679 = 1.74, and 90 gives 0.4663 because tan(45°) is 1. For
  // 0 the formula would divide by zero, so 1 is expected instead.
  struct Case {
    int fov;
    float want;
  } cases[] = {
      {0, 1.0f},
      {50, 1.0f},
      {30, static_cast<float>(std::tan(25.0 * M_PI / 180) / std::tan(15.0 * M_PI / 180))},
      {90, static_cast<float>(std::tan(25.0 * M_PI / 180))},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(CameraMoveController::GetAspectFromFov(c.fov), c.want, 1e-5f) << c.fov;
  EXPECT_TRUE(CameraMoveController::IsDistancesign("Sign@30"));
  EXPECT_FALSE(CameraMoveController::IsDistancesign("Target_1(Clone)"));
}

// The shipped authoring scene keeps its camera but not the authoring controller.
TEST(CameraMoveController, ShippedAuthoringCameraIsGoneAfterOneFrame) {
  testsupport::TestWorld world;
  testsupport::ShippedContent shipped;
  ASSERT_NE(world.LoadScene("LevelAuthoring"), nullptr);
  world.Step();
  engine::GameObject* camera = engine::GameObject::Find("Main Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_NE(camera->GetComponent<engine::Camera>(), nullptr);
  EXPECT_EQ(camera->GetComponent<CameraMoveController>(), nullptr);
  EXPECT_EQ(engine::GameObject::FindObjectOfType<CameraMoveController>(true), nullptr);
}
