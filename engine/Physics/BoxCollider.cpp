/*
 * Turns the box's center and size into the half extents a physics shape takes.
 */
#include "engine/Physics/BoxCollider.h"

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT_BASE(BoxCollider, "BoxCollider", Collider)

void BoxCollider::SetCenter(glm::vec3 c) { SetShapeField(center_, c); }
void BoxCollider::SetSize(glm::vec3 s) { SetShapeField(size_, s); }

PhysicsShape BoxCollider::BuildShape(glm::vec3 scale) const {
  PhysicsShape s;
  s.kind = PhysicsShapeKind::Box;
  s.center = center_ * scale;
  // Size 2 under scale -3 gives 3; abs keeps a mirrored scale from making it negative.
  s.halfExtents = glm::abs(size_ * scale) * 0.5f;
  return s;
}

}  // namespace engine
