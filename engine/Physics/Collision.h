#pragma once
// A contact handed to OnCollisionEnter/Stay/Exit: the other collider, its body and object,
// the relative velocity and the contact points. Built by the physics step for one callback;
// its pointers are valid during that call only (keep a Ref to hold on to anything).
#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};   // from the other collider towards this one
  float separation = 0.0f;  // negative while penetrating
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

class Collision {
 public:
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body; null for a static collider
  GameObject* gameObject = nullptr;  // the body's object, else the collider's
  Transform* transform = nullptr;
  // Velocity of the other body relative to this one at the first contact point, as it was
  // before the step's solve (zero in OnCollisionExit).
  glm::vec3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // empty in OnCollisionExit

  Collider* GetCollider() const { return collider; }
  Rigidbody* GetRigidbody() const { return rigidbody; }
  GameObject* GetGameObject() const { return gameObject; }
  Transform* GetTransform() const { return transform; }
  glm::vec3 GetRelativeVelocity() const { return relativeVelocity; }
  int GetContactCount() const { return static_cast<int>(contacts.size()); }
  // Index must be below GetContactCount().
  const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
