/*
 * Checks which camera counts as main, and how a camera maps between screen pixels and world
 * points. Screen points carry their distance along the camera's forward axis in z. The pixel area
 * comes from the screen, or from the target texture once one is set, scaled by rect.
 */
#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "support/TestWorld.h"

using engine::Camera;

TEST(Camera, MainIsTheEnabledCameraTaggedMainCamera) {
  testsupport::TestWorld world;
  EXPECT_EQ(Camera::GetMain(), nullptr);
  auto* other = world.CreateWith<Camera>("Other");
  auto* main = world.CreateWith<Camera>("Main");
  EXPECT_EQ(Camera::GetMain(), nullptr);  // untagged cameras are not main
  main->GetGameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::GetMain(), main);
  // The tag alone does not suffice: the camera must be enabled and its object active, and losing
  // either leaves no main camera.
  main->SetEnabled(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
  main->SetEnabled(true);
  main->GetGameObject()->SetActive(false);
  EXPECT_EQ(Camera::GetMain(), nullptr);
  // The deactivated camera is left out of the list as well.
  EXPECT_EQ(Camera::GetAllCamerasCount(), 1);
  EXPECT_EQ(Camera::GetAllCameras()[0], other);
}

TEST(Camera, ScreenWorldScreenRoundTripThroughItsTransform) {
  testsupport::TestWorld world;
  auto* cam = world.CreateWith<Camera>("Main");
  auto* t = cam->GetTransform();
  t->SetPosition({3, 4, -12});
  t->SetEulerAngles({15, -20, 5});
  // In pixels, x runs from 480 to 1440 and y from 0 to 1080, so the sample points below include
  // two opposite corners.
  cam->rect = engine::Rect(0.25f, 0, 0.5f, 1);  // the middle half of a 1920 x 1080 screen
  EXPECT_FLOAT_EQ(cam->GetAspect(), 960.0f / 1080.0f);
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (glm::vec3 s : {glm::vec3(480, 0, 1), glm::vec3(1000, 700, 30), glm::vec3(1439, 1079, 500)}) {
      const glm::vec3 w = cam->ScreenToWorldPoint(s);
      const glm::vec3 back = cam->WorldToScreenPoint(w);
      EXPECT_NEAR(back.x, s.x, 0.05f) << ortho;
      EXPECT_NEAR(back.y, s.y, 0.05f) << ortho;
      EXPECT_NEAR(back.z, s.z, 1e-3f) << ortho;
      // The point is s.z in front of the camera along its forward axis.
      EXPECT_NEAR(glm::dot(w - t->GetPosition(), t->GetForward()), s.z, 1e-3f);
    }
  }
  // The centre of the viewport sits on the forward axis.
  cam->orthographic = false;
  // The viewport centre is 480 + 960 / 2 = 960 across and 1080 / 2 = 540 up.
  engine::Ray ray = cam->ScreenPointToRay({960, 540, 0});
  EXPECT_NEAR(glm::dot(ray.direction, t->GetForward()), 1.0f, 1e-5f);
  // A target texture sets the pixel rectangle.
  engine::RenderTexture rt(512, 512, 0, engine::RenderTextureFormat::ARGBHalf);
  cam->SetTargetTexture(&rt);
  // With the earlier rect the width would be half the texture, 256 instead of 512.
  cam->rect = engine::Rect(0, 0, 1, 1);
  EXPECT_EQ(cam->GetPixelWidth(), 512);
  EXPECT_NEAR(cam->WorldToScreenPoint(t->GetPosition() + t->GetForward() * 5.0f).x, 256.0f, 1e-3f);
  cam->Render();
  EXPECT_TRUE(cam->RenderToCubemap(&rt, 0x3F));
  // The two kinds of rendering are counted separately, so each count is 1.
  EXPECT_EQ(cam->GetRenderCount(), 1);
  EXPECT_EQ(cam->GetCubemapRenderCount(), 1);
}
