/*
 * Builds the box of the particles straight in world space, which makes Renderer::GetBounds return
 * it without applying the object's transform.
 */
#include "engine/Render/ParticleSystemRenderer.h"

#include <algorithm>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/ParticleSystem.h"
#include "engine/Reflect/ComponentFactory.h"
#include "engine/Reflect/EnumNames.h"

namespace engine {

Bounds ParticleSystemRenderer::LocalBounds(bool& world) const {
  world = true;
  GameObject* g = GetGameObject();
  // Starts as a point at the object's position, so that position is inside the box too; without a
  // ParticleSystem or particles this point is the whole result.
  Bounds b(g ? GetTransform()->GetPosition() : glm::vec3(0), glm::vec3(0));
  ParticleSystem* ps = g ? g->GetComponent<ParticleSystem>() : nullptr;
  if (!ps) return b;
  std::vector<ParticleSystem::Particle> particles;
  ps->GetParticles(particles);
  float size = 0.0f;
  for (const auto& p : particles) {
    b.Encapsulate(p.position);
    size = std::max(size, p.startSize);
  }
  // The largest startSize pads the whole box: with sizes 0.5 and 2, each side moves out by 1.
  b.extents += glm::vec3(size * 0.5f);
  return b;
}

}  // namespace engine

BOLTMERE_REGISTER_COMPONENT_BASE(engine::ParticleSystemRenderer, "ParticleSystemRenderer", engine::Renderer)
BOLTMERE_REGISTER_ENUM(engine::ParticleSystemRenderMode,
                       {{"Billboard", engine::ParticleSystemRenderMode::Billboard},
                        {"Stretch", engine::ParticleSystemRenderMode::Stretch},
                        {"HorizontalBillboard", engine::ParticleSystemRenderMode::HorizontalBillboard},
                        {"VerticalBillboard", engine::ParticleSystemRenderMode::VerticalBillboard},
                        {"Mesh", engine::ParticleSystemRenderMode::Mesh},
                        {"None", engine::ParticleSystemRenderMode::None}})
