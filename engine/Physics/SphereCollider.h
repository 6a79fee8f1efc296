#pragma once
// A sphere in the object's space; the largest scale axis scales its radius.
#include "engine/Physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger_);
    v("center", center_);
    v("radius", radius_);
  }

  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 c);
  float GetRadius() const { return radius_; }
  void SetRadius(float r);
  PhysicsShape BuildShape(glm::vec3 scale) const override;

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
