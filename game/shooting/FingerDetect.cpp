/*
 * Classifies how far the touch lies from the crosshair, through two overloads that share Offset
 * and differ in their third argument: a float goes with the aim polygon test, a bool with plain
 * distance circles. Pass that argument with its exact type.
 */
#include "game/shooting/FingerDetect.h"

#include <glm/geometric.hpp>

#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"

FingerDetect::FingerDetect(engine::Camera* c, Hand handLike) : eyeCamera(c), polygonDetect(0.1f, handLike) {}

glm::vec3 FingerDetect::Offset(engine::Transform* cross, glm::vec3 touch) const {
  const glm::vec3 centre = cross->GetPosition();
  engine::Camera* cam = eyeCamera.Get();
  if (!cam) return glm::vec3(touch.x, touch.y, centre.z) - centre;
  return cam->ScreenToWorldPoint(glm::vec3(touch.x, touch.y, centre.z)) - centre;
}

FingerCover FingerDetect::detect(engine::Transform* cross, glm::vec3 touch, float aimRadio) {
  const glm::vec3 d = Offset(cross, touch);
  const PolygonStatus s = polygonDetect.inPolygon(glm::vec2(d.x, d.y));
  FingerCover out;
  const bool inside = s == PolygonStatus::Enter_Small || s == PolygonStatus::Enter_Big;
  // This overload answers only FullyCover or Far.
  out.cover = inside && aimRadio < NearFactor ? CoverCrosshair::FullyCover : CoverCrosshair::Far;
  out.distance = glm::length(d);
  return out;
}

FingerCover FingerDetect::detect(engine::Transform* cross, glm::vec3 touch, bool drawing) {
  const glm::vec3 d = Offset(cross, touch);
  const float factor = drawing ? DrawFactor : AimFactor;
  // At radius 0.1 the limits are 0.1, 0.2 and 0.35, or 0.15, 0.3 and 0.525 while drawing.
  const float r = CrosshairRadius;
  FingerCover out;
  out.distance = glm::length(d);
  if (out.distance < factor * r) {
    out.cover = CoverCrosshair::FullyCover;
  } else if (out.distance < factor * PartlyConverFactor * r) {
    out.cover = CoverCrosshair::PartlyCover;
    // Ranges from near 0 with the touch at the circle's bottom to near -12 at its top. When not
    // drawing, d.y 0.1 gives -3 - 6 = -9.
    out.expect_rotate = glm::vec2(-Rotate * d.y / (factor * PartlyConverFactor * r) - Rotate, 0.0f);
  } else if (out.distance < factor * NearFactor * r) {
    out.cover = CoverCrosshair::Near;
  } else {
    out.cover = CoverCrosshair::Far;
  }
  return out;
}
