#pragma once
// A quadratic Bézier curve through three control points (the flight curve of a shot).
#include <glm/vec3.hpp>

namespace KT::Util {

class Bezier {
 public:
  Bezier(glm::vec3 p0_, glm::vec3 p1_, glm::vec3 p2_) : p0(p0_), p1(p1_), p2(p2_) {}
  // t is clamped to [0, 1]: (1 − t)² p0 + 2t(1 − t) p1 + t² p2.
  glm::vec3 GetPointAtTime(float t) const {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
  }

  glm::vec3 p0, p1, p2;
};

}  // namespace KT::Util
