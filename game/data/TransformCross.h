#pragma once
// A placement: position, Euler rotation in degrees and scale.
#include <glm/vec3.hpp>

struct TransformCross {
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};

  TransformCross() = default;
  TransformCross(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz)
      : position(px, py, pz), rotation(rx, ry, rz), scale(sx, sy, sz) {}
};
