#pragma once
// LEAST FORM, until the finger detection lands: the classification the aim assist asks for.
// It never reports the finger covering the crosshair, so the assist stays hidden (-1).
#include <glm/vec3.hpp>

#include "engine/Core/Transform.h"
#include "engine/Render/Camera.h"
#include "game/data/Hand.h"

class FingerDetect {
 public:
  enum class Result { None = 0, FullyCover = 1 };
  FingerDetect(engine::Camera*, Hand) {}
  Result detect(engine::Transform*, glm::vec3, float) { return Result::None; }
  float distance = 0.0f;
  static constexpr float CrosshairRadius = 0.1f;
};
