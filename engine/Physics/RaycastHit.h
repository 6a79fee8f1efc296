#pragma once
// What a ray or sweep hit: the collider, its body and the transform that moves it (the body's
// when there is one), with the hit point, surface normal and distance along the query.
#include <glm/vec3.hpp>

#include "engine/Core/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> transform;

  Collider* GetCollider() const { return collider.Get(); }
  Rigidbody* GetRigidbody() const { return rigidbody.Get(); }
  Transform* GetTransform() const { return transform.Get(); }
};

}  // namespace engine
