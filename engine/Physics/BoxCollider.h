#pragma once
// An axis-aligned box in the object's space.
#include "engine/Physics/Collider.h"

namespace engine {

// Holds a box's center and size, a unit cube by default, and rebuilds the shape when a setter
// changes them.
class BoxCollider : public Collider {
 public:
  template <class V>
  void Visit(V& v) {
    // Visitors get the fields themselves, not the setters, so nothing here rebuilds the shape.
    v("isTrigger", isTrigger_);
    v("center", center_);
    v("size", size_);
  }

  glm::vec3 GetCenter() const { return center_; }
  void SetCenter(glm::vec3 c);
  glm::vec3 GetSize() const { return size_; }
  void SetSize(glm::vec3 s);
  PhysicsShape BuildShape(glm::vec3 scale) const override;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
