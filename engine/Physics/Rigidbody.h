#pragma once
// A simulated body. While enabled on an active object it owns a body in the application's
// physics world; the colliders of its object and of descendants without a nearer Rigidbody
// make up its shape. Dynamic bodies write their pose to the transform after every step;
// kinematic bodies follow the transform (and push dynamic ones with the speed of the move).
// The body's origin (its centre of mass) is the object's position.
#include <cstdint>
#include <limits>

#include "engine/Core/Component.h"
#include "engine/Physics/PhysicsWorld.h"

namespace engine {

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  template <class V>
  void Visit(V& v) {
    v("mass", settings_.mass);
    v("drag", settings_.drag);
    v("angularDrag", settings_.angularDrag);
    v("useGravity", settings_.useGravity);
    v("isKinematic", settings_.isKinematic);
    v("constraints", settings_.constraints);
    v("maxAngularVelocity", settings_.maxAngularVelocity);
    v("detectCollisions", settings_.detectCollisions);
  }

  float GetMass() const { return settings_.mass; }
  void SetMass(float mass);  // clamped to at least 1e-7
  float GetDrag() const { return settings_.drag; }
  void SetDrag(float drag);
  float GetAngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);
  bool GetUseGravity() const { return settings_.useGravity; }
  void SetUseGravity(bool use);
  bool GetIsKinematic() const { return settings_.isKinematic; }
  void SetIsKinematic(bool kinematic);
  RigidbodyConstraints GetConstraints() const { return settings_.constraints; }
  void SetConstraints(RigidbodyConstraints constraints);
  float GetMaxAngularVelocity() const { return settings_.maxAngularVelocity; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  bool GetDetectCollisions() const { return settings_.detectCollisions; }
  void SetDetectCollisions(bool detect);

  glm::vec3 GetVelocity() const;
  void SetVelocity(glm::vec3 v);
  glm::vec3 GetAngularVelocity() const;  // radians per second, world axes
  void SetAngularVelocity(glm::vec3 w);
  // The velocity this body had before the solve of the last physics step: during contact
  // callbacks, the speed with which it struck.
  glm::vec3 GetVelocityBeforeSolve() const;
  glm::vec3 GetPosition() const;
  glm::quat GetRotation() const;
  // Moves a kinematic body through the next step (pushing what is in the way); a dynamic
  // body is placed at once.
  void MovePosition(glm::vec3 position);
  void MoveRotation(const glm::quat& rotation);

  // Forces act during the next step; impulses and velocity changes at once. Kinematic
  // bodies ignore all of them.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Torque in the body's own axes.
  void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  // Pushes away from `centre` with `force` scaled by 1 - distance / radius (radius 0: full
  // force at any distance; beyond the radius: nothing). The push direction is taken from a
  // point `upwardsModifier` below the centre, which lifts what it throws.
  void AddExplosionForce(float force, glm::vec3 centre, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  // --- physics bookkeeping -------------------------------------------------------------
  // The world body while simulated, else 0.
  PhysicsBodyId BodyId() const;

 private:
  friend class PhysicsSystem;
  void ApplySettings();
  bool Live() const;

  PhysicsBodySettings settings_;
  PhysicsBodyId body_ = 0;
  std::uint64_t generation_ = 0;
  glm::vec3 velocity_{0.0f};  // kept while not simulated
  glm::vec3 angularVelocity_{0.0f};
  // Pose of the transform as last synchronised with the world, to notice outside moves.
  glm::vec3 syncedPosition_{std::numeric_limits<float>::quiet_NaN()};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  int depth_ = 0;  // hierarchy depth, so that parents write their pose first
};

}  // namespace engine
