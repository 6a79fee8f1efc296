/*
 * Builds the physics shape of a sphere from its centre, radius and the object's scale.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT_BASE(SphereCollider, "SphereCollider", Collider)

void SphereCollider::SetCenter(glm::vec3 c) { SetShapeField(center_, c); }
void SphereCollider::SetRadius(float r) { SetShapeField(radius_, r); }

PhysicsShape SphereCollider::BuildShape(glm::vec3 scale) const {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Sphere;
  s.center = center_ * scale;
  const glm::vec3 a = glm::abs(scale);
  // Signs are dropped, so mirrored objects work: radius 0.5 at scale (1, -3, 2) gives 1.5.
  s.radius = std::fabs(radius_) * std::max(a.x, std::max(a.y, a.z));
  return s;
}

}  // namespace engine
