#pragma once
// The exact maths of a camera view as a plain value: pose, lens and the pixel rectangle it
// draws into. Left-handed, y up, z forward; viewport (0,0) is the bottom left of the pixel
// rectangle and (1,1) its top right; screen points are pixels from the bottom left of the
// screen; the z of viewport and screen points is the distance in front of the camera along
// its forward axis, in world units.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Projection {
  glm::vec3 position{0, 0, 0};
  glm::quat rotation{1, 0, 0, 0};
  bool orthographic = false;
  float fieldOfView = 60.0f;      // vertical, degrees
  float orthographicSize = 5.0f;  // half the view height, world units
  float aspect = 16.0f / 9.0f;    // width / height
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  // The pixel rectangle: bottom-left corner and size.
  float pixelX = 0, pixelY = 0, pixelWidth = 1920, pixelHeight = 1080;

  glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
  glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;
  glm::vec3 ViewportToScreenPoint(glm::vec3 viewport) const;
  // From the near plane through the point; parallel to forward when orthographic.
  Ray ViewportPointToRay(glm::vec3 viewport) const;
  Ray ScreenPointToRay(glm::vec3 screen) const;

  // View space is the camera's own frame (z forward); the projection maps the view volume to
  // clip space with depth in [-1, 1] from near to far.
  glm::mat4 WorldToCameraMatrix() const;
  glm::mat4 ProjectionMatrix() const;

 private:
  // Half extents of the view at view depth `z` (ortho: independent of z).
  glm::vec2 HalfExtentsAt(float z) const;
};

}  // namespace engine
