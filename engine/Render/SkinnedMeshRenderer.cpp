/*
 * Chooses between a box around the root bone, given in world space, and the stored box in the
 * object's own space.
 */
#include "engine/Render/SkinnedMeshRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

Bounds SkinnedMeshRenderer::LocalBounds(bool& world) const {
  Transform* bone = rootBone.Get();
  // When the root bone is the object's own transform the local path serves, as GetBounds then
  // applies that same transform.
  if (bone && GetGameObject() && bone != GetTransform()) {
    // Around the root bone: place the box there in world space.
    world = true;
    Bounds b(bone->TransformPoint(localCenter), glm::vec3(0));
    const glm::vec3 e = localSize * 0.5f;
    for (int i = 0; i < 8; ++i) {
      b.Encapsulate(bone->TransformPoint(
          localCenter + glm::vec3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z)));
    }
    return b;
  }
  world = false;
  return Bounds(localCenter, localSize);
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::SkinnedMeshRenderer, "SkinnedMeshRenderer", engine::Renderer)
