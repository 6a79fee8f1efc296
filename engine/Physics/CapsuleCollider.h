#pragma once
// A capsule along one of the object's axes (direction 0 x, 1 y, 2 z); height is tip to tip.
#include "engine/Physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
  }

  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 c);
  float GetRadius() const { return radius_; }
  void SetRadius(float r);
  float GetHeight() const { return height_; }
  void SetHeight(float h);
  int GetDirection() const { return direction_; }
  void SetDirection(int axis);  // values outside 0-2 are taken as 1
  PhysicsShape BuildShape(glm::vec3 scale) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
