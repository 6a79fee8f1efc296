/*
 * Checks that the UI reaches a camera through the bridge's callbacks and that an animated alpha
 * curve ends up in an image's colour. The first half projects a world point to the screen and back
 * to a ray; the second plays a clip and steps the world.
 */
#include <gtest/gtest.h>

#include "engine/Animation/Animation.h"
#include "engine/Core/GameObject.h"
#include "engine/Render/Camera.h"
#include "engine/Render/UiBridge.h"
#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/RawImage.h"
#include "support/TestWorld.h"

TEST(UiBridge, UiSeesCamerasAndAlphaCurvesReachGraphics) {
  testsupport::TestWorld world;
  auto* cam = world.CreateWith<engine::Camera>("Main");
  cam->GetGameObject()->SetTag("MainCamera");
  cam->GetTransform()->SetPosition({0, 1, -10});
  // The callback itself is tested before it is called, since calling an empty one would throw.
  ASSERT_TRUE(engine::CanvasCameraBridge::mainCamera);
  EXPECT_EQ(engine::CanvasCameraBridge::mainCamera(), cam);
  const glm::vec3 world0(1, 2, 3);
  auto screen = engine::CanvasCameraBridge::worldToScreenPoint(cam, world0);
  ASSERT_TRUE(screen);
  EXPECT_NEAR(glm::distance(*screen, cam->WorldToScreenPoint(world0)), 0.0f, 1e-4f);
  auto ray = engine::CanvasCameraBridge::screenPointToRay(cam, glm::vec2(screen->x, screen->y));
  ASSERT_TRUE(ray);
  // The ray through the point's pixel passes through the point.
  const glm::vec3 to = world0 - ray->origin;
  // The cross product of two unit vectors has the sine of their angle as its length, so zero means
  // the ray runs along the line to the point.
  EXPECT_NEAR(glm::length(glm::cross(glm::normalize(to), ray->direction)), 0.0f, 1e-4f);
  EXPECT_FALSE(engine::CanvasCameraBridge::screenPointToRay(nullptr, glm::vec2(0)));

  engine::AnimationClip fade;
  fade.SetName("fade");
  fade.length = 1.0f;
  fade.SetCurve("", engine::ClipProperty::Alpha, engine::AnimationCurve::Linear(0, 1, 1, 0));
  engine::GameObject* icon = world.Create("Icon");
  auto* image = icon->AddComponent<engine::RawImage>();
  auto* anim = icon->AddComponent<engine::Animation>();
  anim->SetClip(&fade);
  anim->Play();
  // Alpha falls from 1 to 0 in one second; 45 frames at 60 a second are 0.75 s, which leaves 0.25.
  world.Step(45);
  EXPECT_NEAR(image->color.a, 0.25f, 1e-3f);
}
