/*
 * Builds a convex hull from the vertices when there are any, else a primitive chosen by the shape
 * name and fitted to the size. The setters rebuild the shape through the base class.
 */
#include "engine/Physics/MeshCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Log.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

BOLTMERE_REGISTER_COMPONENT_BASE(MeshCollider, "MeshCollider", Collider)

void MeshCollider::SetShape(const std::string& shape) { SetShapeField(shape_, shape); }
void MeshCollider::SetSize(glm::vec3 size) { SetShapeField(size_, size); }
void MeshCollider::SetCenter(glm::vec3 c) { SetShapeField(center_, c); }
void MeshCollider::SetVertices(std::vector<glm::vec3> vertices) {
  SetShapeField(vertices_, std::move(vertices));
}

PhysicsShape MeshCollider::BuildShape(glm::vec3 scale) const {
  PhysicsShape s;
  s.center = center_ * scale;
  const glm::vec3 size = glm::abs(size_ * scale);
  // Vertices win over the shape name, and size_ plays no part in the hull.
  if (!vertices_.empty()) {
    s.kind = PhysicsShapeKind::ConvexHull;
    // The signed scale is used, so a negative one mirrors the points.
    for (const auto& p : vertices_) s.points.push_back(p * scale);
    return s;
  }
  // Primitive shapes fill `size`: round ones take the larger cross-section for their radius.
  const float across = std::max(size.x, size.z) * 0.5f;
  if (shape_ == "sphere") {
    s.kind = PhysicsShapeKind::Sphere;
    s.radius = std::max(size.x, std::max(size.y, size.z)) * 0.5f;
  } else if (shape_ == "capsule") {
    s.kind = PhysicsShapeKind::Capsule;
    s.radius = across;
    // Size (2, 1, 4) gives radius 2 and height 4, since a capsule cannot be shorter than its two
    // caps.
    s.height = std::max(size.y, 2.0f * across);
  } else if (shape_ == "cylinder") {
    s.kind = PhysicsShapeKind::Cylinder;
    s.radius = across;
    s.height = size.y;
  } else if (shape_ == "plane") {
    // A flat quad in x-z; convex colliders give it a hair of thickness.
    s.kind = PhysicsShapeKind::Box;
    // Half extent 0.005 makes the plane 0.01 thick, whatever size.y is.
    s.halfExtents = glm::vec3(size.x * 0.5f, 0.005f, size.z * 0.5f);
  } else {
    // Only a name other than "box" is warned about, at each build; both cases end as a box.
    // Without an object the quoted name stays empty.
    if (shape_ != "box") {
      std::string line = "MeshCollider on \"";
      if (GetGameObject()) line.append(GetGameObject()->GetName());
      line.append("\": unknown shape \"").append(shape_).append("\", using a box");
      Log::Warning(line);
    }
    s.kind = PhysicsShapeKind::Box;
    s.halfExtents = size * 0.5f;
  }
  return s;
}

}  // namespace engine
