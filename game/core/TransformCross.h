#pragma once
// A placement: position, rotation (Euler degrees) and scale; camera and crosshair presets.
#include <glm/vec3.hpp>

struct TransformCross {
  TransformCross() = default;
  TransformCross(float px, float py, float pz, float rx, float ry, float rz, float sx, float sy, float sz)
      : position(px, py, pz), rotation(rx, ry, rz), scale(sx, sy, sz) {}

  glm::vec3 position{0};
  glm::vec3 rotation{0};
  glm::vec3 scale{0};
};
