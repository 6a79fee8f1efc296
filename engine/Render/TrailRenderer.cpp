/*
 * Keeps a time-limited list of world positions and derives a bounding box from it. LateUpdate both
 * expires and appends points, so the list stays oldest first, and GetPosition and LocalBounds read
 * it as that step left it.
 */
#include "engine/Render/TrailRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

glm::vec3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= GetPositionCount()) return glm::vec3(0);
  return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
  const float now = Time::GetTime();
  // Expiry runs before the emitting check, so a trail that stopped emitting still shrinks away.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  const glm::vec3 here = GetTransform()->GetPosition();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back(Point{here, now});
  }
}

Bounds TrailRenderer::LocalBounds(bool& world) const {
  // The points are already in world space.
  world = true;
  if (points_.empty())
    return Bounds(GetGameObject() ? GetTransform()->GetPosition() : glm::vec3(0), glm::vec3(0));
  Bounds b(points_[0].position, glm::vec3(0));
  for (const auto& p : points_) b.Encapsulate(p.position);
  // Half the wider end pads the box: widths 1 and 0 add 0.5 per axis.
  b.extents += glm::vec3(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::TrailRenderer, "TrailRenderer", engine::Renderer)
