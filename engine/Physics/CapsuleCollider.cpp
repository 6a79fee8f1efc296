/*
 * Scales a capsule's fields into a physics shape whose radius and height are never negative.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT_BASE(CapsuleCollider, "CapsuleCollider", Collider)

void CapsuleCollider::SetCenter(glm::vec3 c) { SetShapeField(center_, c); }
void CapsuleCollider::SetRadius(float r) { SetShapeField(radius_, r); }
void CapsuleCollider::SetHeight(float h) { SetShapeField(height_, h); }
void CapsuleCollider::SetDirection(int axis) { SetShapeField(direction_, axis); }

PhysicsShape CapsuleCollider::BuildShape(glm::vec3 scale) const {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Capsule;
  s.direction = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  s.center = center_ * scale;
  const glm::vec3 a = glm::abs(scale);
  // The two axes across the capsule: direction 1 gives 2 and 0, z and x.
  const int u = (s.direction + 1) % 3, v = (s.direction + 2) % 3;
  s.radius = std::fabs(radius_) * std::max(a[u], a[v]);
  // Never shorter than its own sphere.
  s.height = std::max(std::fabs(height_) * a[s.direction], 2.0f * s.radius);
  return s;
}

}  // namespace engine
