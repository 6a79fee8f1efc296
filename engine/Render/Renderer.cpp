/*
 * Manages the material slots and computes the world box for the renderer kinds. slots_ holds the
 * materials in use, instanced_ marks slots already replaced by a private copy, and own_ keeps
 * those copies alive. GetMaterial and GetMaterials run Instantiate first; the shared setters clear
 * the flags of the slots they write, so a newly set material is copied on the next such call.
 */
#include "engine/Render/Renderer.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Reflect/EnumNames.h"

namespace engine {

Renderer::~Renderer() = default;

Material* Renderer::GetSharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].Get(); }

void Renderer::SetSharedMaterial(Material* m) {
  if (slots_.empty()) slots_.emplace_back();
  slots_[0] = m;
  if (!instanced_.empty()) instanced_[0] = false;
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
  std::vector<Material*> out;
  for (const auto& s : slots_) out.push_back(s.Get());
  return out;
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& ms) {
  // own_ is left alone, so copies handed out earlier stay valid as long as the renderer.
  slots_.clear();
  for (Material* m : ms) slots_.emplace_back(m);
  instanced_.assign(slots_.size(), false);
}

void Renderer::Instantiate() {
  // VisitRenderer exposes slots_ without the flags, so there may be fewer flags than slots here.
  instanced_.resize(slots_.size(), false);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Material* shared = slots_[i].Get();
    if (instanced_[i] || !shared) continue;
    std::unique_ptr<Material> copy = Material::Copy(*shared);
    copy->SetName(shared->GetName() + " (Instance)");
    // The slot must take the pointer before the move below empties copy.
    slots_[i] = copy.get();
    own_.push_back(std::move(copy));
    instanced_[i] = true;
  }
}

Material* Renderer::GetMaterial() {
  Instantiate();
  return GetSharedMaterial();
}

std::vector<Material*> Renderer::GetMaterials() {
  Instantiate();
  return GetSharedMaterials();
}

Bounds Renderer::GetBounds() const {
  bool world = false;
  const Bounds local = LocalBounds(world);
  Transform* t = GetGameObject() ? GetTransform() : nullptr;
  if (world || !t) return local;
  const glm::mat4 m = t->GetLocalToWorldMatrix();
  // The world box of the eight transformed corners.
  Bounds out;
  // The first corner starts the box; growing a default one could take in a point outside the
  // shape.
  bool first = true;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i pick the side in x, y and z: i = 5 is +x, -y, +z.
    const glm::vec3 corner = local.center + glm::vec3((i & 1) ? local.extents.x : -local.extents.x,
                                                      (i & 2) ? local.extents.y : -local.extents.y,
                                                      (i & 4) ? local.extents.z : -local.extents.z);
    const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
    if (first) {
      out = Bounds(p, glm::vec3(0));
      first = false;
    } else {
      out.Encapsulate(p);
    }
  }
  return out;
}

}  // namespace engine

BOLTMERE_REGISTER_ENUM(engine::ShadowCastingMode, {{"Off", engine::ShadowCastingMode::Off},
                                                   {"On", engine::ShadowCastingMode::On},
                                                   {"TwoSided", engine::ShadowCastingMode::TwoSided},
                                                   {"ShadowsOnly", engine::ShadowCastingMode::ShadowsOnly}})
