#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/Render/Projection.h"

using engine::Projection;

namespace {
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps, const char* what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}

Projection Lens(bool ortho) {
  Projection p;
  p.position = {1, 2, -10};
  p.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) *
               glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
  p.orthographic = ortho;
  p.fieldOfView = 60;
  p.orthographicSize = 4;
  p.pixelX = 100;
  p.pixelY = 50;
  p.pixelWidth = 800;
  p.pixelHeight = 600;
  p.aspect = 800.0f / 600.0f;
  return p;
}
}  // namespace

TEST(Projection, KnownPointsPerspectiveAndOrthographic) {
  Projection p;  // at the origin looking along +z, 1920 x 1080, 60 degrees
  // A point on the axis is the screen centre; its z is the distance in front.
  ExpectNear(p.WorldToScreenPoint({0, 0, 5}), {960, 540, 5}, 1e-3f, "centre");
  // The top edge at depth d is at y = d * tan(30 degrees); x grows to the right (+x).
  const float top = 10 * std::tan(glm::radians(30.0f));
  ExpectNear(p.WorldToViewportPoint({0, top, 10}), {0.5f, 1.0f, 10}, 1e-5f, "top edge");
  ExpectNear(p.WorldToViewportPoint({top * p.aspect, 0, 10}), {1.0f, 0.5f, 10}, 1e-5f, "right edge");
  // Behind the camera the depth is negative.
  EXPECT_LT(p.WorldToViewportPoint({0, 0, -3}).z, 0.0f);
  p.orthographic = true;
  p.orthographicSize = 5;
  ExpectNear(p.WorldToViewportPoint({0, 5, 123}), {0.5f, 1.0f, 123}, 1e-5f, "ortho top");
  ExpectNear(p.WorldToScreenPoint({-5 * p.aspect, -5, 1}), {0, 0, 1}, 1e-3f, "ortho bottom left");
}

TEST(Projection, ScreenWorldScreenRoundTrips) {
  for (bool ortho : {false, true}) {
    Projection p = Lens(ortho);
    for (glm::vec3 s : {glm::vec3(100, 50, 0.3f), glm::vec3(512.5f, 333, 7), glm::vec3(899, 649, 250),
                        glm::vec3(-40, 900, 2)}) {
      glm::vec3 world = p.ScreenToWorldPoint(s);
      ExpectNear(p.WorldToScreenPoint(world), s, 2e-2f, ortho ? "ortho" : "perspective");
    }
    // A ray through a screen point passes through the world points of that pixel.
    engine::Ray ray = p.ScreenPointToRay({300, 200, 0});
    glm::vec3 far = p.ScreenToWorldPoint({300, 200, 40});
    glm::vec3 toFar = far - ray.origin;
    ExpectNear(glm::normalize(toFar), ray.direction, 1e-4f, "ray direction");
    ExpectNear(ray.origin, p.ScreenToWorldPoint({300, 200, p.nearClipPlane}), 1e-4f,
               "ray origin on near plane");
  }
}

TEST(Projection, MatricesAgreeWithPointMaths) {
  Projection p = Lens(false);
  glm::vec3 world = p.ScreenToWorldPoint({420, 380, 12});
  glm::vec4 clip = p.ProjectionMatrix() * p.WorldToCameraMatrix() * glm::vec4(world, 1);
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  glm::vec3 vp = p.WorldToViewportPoint(world);
  EXPECT_NEAR(ndc.x, vp.x * 2 - 1, 1e-4f);
  EXPECT_NEAR(ndc.y, vp.y * 2 - 1, 1e-4f);
  EXPECT_NEAR(clip.w, 12, 1e-3f);
}
