#pragma once
// Base of the renderer kinds: whether the object is drawn, with which materials, in which
// sorting slot, and the world box it covers. Shared materials are the assets named in
// content; `materials` (or `material`) gives this renderer its own copies on first access
// ("<name> (Instance)"), owned by the renderer, and from then on the shared slots read those
// copies too, so later changes stay on this renderer.
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Bounds.h"
#include "engine/Render/Material.h"

namespace engine {

enum class RendererKind { Mesh, SkinnedMesh, Sprite, Line, Trail, Particle };
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  ~Renderer() override;
  virtual RendererKind GetKind() const = 0;

  Material* GetSharedMaterial() const;
  void SetSharedMaterial(Material* m);
  std::vector<Material*> GetSharedMaterials() const;
  void SetSharedMaterials(const std::vector<Material*>& ms);
  // This renderer's own copies (made on first call); null/empty without materials.
  Material* GetMaterial();
  void SetMaterial(Material* m) { SetSharedMaterial(m); }
  std::vector<Material*> GetMaterials();
  void SetMaterials(const std::vector<Material*>& ms) { SetSharedMaterials(ms); }

  // The world box: the local box of the kind through the object's transform.
  Bounds GetBounds() const;
  // Drawn when enabled on an active object.
  bool GetIsVisible() const { return IsActiveAndEnabled(); }

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;

  template <class V>
  void VisitRenderer(V& v) {
    v("materials", slots_);
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
    v("shadowCastingMode", shadowCastingMode);
    v("receiveShadows", receiveShadows);
  }

 protected:
  // The box the kind covers in the object's own space; `world` tells the box is already in
  // world space (lines and trails in world space, particles).
  virtual Bounds LocalBounds(bool& world) const = 0;

 private:
  void Instantiate();

  std::vector<Ref<Material>> slots_;
  std::vector<std::unique_ptr<Material>> own_;
  std::vector<bool> instanced_;
};

}  // namespace engine
