/*
 * Converts points between world, viewport and screen space and builds rays and matrices from the
 * same pose and lens. World points pass through the camera's own frame, where HalfExtentsAt gives
 * the size of the view at a depth; screen points pass through viewport space. The depth travels
 * along in z, because the way back to the world needs it.
 */
#include "engine/Render/Projection.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// With a 60 degree view at z = 10, h is 10 * tan(30 degrees), about 5.77; a negative z gives
// negative extents.
glm::vec2 Projection::HalfExtentsAt(float z) const {
  if (orthographic) return {orthographicSize * aspect, orthographicSize};
  const float h = z * std::tan(glm::radians(fieldOfView) * 0.5f);
  return {h * aspect, h};
}

glm::vec3 Projection::WorldToViewportPoint(glm::vec3 world) const {
  const glm::vec3 v = glm::inverse(rotation) * (world - position);
  // At zero depth the extents are zero too, so the centre of the view is returned instead of
  // dividing by them.
  if (!orthographic && v.z == 0.0f) return {0.5f, 0.5f, 0.0f};
  // Perspective divides by the depth: points behind the camera come out mirrored, as a
  // projection does; the negative z tells callers they are behind.
  const glm::vec2 half = HalfExtentsAt(orthographic ? 1.0f : v.z);
  return {0.5f + 0.5f * v.x / half.x, 0.5f + 0.5f * v.y / half.y, v.z};
}

glm::vec3 Projection::ViewportToWorldPoint(glm::vec3 vp) const {
  const glm::vec2 half = HalfExtentsAt(vp.z);
  const glm::vec3 v{(vp.x * 2.0f - 1.0f) * half.x, (vp.y * 2.0f - 1.0f) * half.y, vp.z};
  return position + rotation * v;
}

glm::vec3 Projection::ViewportToScreenPoint(glm::vec3 vp) const {
  return {pixelX + vp.x * pixelWidth, pixelY + vp.y * pixelHeight, vp.z};
}

glm::vec3 Projection::ScreenToViewportPoint(glm::vec3 s) const {
  // An empty pixel rectangle gives 0 rather than a division by zero.
  return {pixelWidth != 0 ? (s.x - pixelX) / pixelWidth : 0.0f,
          pixelHeight != 0 ? (s.y - pixelY) / pixelHeight : 0.0f, s.z};
}

glm::vec3 Projection::WorldToScreenPoint(glm::vec3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Projection::ScreenToWorldPoint(glm::vec3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Projection::ViewportPointToRay(glm::vec3 vp) const {
  Ray ray;
  ray.origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  if (orthographic) {
    ray.direction = rotation * glm::vec3(0, 0, 1);
  } else {
    const glm::vec3 d = ray.origin - position;
    const float len = glm::length(d);
    // With the near plane at 0 the origin is the camera position itself, which leaves nothing to
    // normalise, so forward is used.
    ray.direction = len > 0.0f ? d / len : rotation * glm::vec3(0, 0, 1);
  }
  return ray;
}

Ray Projection::ScreenPointToRay(glm::vec3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

glm::mat4 Projection::WorldToCameraMatrix() const {
  glm::mat4 m = glm::mat4_cast(glm::inverse(rotation));
  // glm::translate multiplies on the right: a point is first moved by -position, then turned by
  // the inverse rotation.
  return glm::translate(m, -position);
}

glm::mat4 Projection::ProjectionMatrix() const {
  if (orthographic) {
    const glm::vec2 half = HalfExtentsAt(1.0f);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

}  // namespace engine
