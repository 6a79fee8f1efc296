/*
 * Gives the primitive shape's box, centred on the object's origin, for Renderer::GetBounds to
 * place in the world.
 */
#include "engine/Render/MeshRenderer.h"

#include "engine/Reflect/ComponentFactory.h"

namespace engine {

Bounds MeshRenderer::LocalBounds(bool& world) const {
  world = false;
  glm::vec3 s = size;
  // A plane has no thickness, whatever size.y holds.
  if (shape == "plane") s.y = 0.0f;
  return Bounds(glm::vec3(0), s);
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::MeshRenderer, "MeshRenderer", engine::Renderer)
