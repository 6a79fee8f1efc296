#pragma once
// Geometry for the shot camera's paths.
#include <glm/vec3.hpp>
#include <span>

class CameraHelper {
 public:
  static constexpr int SAMPLES = 50;

  // The highest ground under a path of `total_time` seconds: 0 with fewer than two points;
  // else SAMPLES points at k × total_time / SAMPLES (k = 1 .. SAMPLES), on the straight line
  // from pos[1] to pos[0] for two points, on the quadratic curve of pos[0], pos[1], pos[2] for
  // more, each cast straight down; the highest hit's y, or minus infinity with no hit. A path
  // without time is sampled at its end.
  static float GetMaxHeight(float total_time, std::span<const glm::vec3> pos);
};
