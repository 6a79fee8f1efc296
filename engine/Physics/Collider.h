#pragma once
// Base of the collider shapes. While enabled on an active object a collider is part of the
// physics world: attached to the nearest Rigidbody up its hierarchy, else static. A
// disabled collider is neither simulated nor found by queries. Sizes are in the object's
// own space and follow its scale.
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/PhysicsWorld.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool GetIsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider belongs to; null for a static collider or while not simulated.
  Rigidbody* GetAttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // --- physics bookkeeping -------------------------------------------------------------
  // The collider's geometry at the given lossy scale.
  virtual PhysicsShape BuildShape(glm::vec3 scale) const = 0;
  PhysicsColliderId ColliderId() const;

 protected:
  // Subclasses call this after a size field changed.
  void ShapeChanged();
  // Sets one of the subclass's size fields and rebuilds the shape.
  template <class F>
  void SetShapeField(F& field, F value) {
    field = std::move(value);
    ShapeChanged();
  }
  bool isTrigger_ = false;

 private:
  friend class PhysicsSystem;
  PhysicsColliderId id_ = 0;
  std::uint64_t generation_ = 0;
  bool parked_ = false;  // switched off: id_ names a disabled record in the world
  Rigidbody* attached_ = nullptr;  // kept valid by the physics system
  PhysicsPose syncedPose_{glm::vec3(std::numeric_limits<float>::quiet_NaN()), glm::quat(1, 0, 0, 0)};
  glm::vec3 syncedScale_{1.0f};
  int syncedLayer_ = 0;
};

}  // namespace engine
