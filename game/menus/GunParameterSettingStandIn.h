#pragma once
// STAND-IN until the weapon screens' display settings land: the rest and target poses of a
// display model, with only what the after-battle reward panel reads (the target pose's
// Euler angles). The weapon screens' real component replaces this file.
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

class GunParameterSetting : public engine::Component {
 public:
  struct TransformData {
    glm::vec3 localPosition{0.0f};
    glm::vec3 localRotateAngle{0.0f};  // Euler degrees
    glm::vec3 localScale{1.0f};
  };

  template <class V>
  void Visit(V&) {}

  TransformData currentData() const { return s_currentData; }
  TransformData targetData() const { return s_targetData; }

  TransformData s_currentData;
  TransformData s_targetData;
};
