/*
 * Ties a collider's life to its record in the physics world. Enabling adds it, disabling parks it
 * and destruction removes it. An id counts only while the system's generation matches the one
 * stored with it.
 */
#include "engine/Physics/Collider.h"

#include "engine/Physics/PhysicsSystem.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

// Registered so that content can refer to "any collider" of an object.
BOLTMERE_REGISTER_COMPONENT(Collider, "Collider")

Collider::Collider() = default;

Collider::~Collider() {
  // Tests id_ itself, since ColliderId() reports 0 for a parked collider, whose record must go
  // too.
  if (PhysicsSystem* s = PhysicsSystem::Find(); s && id_ && s->Generation() == generation_)
    s->RemoveCollider(*this);
}

PhysicsColliderId Collider::ColliderId() const {
  const PhysicsSystem* s = PhysicsSystem::Find();
  return id_ && !parked_ && s && s->Generation() == generation_ ? id_ : 0;
}

Rigidbody* Collider::GetAttachedRigidbody() const { return ColliderId() ? attached_ : nullptr; }

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (ColliderId()) PhysicsSystem::Find()->World().SetColliderTrigger(id_, trigger);
}

void Collider::ShapeChanged() {
  if (ColliderId()) PhysicsSystem::Find()->RebuildShape(*this);
}

void Collider::OnEnable() { PhysicsSystem::Get().AddCollider(*this); }

void Collider::OnDisable() {
  if (ColliderId()) {
    PhysicsSystem::Find()->ParkCollider(*this);
  } else if (!parked_) {
    // Forgets an id that names no record in the current world; a parked one keeps its id.
    id_ = 0;
  }
  attached_ = nullptr;
}

}  // namespace engine
