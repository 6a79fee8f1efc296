#pragma once
// The simulation behind every Rigidbody and Collider: one rigid-body world per application,
// stepped by the frame's fixed steps. It knows nothing of scene objects; bodies and colliders
// are numbered records carrying an opaque owner pointer, so the world can be driven and
// tested without a scene. The component layer (Rigidbody, Collider, Physics) maps objects
// onto it.
//
// Conventions: metres, seconds, kilograms; rotations are unit quaternions; a body's origin is
// its centre of mass. Ids are never reused in a world, and creation order is the tie-break
// of every ordering the world produces (query results at equal distance, contact events).
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <span>
#include <vector>

namespace engine {

using PhysicsBodyId = std::uint32_t;      // 0 = none (a static collider)
using PhysicsColliderId = std::uint32_t;  // 0 = none

struct PhysicsPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

enum class PhysicsShapeKind { Box, Sphere, Capsule, Cylinder, ConvexHull };

// Final geometry of one collider in its own space (scale already applied).
struct PhysicsShape {
  PhysicsShapeKind kind = PhysicsShapeKind::Box;
  glm::vec3 center{0.0f};         // offset of the shape in the collider's space
  glm::vec3 halfExtents{0.5f};    // box
  float radius = 0.5f;            // sphere, capsule, cylinder
  float height = 2.0f;            // capsule (tip to tip), cylinder
  int direction = 1;              // capsule and cylinder axis: 0 x, 1 y, 2 z
  std::vector<glm::vec3> points;  // convex hull vertices
};

// How a force or torque changes a body (the usual four modes).
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

// Freezing flags, combinable with | and &.
enum class RigidbodyConstraints : int {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool Has(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

struct PhysicsBodySettings {
  float mass = 1.0f;
  float drag = 0.0f;          // linear: v *= max(0, 1 - drag * dt) per step
  float angularDrag = 0.05f;  // the same on angular velocity
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  float maxAngularVelocity = 7.0f;  // rad/s
  bool detectCollisions = true;
};

struct PhysicsColliderDesc {
  PhysicsShape shape;
  PhysicsBodyId body = 0;
  // World pose for a static collider; pose relative to the body's origin otherwise.
  PhysicsPose pose;
  int layer = 0;
  bool isTrigger = false;
  bool enabled = true;
  void* owner = nullptr;
};

struct PhysicsHit {
  PhysicsColliderId collider = 0;
  PhysicsBodyId body = 0;
  void* owner = nullptr;  // the collider's owner
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

// Which colliders flagged as triggers a query sees.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

struct PhysicsContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from collider b towards collider a
  float separation = 0.0f;
};

enum class PhysicsContactPhase { Enter, Stay, Exit };

// One touching pair after a step. a is the collider created first.
struct PhysicsContact {
  PhysicsContactPhase phase = PhysicsContactPhase::Enter;
  bool trigger = false;
  PhysicsColliderId a = 0, b = 0;
  void* ownerA = nullptr;
  void* ownerB = nullptr;
  // Velocity of b relative to a at the first contact point, taken before the step's solve
  // (zero for triggers and exits).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<PhysicsContactPoint> points;  // empty for triggers and exits
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void SetGravity(glm::vec3 gravity);
  glm::vec3 GetGravity() const;
  // The layer collision matrix; all pairs collide by default.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool GetLayerCollision(int layerA, int layerB) const;

  // Bodies.
  PhysicsBodyId CreateBody(const PhysicsPose& pose, const PhysicsBodySettings& settings, void* owner);
  void DestroyBody(PhysicsBodyId body);  // its colliders become static at their current pose
  bool HasBody(PhysicsBodyId body) const;
  const PhysicsBodySettings& GetBodySettings(PhysicsBodyId body) const;
  void SetBodySettings(PhysicsBodyId body, const PhysicsBodySettings& settings);
  PhysicsPose GetBodyPose(PhysicsBodyId body) const;
  // Dynamic bodies are teleported; kinematic ones move there during the next step, so that
  // they push what is in the way with the velocity of the move.
  void SetBodyPose(PhysicsBodyId body, const PhysicsPose& pose);
  glm::vec3 GetVelocity(PhysicsBodyId body) const;
  void SetVelocity(PhysicsBodyId body, glm::vec3 v);
  glm::vec3 GetAngularVelocity(PhysicsBodyId body) const;
  void SetAngularVelocity(PhysicsBodyId body, glm::vec3 w);
  // Velocity before the solve of the last step (what contact handlers compare with).
  glm::vec3 GetVelocityBeforeSolve(PhysicsBodyId body) const;
  void AddForce(PhysicsBodyId body, glm::vec3 force, ForceMode mode);
  void AddForceAtPosition(PhysicsBodyId body, glm::vec3 force, glm::vec3 position, ForceMode mode);
  void AddTorque(PhysicsBodyId body, glm::vec3 torque, ForceMode mode);
  // Force along the line from the blast (lowered by upwardsModifier) to the body's centre,
  // scaled by 1 - distance / radius; bodies outside the radius are untouched; radius 0
  // applies the full force at any distance.
  void AddExplosionForce(PhysicsBodyId body, float force, glm::vec3 centre, float radius,
                         float upwardsModifier, ForceMode mode);
  void Sleep(PhysicsBodyId body);
  void WakeUp(PhysicsBodyId body);
  bool IsSleeping(PhysicsBodyId body) const;

  // Colliders.
  PhysicsColliderId CreateCollider(const PhysicsColliderDesc& desc);
  void DestroyCollider(PhysicsColliderId collider);
  bool HasCollider(PhysicsColliderId collider) const;
  const PhysicsColliderDesc& GetCollider(PhysicsColliderId collider) const;
  void SetColliderShape(PhysicsColliderId collider, const PhysicsShape& shape);
  void SetColliderPose(PhysicsColliderId collider, const PhysicsPose& pose);
  void SetColliderBody(PhysicsColliderId collider, PhysicsBodyId body, const PhysicsPose& pose);
  void SetColliderLayer(PhysicsColliderId collider, int layer);
  void SetColliderTrigger(PhysicsColliderId collider, bool isTrigger);
  // A disabled collider is neither simulated nor queried.
  void SetColliderEnabled(PhysicsColliderId collider, bool enabled);
  // A disabled collider made again from `desc`, as CreateCollider(desc) would make it: under a
  // new id (last in creation order), the old id gone. Its Bullet shape is kept when the shape
  // is the same. For colliders switched off and on again, which count as new ones.
  PhysicsColliderId RenewCollider(PhysicsColliderId collider, const PhysicsColliderDesc& desc);
  PhysicsPose GetColliderWorldPose(PhysicsColliderId collider) const;

  // Joints: a ball joint with a swing cone and a twist range (radians) about the x axis of
  // the frame given in world space at creation.
  using JointId = std::uint32_t;
  JointId CreateJoint(PhysicsBodyId a, PhysicsBodyId b, const PhysicsPose& worldFrame, float swing1,
                      float swing2, float twist);
  void DestroyJoint(JointId joint);

  // One fixed step of dt seconds. Afterwards Contacts() lists the step's contact events in
  // order: by the first collider's creation, then the second's.
  void Step(float dt);
  const std::vector<PhysicsContact>& Contacts() const;
  // The step's contact events handed over (Contacts() is empty afterwards).
  std::vector<PhysicsContact> TakeContacts();

  // Queries. Directions need not be normalised (a zero direction hits nothing); results are
  // sorted by distance, ties by collider creation. `hitTriggers` is the resolved rule.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask, bool hitTriggers,
               PhysicsHit* hit) const;
  std::vector<PhysicsHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance, int layerMask,
                                     bool hitTriggers) const;
  std::vector<PhysicsHit> SphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                        float maxDistance, int layerMask, bool hitTriggers) const;
  std::vector<PhysicsHit> CapsuleCastAll(glm::vec3 point1, glm::vec3 point2, float radius,
                                         glm::vec3 direction, float maxDistance, int layerMask,
                                         bool hitTriggers) const;
  std::vector<PhysicsColliderId> OverlapSphere(glm::vec3 centre, float radius, int layerMask,
                                               bool hitTriggers) const;

  int BodyCount() const;
  int ColliderCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
