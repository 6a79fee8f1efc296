#pragma once
// A renderer deformed by bones. Its box is the stored local box around the root bone (or
// the object); no skinning is computed headless.
#include "engine/Core/Ref.h"
#include "engine/Core/Transform.h"
#include "engine/Render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  RendererKind GetKind() const override { return RendererKind::SkinnedMesh; }

  Ref<Transform> rootBone;
  bool updateWhenOffscreen = false;
  glm::vec3 localCenter{0, 1, 0};
  glm::vec3 localSize{1, 2, 1};

  template <class V>
  void Visit(V& v) {
    VisitRenderer(v);
    v("rootBone", rootBone);
    v("updateWhenOffscreen", updateWhenOffscreen);
    v("localCenter", localCenter);
    v("localSize", localSize);
  }

 protected:
  Bounds LocalBounds(bool& world) const override;
};

}  // namespace engine
