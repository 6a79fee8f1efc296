/*
 * Gives the sprite's flat box and lets animation clips drive the alpha of its colour.
 */
#include "engine/Render/SpriteRenderer.h"

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/GameObject.h"
#include "engine/Reflect/ComponentFactory.h"

namespace engine {

namespace {
bool SetSpriteAlpha(GameObject& target, float alpha) {
  SpriteRenderer* s = target.GetComponent<SpriteRenderer>();
  // false reports that the object has no sprite whose alpha could be set.
  if (!s) return false;
  s->color.a = alpha;
  return true;
}

// The comma expression registers the handler during static initialisation; the constant's value is
// not used.
[[maybe_unused]] const bool kAlphaRegistered = (AnimationClip::RegisterAlphaHandler(&SetSpriteAlpha), true);
}  // namespace

Bounds SpriteRenderer::LocalBounds(bool& world) const {
  world = false;
  return Bounds(glm::vec3(0), glm::vec3(size, 0.0f));
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::SpriteRenderer, "SpriteRenderer", engine::Renderer)
