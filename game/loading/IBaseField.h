#pragma once
// LEAST FORM, until the battlefield plug-in lands: the battlefield's lighting and wind
// interface, in the slot order the field code uses. Equipment materials read the sun from it.
#include <glm/vec3.hpp>

#include "engine/Core/Math.h"

class IBaseField {
 public:
  virtual ~IBaseField() = default;
  virtual void windTakeEffect(glm::vec3 wind) = 0;
  virtual glm::vec3 sunDirection() const = 0;
  virtual engine::Color shadowColor() const = 0;
  virtual engine::Color sunColor() const = 0;
};
