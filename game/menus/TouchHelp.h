#pragma once
// A touch-driven turntable for a 3D model, stepped in the fixed step: a drag speeds it up in
// the drag's direction (10 degrees per second per step, at most `maxSpeed`), a held finger
// slows it towards 0, and without touches it settles by 1 per step on the automatic speed
// in the direction of the last drag. It turns about the world up axis by -speed x step.
#include <glm/vec3.hpp>

#include "engine/Core/Component.h"

class TouchHelp : public engine::Component {
 public:
  template <class V>
  void Visit(V& v) {
    v("maxSpeed", maxSpeed);
    v("autoroatationSpeed", autoroatationSpeed);
    v("canRotate", canRotate);
  }

  void Start() override { tempSpeed = autoroatationSpeed; }
  void FixedUpdate() override;
  // The mouse form (left button held, x movement of the pointer since the last step).
  void Rigid();

  float maxSpeed = 130.0f;
  float autoroatationSpeed = 8.0f;  // degrees per second
  bool canRotate = true;
  float tempSpeed = 0.0f;
  int touchDiversion = 0;  // -1 after a rightward drag, +1 after a leftward one
  glm::vec3 lastPosition{0.0f};

 private:
  void Drag(float deltaX);
  void Hold();
  void Settle();
  void Turn();
};
