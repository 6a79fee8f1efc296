/*
 * Casts a ray through a screen point onto the plane of a rect and works with the point where it
 * lands. Each query builds on the one before: world point, local point, then containment.
 * Containment is tested in local space, so a rotated rect needs no special case, and a failed step
 * is passed up as false.
 */
#include "engine/UI/RectTransformUtility.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/UI/CanvasCameraBridge.h"
#include "engine/UI/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 sp,
                                                              const Component* camera, glm::vec3& world) {
  if (!rect) return false;
  UiRay ray;
  // This ray, straight along z, stays in use without a camera or when the bridge hook is unset.
  ray.origin = glm::vec3(sp, -1.0f);
  ray.direction = glm::vec3(0.0f, 0.0f, 1.0f);
  if (camera && CanvasCameraBridge::screenPointToRay) {
    auto r = CanvasCameraBridge::screenPointToRay(camera, sp);
    if (!r) return false;
    ray = *r;
  }
  // This call also syncs the rect and its ancestors, which GetPosition here and
  // InverseTransformPoint in the caller rely on.
  auto corners = rect->GetWorldCorners();
  glm::vec3 normal = glm::cross(corners[1] - corners[0], corners[3] - corners[0]);
  float len = glm::length(normal);
  if (len <= 0.0f) {
    // A degenerate rect: use its rotation's plane.
    normal = rect->GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  } else {
    normal /= len;
  }
  float denom = glm::dot(normal, ray.direction);
  // The ray runs parallel to the plane, so there is no single hit point.
  if (std::fabs(denom) < 1e-8f) return false;
  // The normal appears above and below the line, so its sign cancels out. An overlay rect at z 5
  // with the origin at z -1 gives t = 6.
  float t = glm::dot(normal, rect->GetPosition() - ray.origin) / denom;
  world = ray.origin + ray.direction * t;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 sp,
                                                              const Component* camera, glm::vec2& local) {
  glm::vec3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, sp, camera, world)) return false;
  local = glm::vec2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 sp,
                                                        const Component* camera) {
  glm::vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, sp, camera, local)) return false;
  Rect r = rect->GetRect();
  // Absorbs rounding from the matrix round trip, which could push a point on an edge just outside.
  const float eps = 1e-4f;
  return local.x >= r.xMin() - eps && local.x <= r.xMax() + eps && local.y >= r.yMin() - eps &&
         local.y <= r.yMax() + eps;
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Component* camera, glm::vec3 world) {
  if (camera && CanvasCameraBridge::worldToScreenPoint) {
    if (auto p = CanvasCameraBridge::worldToScreenPoint(camera, world)) return glm::vec2(*p);
  }
  return glm::vec2(world);
}

glm::vec2 RectTransformUtility::RectCentreOnScreen(const RectTransform* rect, const Component* camera) {
  auto c = rect->GetWorldCorners();
  // These are opposite corners, so their midpoint is the centre whatever the pivot.
  return WorldToScreenPoint(camera, (c[0] + c[2]) * 0.5f);
}

}  // namespace engine
