#pragma once
// How a battlefield is lit, as targets and equipment ask it: sun direction and colour, shadow
// colour, and what the wind does to the sky. The battlefield root's plug-in implements it;
// the equipment materials (game/loading's RendererGather) read the sun from it too.
#include <glm/vec3.hpp>

#include "engine/Core/Math.h"

class IBaseField {
 public:
  virtual ~IBaseField() = default;
  virtual void windTakeEffect(glm::vec3 wind) = 0;
  // The direction in which the sun light travels.
  virtual glm::vec3 sunDirection() const = 0;
  virtual engine::Color shadowColor() const = 0;
  virtual engine::Color sunColor() const = 0;
};
