#pragma once
// Turns its object at a constant rate: `angleSpeed` degrees per second of game time about the
// local x, y and z axes.
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

class AutoUIRotate : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("angleSpeed", angleSpeed);
  }
  void Update() override;

  glm::vec3 angleSpeed{0.0f};
};
