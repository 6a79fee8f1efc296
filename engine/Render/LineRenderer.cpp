/*
 * Manages the line's points with bounds-checked access and computes the box that encloses them.
 */
#include "engine/Render/LineRenderer.h"

#include <algorithm>

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  // A negative count empties the line.
  count = std::max(0, count);
  const glm::vec3 fill = positions_.empty() ? glm::vec3(0) : positions_.back();
  positions_.resize(static_cast<std::size_t>(count), fill);
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= GetPositionCount()) return glm::vec3(0);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, glm::vec3 p) {
  if (index >= 0 && index < GetPositionCount()) positions_[static_cast<std::size_t>(index)] = p;
}

Bounds LineRenderer::LocalBounds(bool& world) const {
  // Set before the empty return, so the caller learns the space in either case.
  world = useWorldSpace;
  if (positions_.empty()) return Bounds();
  // Starts at the first point, as a default box would pull in the origin.
  Bounds b(positions_[0], glm::vec3(0));
  for (const auto& p : positions_) b.Encapsulate(p);
  // Half the larger width on each axis: widths 1 and 3 add 1.5.
  const float w = std::max(startWidth, endWidth) * 0.5f;
  b.extents += glm::vec3(w);
  return b;
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::LineRenderer, "LineRenderer", engine::Renderer)
