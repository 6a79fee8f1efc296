/*
 * Ties a component's settings, velocities and pose to a body in the physics world. Setters store
 * into settings_ first and ApplySettings then pushes the whole set, so values given without a
 * simulated body are kept. Reads come from the world while Live holds, otherwise from the
 * component's own fields or the transform; forces given without a live body are dropped. OnEnable
 * adds the body and OnDisable removes it.
 */
#include "engine/Physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_ENUM(RigidbodyConstraints, {{"None", RigidbodyConstraints::None},
                                              {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                                              {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                                              {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                                              {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                                              {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                                              {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                                              {"FreezePosition", RigidbodyConstraints::FreezePosition},
                                              {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                                              {"FreezeAll", RigidbodyConstraints::FreezeAll}})
BOLTMERE_REGISTER_ENUM(ForceMode, {{"Force", ForceMode::Force},
                                   {"Acceleration", ForceMode::Acceleration},
                                   {"Impulse", ForceMode::Impulse},
                                   {"VelocityChange", ForceMode::VelocityChange}})

BOLTMERE_REGISTER_COMPONENT(Rigidbody, "Rigidbody")

Rigidbody::Rigidbody() = default;

// The physics system may be gone or of a later generation by now, and the id may be removed only
// from the generation it belongs to.
Rigidbody::~Rigidbody() {
  if (PhysicsSystem* s = PhysicsSystem::Find(); s && body_ && s->Generation() == generation_)
    s->RemoveBody(*this);
}

// An id left from an earlier generation counts as no body. A true answer also means Find returns a
// system, which is why callers use it unchecked right after.
bool Rigidbody::Live() const {
  const PhysicsSystem* s = PhysicsSystem::Find();
  return body_ && s && s->Generation() == generation_;
}

PhysicsBodyId Rigidbody::BodyId() const { return Live() ? body_ : 0; }

void Rigidbody::ApplySettings() {
  if (Live()) PhysicsSystem::Find()->World().SetBodySettings(body_, settings_);
}

void Rigidbody::SetMass(float mass) {
  // NaN and infinity leave the old mass in place; 0 and negative values become 1e-7, so dividing
  // by the mass stays finite.
  if (!std::isfinite(mass)) return;
  settings_.mass = std::max(mass, 1e-7f);
  ApplySettings();
}
void Rigidbody::SetDrag(float drag) {
  if (!std::isfinite(drag)) return;
  settings_.drag = std::max(drag, 0.0f);
  ApplySettings();
}
void Rigidbody::SetAngularDrag(float drag) {
  if (!std::isfinite(drag)) return;
  settings_.angularDrag = std::max(drag, 0.0f);
  ApplySettings();
}
void Rigidbody::SetUseGravity(bool use) {
  settings_.useGravity = use;
  ApplySettings();
}
void Rigidbody::SetIsKinematic(bool kinematic) {
  // An unchanged flag returns early, which spares the synchronisation below.
  if (settings_.isKinematic == kinematic) return;
  settings_.isKinematic = kinematic;
  // The synchronisation runs before ApplySettings, so the pose is brought up to date while the
  // world still holds the old settings.
  if (Live() && !kinematic) {
    // Start from where the transform is now, at rest.
    PhysicsSystem::Find()->SyncTransforms();
  }
  ApplySettings();
}
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  settings_.constraints = constraints;
  ApplySettings();
}
void Rigidbody::SetMaxAngularVelocity(float w) {
  // NaN must be caught here because std::max(NaN, 0) returns NaN. Infinity is let through, unlike
  // in the mass and drag setters.
  if (std::isnan(w)) return;
  settings_.maxAngularVelocity = std::max(w, 0.0f);
  ApplySettings();
}
void Rigidbody::SetDetectCollisions(bool detect) {
  settings_.detectCollisions = detect;
  ApplySettings();
}

glm::vec3 Rigidbody::GetVelocity() const {
  return Live() ? PhysicsSystem::Find()->World().GetVelocity(body_) : velocity_;
}
void Rigidbody::SetVelocity(glm::vec3 v) {
  // The world holds the velocity of a live body; velocity_ is not updated here, so it may be stale
  // while the body is simulated.
  if (Live())
    PhysicsSystem::Find()->World().SetVelocity(body_, v);
  else
    velocity_ = v;
}
glm::vec3 Rigidbody::GetAngularVelocity() const {
  return Live() ? PhysicsSystem::Find()->World().GetAngularVelocity(body_) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(glm::vec3 w) {
  if (Live())
    PhysicsSystem::Find()->World().SetAngularVelocity(body_, w);
  else
    angularVelocity_ = w;
}
glm::vec3 Rigidbody::GetVelocityBeforeSolve() const {
  return Live() ? PhysicsSystem::Find()->World().GetVelocityBeforeSolve(body_) : velocity_;
}

glm::vec3 Rigidbody::GetPosition() const {
  // While live this is the world's pose, which can differ from a transform moved since the last
  // synchronisation.
  return Live() ? PhysicsSystem::Find()->World().GetBodyPose(body_).position : GetTransform()->GetPosition();
}
glm::quat Rigidbody::GetRotation() const {
  return Live() ? PhysicsSystem::Find()->World().GetBodyPose(body_).rotation : GetTransform()->GetRotation();
}

void Rigidbody::MovePosition(glm::vec3 position) {
  GetTransform()->SetPosition(position);
  // The transform is written first because the synchronisation reads from it; without a live body
  // only the transform moves.
  if (Live()) PhysicsSystem::Find()->SyncTransforms();
}
void Rigidbody::MoveRotation(const glm::quat& rotation) {
  GetTransform()->SetRotation(rotation);
  if (Live()) PhysicsSystem::Find()->SyncTransforms();
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // Nothing is stored for later: a force given before the body is live has no effect once it is.
  if (Live()) PhysicsSystem::Find()->World().AddForce(body_, force, mode);
}
// Turns the force from the body's axes into world axes: with a quarter turn about +Y, (0, 0, 1)
// becomes (1, 0, 0).
void Rigidbody::AddRelativeForce(glm::vec3 force, ForceMode mode) { AddForce(GetRotation() * force, mode); }
void Rigidbody::AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  if (Live()) PhysicsSystem::Find()->World().AddForceAtPosition(body_, force, position, mode);
}
void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  if (Live()) PhysicsSystem::Find()->World().AddTorque(body_, torque, mode);
}
void Rigidbody::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
  AddTorque(GetRotation() * torque, mode);
}
void Rigidbody::AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (Live())
    PhysicsSystem::Find()->World().AddExplosionForce(body_, force, centre, radius, upwardsModifier, mode);
}

void Rigidbody::Sleep() {
  if (Live()) PhysicsSystem::Find()->World().Sleep(body_);
}
void Rigidbody::WakeUp() {
  if (Live()) PhysicsSystem::Find()->World().WakeUp(body_);
}
bool Rigidbody::IsSleeping() const { return Live() && PhysicsSystem::Find()->World().IsSleeping(body_); }

// This class never gives body_ an id itself; that is left to PhysicsSystem, which as a friend can
// set body_ and generation_.
void Rigidbody::OnEnable() { PhysicsSystem::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
  if (Live()) PhysicsSystem::Find()->RemoveBody(*this);
  // Cleared even when the body was not live, so that no stale id remains and the destructor does
  // not remove the body a second time.
  body_ = 0;
}

}  // namespace engine
