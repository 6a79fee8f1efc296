#pragma once
// Draws the particles of the ParticleSystem on the same object; its box covers them.
#include "engine/Render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode {
  Billboard = 0,
  Stretch = 1,
  HorizontalBillboard = 2,
  VerticalBillboard = 3,
  Mesh = 4,
  None = 5
};

class ParticleSystemRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::Particle; }

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("renderMode", renderMode);
  }

 protected:
  Bounds LocalBounds(bool& world) const override;
};

}  // namespace engine
