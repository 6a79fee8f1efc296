#pragma once
// The application's physics: the one PhysicsWorld, the Rigidbody and Collider components
// simulated in it, and the fixed-step hook. Per fixed step (after FixedUpdate): transform
// moves are pushed into the world, the world steps, dynamic bodies write their poses back
// (parents before children), then the step's contact and trigger events are delivered.
// Made when a run starts and owned by the run (engine::Run); every run builds a fresh world.
// Internal to the physics area.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Physics/PhysicsWorld.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsSystem {
 public:
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The current system, created (with settings read) when there is none.
  static PhysicsSystem& Get();
  // The current system or null; never creates one.
  static PhysicsSystem* Find();

  PhysicsWorld& World() { return world_; }
  std::uint64_t Generation() const { return generation_; }
  bool queriesHitTriggers = true;

  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // A collider joins the world: a new one, or a parked one back under a new id.
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // A collider switched off leaves the simulation and the queries, but its record and shape
  // are kept for when it is switched on again (AddCollider), as a collider created then.
  void ParkCollider(Collider& collider);
  void RebuildShape(Collider& collider);
  Collider* ColliderById(PhysicsColliderId id) const;

  // Pushes transform moves, body membership, scale and layer changes into the world. Only
  // bodies and colliders with a changed transform up their chain are looked at, unless a body
  // or collider joined or left since the last sync.
  void SyncTransforms();
  // One fixed step of dt seconds with contact delivery.
  void Step(float dt);

  // The area table's start and stop (engine/App/EngineAreas.cpp).
  static void StartRun();
  static void StopRun();

 private:
  PhysicsSystem();
  Rigidbody* NearestBody(const Collider& c) const;
  void SyncCollider(Collider& c);
  void UnparkCollider(Collider& c);
  // What the world is to hold of a collider as it is now, on body rb (null: static).
  PhysicsColliderDesc Describe(const Collider& c, const Rigidbody* rb) const;
  void Deliver(const PhysicsContact& e);

  PhysicsWorld world_;
  std::uint64_t generation_ = 0;
  bool syncAll_ = true;  // membership changed: the next sync looks at everything
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;
  std::unordered_map<const GameObject*, Rigidbody*> bodyOf_;
  std::unordered_map<PhysicsColliderId, Collider*> colliderOf_;
};

}  // namespace engine
